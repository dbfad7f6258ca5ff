#pragma once
// Small helpers shared by the Win32 seam tests.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace wlan::test {

// Whether the desktop that top-level windows need is there: a case that makes a window asserts
// it first, so that it fails with the reason when Wine's desktop never came (WineDesktop.cpp).
::testing::AssertionResult desktopReady();

// The folder of the running test program, with a trailing backslash.
inline std::string programFolder() {
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

// A name no other test run uses at the same time.
inline std::string uniqueName(const char* stem) {
    return std::string(stem) + std::to_string(GetCurrentProcessId());
}

// A fresh folder in the temporary directory, removed with its files when it goes.
class ScratchFolder {
  public:
    ScratchFolder() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + uniqueName("wlanutil-test-") + "\\";
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((path_ + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::string name = found.cFileName;
                if (name == "." || name == "..") {
                    continue;
                }
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveDirectoryA((path_ + name).c_str());
                } else {
                    DeleteFileA((path_ + name).c_str());
                }
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const char* name) const { return path_ + name; }

  private:
    std::string path_;
};

}  // namespace wlan::test
