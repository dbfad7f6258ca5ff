// A recording's file under Wine: its first line replaces a file of that name only once it is
// written, keeping that file's access list, also in a drive's root; later lines are appended
// whole, and a file that vanished or a folder that is not there is reported, leaving what was
// there as it was.
#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, whose types it uses.
#include <sddl.h>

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
    ASSERT_EQ(files.write(path.c_str(), "an older recording\r\n").error, win32code::kSuccess);

    Win32GrowingFile file;
    ASSERT_EQ(file.create(path.c_str(), "Time,BSSID\r\n").error, win32code::kSuccess);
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

// The access list of `path` as text; empty when it cannot be read.
std::string accessListOf(const std::string& path) {
    DWORD size = 0;
    GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::string descriptor(size, '\0');
    char* text = nullptr;
    if (size == 0 ||
        !GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size,
                          &size) ||
        !ConvertSecurityDescriptorToStringSecurityDescriptorA(
            descriptor.data(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
        return {};
    }
    std::string list = text;
    LocalFree(text);
    return list;
}

// How many files of the write's own names (the new bytes', the replaced file's meanwhile) lie
// in `folder`.
int temporaryFilesIn(const std::string& folder) {
    int count = 0;
    for (const char* pattern : {"wlt*.tmp", "wlb*.tmp"}) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            continue;
        }
        do {
            ++count;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return count;
}

// The recording went through a rename of its own once, which left the new file with the
// folder's access list; and a file in a drive's root had its new file looked for in "C:", that
// drive's current folder.
TEST(Win32GrowingFileTest, InADrivesRootTheFirstLineReplacesAFileKeepingItsAccessList) {
    const std::string path = "C:\\" + test::uniqueName("wlanutil-root-") + ".csv";
    struct Remove {
        const std::string& path;
        ~Remove() { DeleteFileA(path.c_str()); }
    } remove{path};
    const int before = temporaryFilesIn("C:\\");
    Win32UserFiles files;
    ASSERT_EQ(files.write(path.c_str(), "an older recording\r\n").error, win32code::kSuccess);
    // Not the folder's: everyone may read, only the administrators change it. Wine keeps no
    // access list as set (it maps one to the Unix file's mode bits, and its ReplaceFile keeps
    // not even those): there the list goes unchecked, the rest of the case is the same.
    constexpr const char* kList = "D:P(A;;FR;;;WD)(A;;FA;;;BA)";
    PSECURITY_DESCRIPTOR kept = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(kList, SDDL_REVISION_1, &kept,
                                                                     nullptr));
    const BOOL set = SetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, kept);
    LocalFree(kept);
    ASSERT_TRUE(set);
    const bool listsKept = accessListOf(path) == kList;

    Win32GrowingFile file;
    ASSERT_EQ(file.create(path.c_str(), "Time,BSSID\r\n").error, win32code::kSuccess);
    ASSERT_EQ(file.append("2026-12-17 13:05:11,00-0F-66-A1-B2-C3\r\n"), win32code::kSuccess);
    file.close();
    EXPECT_EQ(contentOf(path), "Time,BSSID\r\n2026-12-17 13:05:11,00-0F-66-A1-B2-C3\r\n");
    if (listsKept) {
        EXPECT_EQ(accessListOf(path), kList);
    }
    EXPECT_EQ(temporaryFilesIn("C:\\"), before) << "a file of the write's own left in the root";
}

TEST(Win32GrowingFileTest, AVanishedFileOrAMissingFolderIsReported) {
    test::ScratchFolder folder;
    Win32GrowingFile file;
    EXPECT_NE(file.create(folder.file("no such folder\\walk.csv").c_str(), "Time\r\n").error,
              win32code::kSuccess);

    const std::string path = folder.file("walk.csv");
    ASSERT_EQ(file.create(path.c_str(), "Time\r\n").error, win32code::kSuccess);
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_NE(file.append("13:05:11\r\n"), win32code::kSuccess);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << "not made again";
}

}  // namespace
}  // namespace wlan::platform
