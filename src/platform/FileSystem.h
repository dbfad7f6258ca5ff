#pragma once
// The seam to the file system steps a whole-file write is made of: a new file beside the
// target, its bytes put on the disk, and the renames that give it the target's place. The
// write itself (WholeFile.h) decides which step comes next and what a failed one leaves where.
#include <cstdint>
#include <string>
#include <string_view>

namespace wlan::platform {

// What a path names on the disk.
enum class FileEntry : std::uint8_t { None, File, Folder };

// Each step returns a Win32 error code (0 = success). Paths are as the user gave them; a folder
// is a path up to and including its last separator ("C:\\" for a drive's root), a drive alone
// ("C:", that drive's current folder) or empty (the current folder).
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    virtual FileEntry entry(const std::string& path) = 0;
    // Makes a new, empty file of a name no other file has in `folder`, beginning with the
    // three letters of `prefix`, and gives its full path.
    virtual long makeTemporary(const std::string& folder, const char* prefix,
                               std::string& path) = 0;
    // Writes `bytes` into the existing file `path` in place of what it held, and puts them on
    // the disk.
    virtual long writeAndFlush(const std::string& path, std::string_view bytes) = 0;
    // Gives `replacement` the name of the existing file `target`, keeping the target's access
    // list, owner and creation time; the target goes to the name `backup` (which must be free).
    virtual long replace(const std::string& target, const std::string& replacement,
                         const std::string& backup) = 0;
    // Renames a file; refused when a file of the new name exists.
    virtual long move(const std::string& from, const std::string& to) = 0;
    virtual long remove(const std::string& path) = 0;
};

}  // namespace wlan::platform
