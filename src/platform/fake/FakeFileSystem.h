#pragma once
// A file system in memory for the unit tests of whole-file writes: files and folders by path,
// each step able to fail, and ReplaceFile's failures leaving the files where Windows documents
// them.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace wlan::platform::fake {

class FakeFileSystem : public FileSystem {
  public:
    FileEntry entry(const std::string& path) override;
    long makeTemporary(const std::string& folder, const char* prefix, std::string& path) override;
    long writeAndFlush(const std::string& path, std::string_view bytes) override;
    long replace(const std::string& target, const std::string& replacement,
                 const std::string& backup) override;
    long move(const std::string& from, const std::string& to) override;
    long remove(const std::string& path) override;

    // Paths as given: a folder ends in its separator, except the current folder, "".
    std::map<std::string, std::string> files;
    std::set<std::string> folders{""};
    // The folder each temporary file was asked for, in order. A temporary file is named
    // folder + prefix + a number counting the files made from 1 + ".tmp".
    std::vector<std::string> temporaryFolders;

    // A step that fails with `error`: every call of it, or only those whose (first) path is
    // `path` when it is given; the first `after` of these calls still succeed.
    enum class Step { MakeTemporary, Write, Flush, Replace, Move, Remove };
    void fail(Step step, long error, std::string path = {}, int after = 0) {
        failures_.push_back({step, error, std::move(path), after});
    }
    // Where a failed replace leaves the replaced file: at its name, under the backup name, or
    // nowhere (deleted meanwhile by another program). The replacement keeps its own name.
    enum class ReplacedFile { AtItsName, InBackup, Gone };
    ReplacedFile failedReplaceLeaves = ReplacedFile::AtItsName;

  private:
    struct Failure {
        Step step;
        long error;
        std::string path;
        int after;
    };
    std::optional<long> failure(Step step, const std::string& path);

    std::vector<Failure> failures_;
    int made_ = 0;
};

}  // namespace wlan::platform::fake
