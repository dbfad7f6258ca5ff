#pragma once
// The simulator's view of its scenario file: a stamp that tells one version from the next, and the
// read.
#include <cstddef>
#include <cstdint>
#include <string>

namespace wlan::sim {

// What tells one version of a file from the next without reading it.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // in the platform's finest unit
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// How the simulator looks at its scenario file.
class FileProbe {
  public:
    virtual ~FileProbe() = default;
    // Must be cheap: it runs on every request while a scenario file is named.
    virtual FileStamp stamp(const char* path) = 0;
    // The file's first `limit` bytes; false when it cannot be read. `truncated` tells whether
    // the file is longer.
    virtual bool read(const char* path, std::size_t limit, std::string& text, bool& truncated);
};

// stat() and the C library's file reading; nanosecond times where the platform keeps them.
class CFileProbe : public FileProbe {
  public:
    FileStamp stamp(const char* path) override;
};

// Appends one line to a file and closes it again, so that a reader always finds whole lines
// and a test may truncate or remove the file between two lines.
bool appendLine(const char* path, const std::string& line);

}  // namespace wlan::sim
