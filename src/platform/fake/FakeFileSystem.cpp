// The unit tests' file system in memory.
#include "platform/fake/FakeFileSystem.h"

#include <algorithm>

#include "platform/WholeFile.h"
#include "platform/Win32Codes.h"

namespace wlan::platform::fake {

std::optional<long> FakeFileSystem::failure(Step step, const std::string& path) {
    const auto found = std::find_if(failures_.begin(), failures_.end(), [&](const Failure& f) {
        return f.step == step && (f.path.empty() || f.path == path);
    });
    if (found == failures_.end()) {
        return std::nullopt;
    }
    if (found->after > 0) {
        --found->after;
        return std::nullopt;
    }
    return found->error;
}

FileEntry FakeFileSystem::entry(const std::string& path) {
    if (files.contains(path)) {
        return FileEntry::File;
    }
    return folders.contains(path) || folders.contains(path + "\\") ? FileEntry::Folder
                                                                   : FileEntry::None;
}

long FakeFileSystem::makeTemporary(const std::string& folder, const char* prefix,
                                   std::string& path) {
    temporaryFolders.push_back(folder);
    if (const auto error = failure(Step::MakeTemporary, folder)) {
        return *error;
    }
    if (!folders.contains(folder)) {
        return win32code::kPathNotFound;
    }
    path = folder + std::string(prefix).substr(0, 3) + std::to_string(++made_) + ".tmp";
    files[path].clear();
    return win32code::kSuccess;
}

long FakeFileSystem::writeAndFlush(const std::string& path, std::string_view bytes) {
    const auto file = files.find(path);
    if (file == files.end()) {
        return win32code::kFileNotFound;
    }
    if (const auto error = failure(Step::Write, path)) {
        // Cut short: half of it written.
        file->second.assign(bytes.substr(0, bytes.size() / 2));
        return *error;
    }
    file->second.assign(bytes);
    if (const auto error = failure(Step::Flush, path)) {
        return *error;
    }
    return win32code::kSuccess;
}

long FakeFileSystem::replace(const std::string& target, const std::string& replacement,
                             const std::string& backup) {
    if (const auto error = failure(Step::Replace, target)) {
        if (failedReplaceLeaves == ReplacedFile::InBackup && files.contains(target)) {
            files[backup] = std::move(files[target]);
        }
        if (failedReplaceLeaves != ReplacedFile::AtItsName) {
            files.erase(target);
        }
        return *error;
    }
    if (!files.contains(target) || !files.contains(replacement)) {
        return win32code::kFileNotFound;
    }
    if (!backup.empty()) {
        files[backup] = std::move(files[target]);
    }
    files[target] = std::move(files[replacement]);
    files.erase(replacement);
    return win32code::kSuccess;
}

long FakeFileSystem::move(const std::string& from, const std::string& to) {
    if (const auto error = failure(Step::Move, from)) {
        return *error;
    }
    if (!files.contains(from)) {
        return win32code::kFileNotFound;
    }
    if (entry(to) != FileEntry::None) {
        return win32code::kAlreadyExists;
    }
    if (!folders.contains(folderOf(to))) {
        return win32code::kPathNotFound;
    }
    files[to] = std::move(files[from]);
    files.erase(from);
    return win32code::kSuccess;
}

long FakeFileSystem::remove(const std::string& path) {
    if (const auto error = failure(Step::Remove, path)) {
        return *error;
    }
    return files.erase(path) > 0 ? win32code::kSuccess : win32code::kFileNotFound;
}

}  // namespace wlan::platform::fake
