#pragma once
// The seam to a file that grows while the program runs: a recording, one line a poll tick. The
// file holds whole lines only: each line goes in one write, and one that fails is cut off again.
#include <string_view>

#include "platform/WholeFile.h"
#include "platform/Win32Codes.h"

namespace wlan::platform {

// Each call returns a Win32 error code (0 = success).
class GrowingFile {
  public:
    virtual ~GrowingFile() = default;
    // Makes the file at `path` with `first` as its content, written as every other file is
    // (writeWholeFile): on the disk before it takes the place of a file of that name, whose
    // access list it keeps. A failure says where the replaced file or the first bytes are when
    // either is left elsewhere; nothing is open then.
    virtual WriteResult create(const char* path, std::string_view first) = 0;
    // Appends `line` whole, or leaves the file as it was and returns the error.
    virtual long append(std::string_view line) = 0;
    // Puts what was appended on the disk.
    virtual long flush() = 0;
    // Flushes and closes; nothing is open afterwards.
    virtual void close() = 0;
};

class NoGrowingFile final : public GrowingFile {
  public:
    WriteResult create(const char*, std::string_view) override {
        return WriteResult::failure(win32code::kAccessDenied);
    }
    long append(std::string_view) override { return win32code::kAccessDenied; }
    long flush() override { return win32code::kAccessDenied; }
    void close() override {}
};

}  // namespace wlan::platform
