// A whole file written all or nothing, over the file system's steps.
#include "platform/WholeFile.h"

namespace wlan::platform {
namespace {

// The names' first letters: the new bytes, and the name the replaced file goes to meanwhile.
constexpr const char* kNewPrefix = "wlt";
constexpr const char* kBackupPrefix = "wlb";

bool isFile(FileSystem& disk, const std::string& path) {
    return disk.entry(path) == FileEntry::File;
}

// A failed replace: what is where is read off the disk, not off the error alone. ReplaceFile
// documents that the replaced file may be left under the backup name (ERROR_UNABLE_TO_MOVE_
// REPLACEMENT_2) and the replacement under its own (ERROR_UNABLE_TO_MOVE_REPLACEMENT and
// ERROR_UNABLE_TO_REMOVE_REPLACED too); a file gone since it was looked at fails as not found.
void settleFailedReplace(FileSystem& disk, const std::string& path, const std::string& temporary,
                         const std::string& backup, WriteResult& result) {
    bool atPlace = isFile(disk, path);
    const bool newKept = isFile(disk, temporary);
    bool inBackup = isFile(disk, backup);
    if (!atPlace && inBackup && disk.move(backup, path) == win32code::kSuccess) {
        // The replaced file has its own name back.
        atPlace = true;
        inBackup = false;
    }
    if (atPlace && newKept) {
        // The new file never took the place: what is there is the file that was, and a backup
        // beside it no more than a copy.
        result.oldKept = true;
        if (disk.remove(temporary) != win32code::kSuccess) {
            result.newDataAt = temporary;
        }
        if (inBackup) {
            disk.remove(backup);
        }
        return;
    }
    if (inBackup) {
        result.oldFileAt = backup;
    }
    if (!newKept) {
        // The new file left its name for one unknown: nothing more can be said of it.
        return;
    }
    if (!atPlace && !inBackup) {
        // The file that was there is gone (deleted meanwhile): the new one is a new file after
        // all, and nothing of the old is left to keep.
        if (disk.move(temporary, path) == win32code::kSuccess) {
            result = WriteResult{};
            return;
        }
    }
    result.newDataAt = temporary;
}

}  // namespace

std::string folderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash != std::string_view::npos) {
        return std::string(path.substr(0, slash + 1));
    }
    if (path.size() >= 2 && path[1] == ':') {
        return std::string(path.substr(0, 2));
    }
    return {};
}

long replaceByRenames(FileSystem& disk, const std::string& target, const std::string& replacement,
                      const std::string& backup) {
    if (const long error = disk.move(target, backup); error != win32code::kSuccess) {
        return error;
    }
    const long error = disk.move(replacement, target);
    if (error != win32code::kSuccess) {
        disk.move(backup, target);
    }
    return error;
}

WriteResult writeWholeFile(FileSystem& disk, const std::string& path, std::string_view bytes) {
    WriteResult result;
    const FileEntry before = disk.entry(path);
    if (before == FileEntry::Folder) {
        // What Windows answers for a rename onto a folder; refused before anything is made.
        result.error = win32code::kAccessDenied;
        return result;
    }
    const bool replacing = before == FileEntry::File;
    result.oldKept = replacing;
    const std::string folder = folderOf(path);
    std::string temporary;
    result.error = disk.makeTemporary(folder, kNewPrefix, temporary);
    if (!result.ok()) {
        return result;
    }
    result.error = disk.writeAndFlush(temporary, bytes);
    if (!result.ok()) {
        if (disk.remove(temporary) != win32code::kSuccess) {
            result.partAt = temporary;
        }
        return result;
    }
    if (!replacing) {
        result.error = disk.move(temporary, path);
        if (!result.ok()) {
            // Nothing was there to keep: the new bytes are kept, whole, under their own name.
            result.newDataAt = temporary;
        }
        return result;
    }
    // The replaced file goes to a name of its own in the same folder while the new one takes
    // its place: without one, ReplaceFile may leave it under a name nobody knows, or none.
    // The name is made as a file, so that no other has it, and freed again for ReplaceFile.
    std::string backup;
    result.error = disk.makeTemporary(folder, kBackupPrefix, backup);
    if (result.ok()) {
        result.error = disk.remove(backup);
    }
    if (!result.ok()) {
        if (disk.remove(temporary) != win32code::kSuccess) {
            result.newDataAt = temporary;
        }
        return result;
    }
    result.error = disk.replace(path, temporary, backup);
    if (result.ok()) {
        // The replaced file is no longer wanted. One that cannot be removed holds only what
        // was there, with its own access list.
        disk.remove(backup);
        result.oldKept = false;
        return result;
    }
    result.oldKept = false;
    settleFailedReplace(disk, path, temporary, backup, result);
    return result;
}

}  // namespace wlan::platform
