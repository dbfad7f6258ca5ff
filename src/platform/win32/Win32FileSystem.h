#pragma once
// The steps of a whole-file write on Windows, through the A file functions.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace wlan::platform {

class Win32FileSystem : public FileSystem {
  public:
    FileEntry entry(const std::string& path) override;
    long makeTemporary(const std::string& folder, const char* prefix, std::string& path) override;
    long writeAndFlush(const std::string& path, std::string_view bytes) override;
    long replace(const std::string& target, const std::string& replacement,
                 const std::string& backup) override;
    long move(const std::string& from, const std::string& to) override;
    long remove(const std::string& path) override;
};

// For the tests: behave as on the systems without ReplaceFileA and MoveFileExA (95, 98, Me and
// NT 4.0) from now on: two renames with MoveFileA.
void pretendNoReplaceFile(bool on);

// The calling thread's last error, never 0 after a call that failed (some report none).
long lastFileError();
// Writes all of `bytes` at the file's position, or reports why not.
long writeAllTo(HANDLE file, std::string_view bytes);

}  // namespace wlan::platform
