#pragma once
// A whole file written all or nothing: the bytes go into a new file beside the target, which
// takes the target's place only once they are on the disk, keeping a replaced file's access
// list. Whatever step fails, the file that was there or the new bytes survive, and the result
// says where. Every file the program writes for the user goes this way.
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/Win32Codes.h"

namespace wlan::platform {

// How a write of a whole file went. On success only `error` is set (0); on failure it says what
// is left, so that the user can be told where the data is.
struct WriteResult {
    long error = win32code::kSuccess;
    // A file was there and is still there, at its own name and unchanged.
    bool oldKept = false;
    // The file that was there, under another name in its folder: it could not be given back
    // its own.
    std::string oldFileAt;
    // All the new bytes, in a file beside the target that could not take its place (or could
    // not be removed once the file that was there had been kept).
    std::string newDataAt;
    // A part of the new bytes, in a file beside the target that could not be removed.
    std::string partAt;

    // A write that failed with `code` and left nothing elsewhere.
    static WriteResult failure(long code) {
        WriteResult result;
        result.error = code;
        return result;
    }
    bool ok() const { return error == win32code::kSuccess; }
    // Something of the write, old or new, is left under a name other than the target's.
    bool leftElsewhere() const {
        return !oldFileAt.empty() || !newDataAt.empty() || !partAt.empty();
    }
};

// The folder a file is made in to take `path`'s place by a rename: up to and including the last
// separator ("C:\\" for "C:\\aps.csv"), the drive of a drive-relative path ("C:" for "C:aps.csv"),
// else the current folder (empty).
std::string folderOf(std::string_view path);

// FileSystem::replace by two renames, for the systems without ReplaceFile (Windows 95, 98, Me
// and NT 4.0): the target to the backup name, then the replacement to the target's. When the
// second fails, the target takes its own name again; should even that fail, it stays under the
// backup name, where ReplaceFile too may leave it. The access list is the caller's to carry.
long replaceByRenames(FileSystem& disk, const std::string& target, const std::string& replacement,
                      const std::string& backup);

// Replaces or makes the file `path` with `bytes`, or leaves what was there.
WriteResult writeWholeFile(FileSystem& disk, const std::string& path, std::string_view bytes);

}  // namespace wlan::platform
