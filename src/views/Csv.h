#pragma once
// Comma-separated values as RFC 4180 lays them out, for the survey's export and the recording: a
// field that holds a comma, a double quote, a carriage return or a line feed is enclosed in double
// quotes with each quote inside doubled; every other field stands as it is, byte for byte (an
// SSID may hold any byte). Records end with CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace wlan {

// Appends one field to `line`, quoted when it must be.
void appendCsvField(std::string& line, std::string_view field);

// Builds one record in a string the caller keeps: fields are separated by commas, end() adds the
// CR LF. Once the string has grown to the longest record, a record allocates nothing.
class CsvRecord {
  public:
    explicit CsvRecord(std::string& out) : out_(out) {}
    CsvRecord& field(std::string_view text) {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        appendCsvField(out_, text);
        return *this;
    }
    void end() {
        out_ += "\r\n";
        first_ = true;
    }

  private:
    std::string& out_;
    bool first_ = true;
};

using CsvRows = std::vector<std::vector<std::string>>;

// Reads RFC 4180 text into `rows` (lines may end with CR LF or LF alone; a last record without a
// line end counts). False, with `rows` holding what came before, when the text is not well
// formed: a quote inside an unquoted field, text after a closing quote, or an unclosed quote.
bool parseCsv(std::string_view text, CsvRows& rows);

}  // namespace wlan
