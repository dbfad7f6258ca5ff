// The steps of a whole-file write on Windows.
#include "platform/win32/Win32FileSystem.h"

#include <array>
#include <vector>

#include "platform/WholeFile.h"
#include "platform/Win32Codes.h"
#include "platform/win32/NativeHandles.h"

namespace wlan::platform {
namespace {

bool gPretendNoReplaceFile = false;

bool pretendingNoReplaceFile() {
    return gPretendNoReplaceFile;
}

// A function of a loaded system DLL, by name, as the type its header declares.
template <typename Function>
Function systemFunction(HMODULE module, const char* name) {
    return module == nullptr ? nullptr
                             : reinterpret_cast<Function>(
                                   reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Gives `to` the access list (DACL) of `from`. Nothing to do where `from` has none to read: the
// 9x family (whose advapi32 has the functions as stubs that fail) and volumes without one.
long copyAccessList(const std::string& from, const std::string& to) {
    HMODULE advapi32 = GetModuleHandleA("advapi32.dll");
    const auto getSecurity =
        systemFunction<decltype(&GetFileSecurityA)>(advapi32, "GetFileSecurityA");
    const auto setSecurity =
        systemFunction<decltype(&SetFileSecurityA)>(advapi32, "SetFileSecurityA");
    if (getSecurity == nullptr || setSecurity == nullptr) {
        return win32code::kSuccess;
    }
    DWORD needed = 0;
    getSecurity(from.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    if (needed == 0) {
        return win32code::kSuccess;
    }
    std::vector<BYTE> descriptor(needed);
    if (!getSecurity(from.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed, &needed)) {
        return win32code::kSuccess;
    }
    return setSecurity(to.c_str(), DACL_SECURITY_INFORMATION, descriptor.data())
               ? win32code::kSuccess
               : lastFileError();
}

}  // namespace

void pretendNoReplaceFile(bool on) {
    gPretendNoReplaceFile = on;
}

long lastFileError() {
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? static_cast<long>(error) : win32code::kAccessDenied;
}

long writeAllTo(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
            return lastFileError();
        }
        if (written == 0) {
            return ERROR_DISK_FULL;
        }
        bytes.remove_prefix(written);
    }
    return win32code::kSuccess;
}

FileEntry Win32FileSystem::entry(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return FileEntry::None;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileEntry::Folder : FileEntry::File;
}

long Win32FileSystem::makeTemporary(const std::string& folder, const char* prefix,
                                    std::string& path) {
    // The folder as a full path, so that the name the user may be told is one: "" and "C:" are
    // the current folders, of this drive and of C:.
    std::array<char, MAX_PATH> full{};
    const DWORD length = GetFullPathNameA(folder.empty() ? "." : folder.c_str(),
                                          static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
        return lastFileError();
    }
    // GetTempFileName adds a name of 12 characters and its separator.
    if (length >= full.size() - 14) {
        return ERROR_FILENAME_EXCED_RANGE;
    }
    std::array<char, MAX_PATH + 1> made{};
    if (GetTempFileNameA(full.data(), prefix, 0, made.data()) == 0) {
        return lastFileError();
    }
    path = made.data();
    return win32code::kSuccess;
}

long Win32FileSystem::writeAndFlush(const std::string& path, std::string_view bytes) {
    UniqueKernelObject file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        return lastFileError();
    }
    if (const long error = writeAllTo(file.get(), bytes); error != win32code::kSuccess) {
        return error;
    }
    if (!FlushFileBuffers(file.get())) {
        return lastFileError();
    }
    if (!CloseHandle(file.release())) {
        return lastFileError();
    }
    return win32code::kSuccess;
}

long Win32FileSystem::replace(const std::string& target, const std::string& replacement,
                              const std::string& backup) {
    // ReplaceFileA (Windows 2000 and later) gives the new file the old one's access list, owner
    // and creation time: a rename would leave it with the folder's defaults, and a file the user
    // had kept private could become readable to others.
    static const auto replaceFile =
        systemFunction<decltype(&ReplaceFileA)>(GetModuleHandleA("kernel32.dll"), "ReplaceFileA");
    if (replaceFile != nullptr && !pretendingNoReplaceFile()) {
        if (!replaceFile(target.c_str(), replacement.c_str(), backup.c_str(), 0, nullptr,
                         nullptr)) {
            return lastFileError();
        }
        return win32code::kSuccess;
    }
    // Without it (95, 98, Me, NT 4.0) two renames, the new file first given the old one's
    // access list where the volume keeps one (NT 4.0 on NTFS): a list that cannot be carried
    // over refuses the write.
    if (const long error = copyAccessList(target, replacement); error != win32code::kSuccess) {
        return error;
    }
    return replaceByRenames(*this, target, replacement, backup);
}

long Win32FileSystem::move(const std::string& from, const std::string& to) {
    // Never over a file that is there: that one would lose its access list unasked. The 9x
    // family has MoveFileExA only as a stub that fails; MoveFileA renames the same way there,
    // without the write-through that its FAT does not offer anyway.
    static const auto moveFileEx =
        systemFunction<decltype(&MoveFileExA)>(GetModuleHandleA("kernel32.dll"), "MoveFileExA");
    if (moveFileEx != nullptr && !pretendingNoReplaceFile()) {
        if (moveFileEx(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
            return win32code::kSuccess;
        }
        if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
            return lastFileError();
        }
    }
    return MoveFileA(from.c_str(), to.c_str()) ? win32code::kSuccess : lastFileError();
}

long Win32FileSystem::remove(const std::string& path) {
    return DeleteFileA(path.c_str()) ? win32code::kSuccess : lastFileError();
}

}  // namespace wlan::platform
