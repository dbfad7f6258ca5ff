// CSV and tab-separated fields as spreadsheets read them safely; the reading of CSV text.
#include "records/Csv.h"

#include "records/HexEscape.h"

namespace wlan {

namespace {
// Whether a spreadsheet could take a cell whose text begins with `first` for a formula.
bool startsAFormula(char first) {
    return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' ||
           first == '\r';
}
}  // namespace

void appendCsvField(std::string& line, std::string_view field) {
    const std::string_view guard = !field.empty() && startsAFormula(field.front()) ? "'" : "";
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        line.append(guard).append(field);
        return;
    }
    line += '"';
    line.append(guard);
    for (const char c : field) {
        if (c == '"') {
            line += '"';
        }
        line += c;
    }
    line += '"';
}

void appendTabField(std::string& line, std::string_view field) {
    // The guard looks at the text as written, where a control byte begins with a backslash.
    if (!field.empty() && startsAFormula(isControlByte(field.front()) ? '\\' : field.front())) {
        line += '\'';
    }
    appendHexEscaped(line, field, Backslashes::AsTheyAre);
}

bool readCsvField(std::string_view text, std::size_t& i, std::string& unquoted,
                  std::string_view& value) {
    const std::size_t n = text.size();
    if (i < n && text[i] == '"') {
        unquoted.clear();
        ++i;
        while (true) {
            if (i >= n) {
                return false;  // the quote is never closed
            }
            if (text[i] == '"') {
                if (i + 1 < n && text[i + 1] == '"') {
                    unquoted += '"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            unquoted += text[i++];
        }
        if (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
            return false;  // text after the closing quote
        }
        value = unquoted;
        return true;
    }
    const std::size_t start = i;
    while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        if (text[i] == '"') {
            return false;  // a quote inside an unquoted field
        }
        ++i;
    }
    value = text.substr(start, i - start);
    return true;
}

bool skipCsvLineEnd(std::string_view text, std::size_t& i) {
    const std::size_t n = text.size();
    if (i < n && text[i] == '\r') {
        if (i + 1 >= n || text[i + 1] != '\n') {
            return false;  // a bare CR outside quotes
        }
        ++i;
    }
    if (i < n && text[i] == '\n') {
        ++i;
    }
    return true;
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
        std::string_view value;
        if (!readCsvField(text, i, field, value)) {
            return false;
        }
        record.emplace_back(value);
        if (i < n && text[i] == ',') {
            ++i;
            continue;
        }
        // The record ends: at CR LF, LF, or the end of the text.
        rows.push_back(std::move(record));
        record.clear();
        if (!skipCsvLineEnd(text, i)) {
            return false;
        }
        if (i >= n) {
            return true;
        }
    }
}

}  // namespace wlan
