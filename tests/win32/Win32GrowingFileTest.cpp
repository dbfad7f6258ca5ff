// A recording's file under Wine: its first line replaces a file of that name only once it is
// written, later lines are appended whole, and a file that vanished or a folder that is not there
// is reported, leaving what was there as it was.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "Win32TestSupport.h"
#include "platform/Win32Codes.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Monitoring.h"

namespace wlan::platform {
namespace {

std::string contentOf(const std::string& path) {
    Win32UserFiles files;
    std::string bytes;
    EXPECT_EQ(files.read(path.c_str(), 1 << 20, bytes), win32code::kSuccess) << path;
    return bytes;
}

TEST(Win32GrowingFileTest, TheFirstLineReplacesTheFileAndLinesFollowWhole) {
    test::ScratchFolder folder;
    const std::string path = folder.file("walk.csv");
    Win32UserFiles files;
    ASSERT_EQ(files.write(path.c_str(), "an older recording\r\n"), win32code::kSuccess);

    Win32GrowingFile file;
    ASSERT_EQ(file.create(path.c_str(), "Time,BSSID\r\n"), win32code::kSuccess);
    EXPECT_EQ(contentOf(path), "Time,BSSID\r\n");
    ASSERT_EQ(file.append("2026-12-17 13:05:11,00-0F-66-A1-B2-C3\r\n"), win32code::kSuccess);
    ASSERT_EQ(file.flush(), win32code::kSuccess);
    ASSERT_EQ(file.append("2026-12-17 13:05:12,\r\n"), win32code::kSuccess);
    file.close();
    EXPECT_EQ(contentOf(path),
              "Time,BSSID\r\n2026-12-17 13:05:11,00-0F-66-A1-B2-C3\r\n2026-12-17 13:05:12,\r\n");
    // Closed: nothing more is written.
    EXPECT_NE(file.append("late\r\n"), win32code::kSuccess);
}

TEST(Win32GrowingFileTest, AVanishedFileOrAMissingFolderIsReported) {
    test::ScratchFolder folder;
    Win32GrowingFile file;
    EXPECT_NE(file.create(folder.file("no such folder\\walk.csv").c_str(), "Time\r\n"),
              win32code::kSuccess);

    const std::string path = folder.file("walk.csv");
    ASSERT_EQ(file.create(path.c_str(), "Time\r\n"), win32code::kSuccess);
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_NE(file.append("13:05:11\r\n"), win32code::kSuccess);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "not made again";
}

}  // namespace
}  // namespace wlan::platform
