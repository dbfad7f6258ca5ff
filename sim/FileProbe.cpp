// Stats and reads the scenario file for the simulator, so that it is read again only when it
// changes.
#include "sim/FileProbe.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace wlan::sim {

namespace {
// Reads a bounded start of a file, takes a stamp of its size and modification time, and appends
// lines, each through the C library. UniqueFile closes its handle on every return path. The stamp
// comes from stat alone, so comparing two stamps costs no read.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool FileProbe::read(const char* path, std::size_t limit, std::string& text, bool& truncated) {
    UniqueFile file(std::fopen(path, "rb"));
    if (!file) {
        return false;
    }
    text.clear();
    truncated = false;
    char chunk[4096];
    while (text.size() < limit) {
        std::size_t want = std::min(sizeof chunk, limit - text.size());
        std::size_t got = std::fread(chunk, 1, want, file.get());
        text.append(chunk, got);
        if (got < want) {
            return std::ferror(file.get()) == 0;
        }
    }
    // Reached when `text` holds exactly `limit` bytes; one more byte tells a longer file from one
    // that ends there. A limit of 5000 takes chunks of 4096 and 904.
    truncated = std::fgetc(file.get()) != EOF;
    return true;
}

FileStamp CFileProbe::stamp(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0) {
        return {};
    }
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::uint64_t>(info.st_size);
#if defined(__linux__)
    stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 +
                     static_cast<std::int64_t>(info.st_mtim.tv_nsec);
#else
    stamp.modified = static_cast<std::int64_t>(info.st_mtime);
#endif
    return stamp;
}

bool appendLine(const char* path, const std::string& line) {
    UniqueFile file(std::fopen(path, "ab"));
    if (!file) {
        return false;
    }
    // A failed fwrite skips the newline but not the flush below, whose result counts too, since
    // buffered bytes may fail only there.
    bool written = std::fwrite(line.data(), 1, line.size(), file.get()) == line.size() &&
                   std::fputc('\n', file.get()) != EOF;
    return std::fflush(file.get()) == 0 && written;
}

}  // namespace wlan::sim
