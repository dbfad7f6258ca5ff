// Feeds arbitrary bytes to the CSV reader, and through the writer and back: any rows written
// come back field for field, and any text the reader takes, written again, reads the same; a
// field that begins with =, +, -, @, tab or CR comes back after the apostrophe the writer puts
// before it, so that no spreadsheet runs it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "records/Csv.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string write(const wlan::CsvRows& rows) {
    std::string text;
    wlan::CsvRecord record(text);
    for (const auto& row : rows) {
        for (const std::string& field : row) {
            record.field(field);
        }
        record.end();
    }
    return text;
}

// The rows as the reader gives them back once written.
wlan::CsvRows asReadBack(wlan::CsvRows rows) {
    for (auto& row : rows) {
        for (std::string& field : row) {
            if (!field.empty() &&
                std::string_view("=+-@\t\r").find(field[0]) != std::string_view::npos) {
                field.insert(0, 1, '\'');
            }
        }
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as rows: 0xFE ends a record, 0xFF ends a field; every other byte is data.
    wlan::CsvRows rows(1, std::vector<std::string>(1));
    for (const char c : bytes) {
        if (c == '\xFE') {
            rows.emplace_back(1);
        } else if (c == '\xFF') {
            rows.back().emplace_back();
        } else {
            rows.back().back() += c;
        }
    }
    wlan::CsvRows back;
    check(wlan::parseCsv(write(rows), back));
    check(back == asReadBack(rows));

    // The bytes as CSV text.
    wlan::CsvRows read;
    if (wlan::parseCsv(bytes, read)) {
        wlan::CsvRows again;
        check(wlan::parseCsv(write(read), again));
        check(again == asReadBack(read));
    }
    return 0;
}
