#pragma once
// Comma-separated values as RFC 4180 lays them out, for the survey's export and the recording: a
// field that holds a comma, a double quote, a carriage return or a line feed is enclosed in double
// quotes with each quote inside doubled; every other field stands as it is, byte for byte (an
// SSID may hold any byte). Records end with CR LF. Tab-separated text for the clipboard.
//
// Both are opened in spreadsheets, which run a cell that begins with =, +, - or @ as a formula
// (and take a leading tab or CR as the blank before one): an access point named
// "=HYPERLINK(...)" or "=cmd|' /C calc'!A0" would run when the user opens the file. A field
// whose text as written begins with one of those gets an apostrophe before it, which every
// spreadsheet reads as "this cell is text" and does not show; the field's own bytes follow
// unchanged. Every field goes through this, not only SSIDs: the headings come from the
// catalogue file, and the program's own fields (addresses, times, unsigned numbers, Yes/No)
// never begin with one of these characters, so the guard changes none of them.
#include <string>
#include <string_view>
#include <vector>

namespace wlan {

// Appends one field to `line`: after an apostrophe when it begins with =, +, -, @, tab or CR,
// quoted when it must be (the apostrophe then inside the quotes).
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

// Appends one field of tab-separated text (what the clipboard gets from a list). Fields are
// separated by tabs and rows end with CR LF, so a field must hold neither: every control byte in
// it (below 0x20, and 0x7F), tab, CR, LF and NUL among them, is written as the four characters
// \xHH instead. Every other byte stands as it is. The apostrophe comes before a field whose
// written text begins with =, +, - or @; one that begins with a tab or CR is written "\x09..."
// or "\x0D...", which no spreadsheet takes for a formula, and gets none.
void appendTabField(std::string& line, std::string_view field);

// The pieces of that reading, for a reader of many records that keeps no string per field:
// the field at `i` (an unquoted one as a view of `text`, a quoted one unquoted into `unquoted`
// and viewed there), `i` left at the comma, line end or end after it; false where the field is
// not well formed. Then the line end at `i` skipped (CR LF or LF; none at the end of the text);
// false on a CR without its LF.
bool readCsvField(std::string_view text, std::size_t& i, std::string& unquoted,
                  std::string_view& value);
bool skipCsvLineEnd(std::string_view text, std::size_t& i);

using CsvRows = std::vector<std::vector<std::string>>;

// Reads RFC 4180 text into `rows` (lines may end with CR LF or LF alone; a last record without a
// line end counts). False, with `rows` holding what came before, when the text is not well
// formed: a quote inside an unquoted field, text after a closing quote, or an unclosed quote.
bool parseCsv(std::string_view text, CsvRows& rows);

}  // namespace wlan
