// Whole files under Wine, as profile export and import use them: a write replaces the file only
// once all of it is written and leaves no temporary file behind, a refused write leaves the
// folder as it was, and a read refuses a file larger than asked for.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "platform/Win32Codes.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32FileSystem.h"

namespace wlan::platform {
namespace {

std::vector<std::string> filesIn(const test::ScratchFolder& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder.path() + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

TEST(Win32UserFilesTest, AWriteReplacesTheFileWholeAndLeavesNothingElse) {
    test::ScratchFolder folder;
    Win32UserFiles files;
    const std::string path = folder.file("profiles.wlp");
    const std::string first(5000, 'a');
    const std::string second = std::string("; second\r\n") + '\0' + "\xFF";
    ASSERT_EQ(files.write(path.c_str(), first).error, win32code::kSuccess);
    ASSERT_EQ(files.write(path.c_str(), second).error, win32code::kSuccess);
    std::string bytes;
    ASSERT_EQ(files.read(path.c_str(), 1 << 20, bytes), win32code::kSuccess);
    EXPECT_EQ(bytes, second);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"profiles.wlp"});
}

// Where ReplaceFileA and MoveFileExA are missing (95, 98, Me, NT 4.0), the same write goes by
// two renames with MoveFileA: the file replaced, nothing else left.
TEST(Win32UserFilesTest, WithoutReplaceFileAWriteStillReplacesTheFileWhole) {
    test::ScratchFolder folder;
    Win32UserFiles files;
    const std::string path = folder.file("aps.csv");
    ASSERT_EQ(files.write(path.c_str(), "old").error, win32code::kSuccess);
    pretendNoReplaceFile(true);
    const long replaced = files.write(path.c_str(), "new bytes").error;
    const long made = files.write(folder.file("new.csv").c_str(), "made").error;
    pretendNoReplaceFile(false);
    ASSERT_EQ(replaced, win32code::kSuccess);
    ASSERT_EQ(made, win32code::kSuccess);
    std::string bytes;
    ASSERT_EQ(files.read(path.c_str(), 1 << 20, bytes), win32code::kSuccess);
    EXPECT_EQ(bytes, "new bytes");
    std::vector<std::string> names = filesIn(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"aps.csv", "new.csv"}));
}

// A bare name is a file of the current folder: its new file is made there too, and takes its
// place there.
TEST(Win32UserFilesTest, ABareNameIsWrittenInTheCurrentFolder) {
    test::ScratchFolder folder;
    char current[MAX_PATH] = {};
    ASSERT_NE(GetCurrentDirectoryA(MAX_PATH, current), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(folder.path().c_str()));
    Win32UserFiles files;
    const long first = files.write("status.txt", "Channel=6\r\n").error;
    const long second = files.write("status.txt", "Channel=11\r\n").error;
    SetCurrentDirectoryA(current);
    EXPECT_EQ(first, win32code::kSuccess);
    EXPECT_EQ(second, win32code::kSuccess);
    std::string bytes;
    ASSERT_EQ(files.read(folder.file("status.txt").c_str(), 100, bytes), win32code::kSuccess);
    EXPECT_EQ(bytes, "Channel=11\r\n");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"status.txt"});
}

TEST(Win32UserFilesTest, RefusedReadsAndWritesChangeNothing) {
    test::ScratchFolder folder;
    Win32UserFiles files;
    const std::string path = folder.file("big.wlp");
    ASSERT_EQ(files.write(path.c_str(), std::string(100, 'x')).error, win32code::kSuccess);
    std::string bytes = "stale";
    EXPECT_EQ(files.read(path.c_str(), 99, bytes), win32code::kFileTooLarge);
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(files.read(folder.file("missing.wlp").c_str(), 100, bytes), win32code::kSuccess);

    // A folder in the way of the file, and a folder that does not exist.
    CreateDirectoryA(folder.file("taken").c_str(), nullptr);
    EXPECT_NE(files.write(folder.file("taken").c_str(), "x").error, win32code::kSuccess);
    EXPECT_NE(files.write(folder.file("no\\such\\file.wlp").c_str(), "x").error,
              win32code::kSuccess);
    std::vector<std::string> left = filesIn(folder);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"big.wlp", "taken"}));
}

}  // namespace
}  // namespace wlan::platform
