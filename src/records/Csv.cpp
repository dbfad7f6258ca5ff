// CSV fields and records as RFC 4180 lays them out and reads them back, and tab-separated fields
// for the clipboard.
#include "records/Csv.h"

namespace wlan {

void appendCsvField(std::string& line, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        line.append(field);
        return;
    }
    line += '"';
    for (const char c : field) {
        if (c == '"') {
            line += '"';
        }
        line += c;
    }
    line += '"';
}

void appendTabField(std::string& line, std::string_view field) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            line += "\\x";
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0x0F];
        } else {
            line += c;
        }
    }
}

bool parseCsv(std::string_view text, CsvRows& rows) {
    rows.clear();
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (n == 0) {
        return true;
    }
    while (true) {
        // One field, at i.
        field.clear();
        if (i < n && text[i] == '"') {
            ++i;
            while (true) {
                if (i >= n) {
                    return false;  // the quote is never closed
                }
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                return false;  // text after the closing quote
            }
        } else {
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') {
                    return false;  // a quote inside an unquoted field
                }
                field += text[i++];
            }
        }
        record.push_back(field);
        if (i < n && text[i] == ',') {
            ++i;
            continue;
        }
        // The record ends: at CR LF, LF, or the end of the text.
        rows.push_back(std::move(record));
        record.clear();
        if (i < n && text[i] == '\r') {
            if (i + 1 >= n || text[i + 1] != '\n') {
                return false;  // a bare CR outside quotes
            }
            ++i;
        }
        if (i < n && text[i] == '\n') {
            ++i;
        }
        if (i >= n) {
            return true;
        }
    }
}

}  // namespace wlan
