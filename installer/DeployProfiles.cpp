// The installer's custom action that brings an administrator's profiles with the program:
// msiexec /i wlanutil.msi PROFILES=C:\path\office.wlp copies that file into the program's folder
// as default.wlp, which each user's first start imports. A DLL of its own, called by Windows
// Installer in its deferred (elevated) phase: deferred actions see no properties, only
// CustomActionData, which the package sets to "<PROFILES>|<INSTALLDIR>".
//
// The file is copied by CopyFileA, never through a command line, so that no character of the
// path can make it do anything else. The copy takes the access of the program's folder, as any
// new file there does: the README tells administrators to set it when the file holds keys.
#include <windows.h>
// After windows.h, whose types they use.
#include <msi.h>
#include <msiquery.h>

namespace {

constexpr char kTargetName[] = "default.wlp";
// A path, a separator and a folder: Windows Installer's own paths are at most MAX_PATH.
constexpr DWORD kDataSize = 2 * MAX_PATH + 2;

// The CustomActionData "<source>|<folder>": the source (empty when PROFILES was not given) and
// the full name of default.wlp in the folder. False when the data is no such pair or the name
// would not fit.
bool readData(MSIHANDLE install, char (&data)[kDataSize], const char*& source,
              char (&target)[MAX_PATH]) {
    DWORD size = kDataSize;
    if (MsiGetPropertyA(install, "CustomActionData", data, &size) != ERROR_SUCCESS) {
        return false;
    }
    // The source is everything before the last '|' (a path holds none), the folder after it.
    char* separator = nullptr;
    for (char* c = data; *c != '\0'; ++c) {
        if (*c == '|') {
            separator = c;
        }
    }
    if (separator == nullptr) {
        return false;
    }
    *separator = '\0';
    source = data;
    const char* folder = separator + 1;
    const int folderLength = lstrlenA(folder);
    const int nameLength = static_cast<int>(sizeof(kTargetName)) - 1;
    const bool needsSeparator = folderLength > 0 && folder[folderLength - 1] != '\\';
    if (folderLength == 0 || folderLength + (needsSeparator ? 1 : 0) + nameLength >= MAX_PATH) {
        return false;
    }
    lstrcpynA(target, folder, MAX_PATH);
    if (needsSeparator) {
        lstrcatA(target, "\\");
    }
    lstrcatA(target, kTargetName);
    return true;
}

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall CopyDeployedProfiles(MSIHANDLE install) {
    char data[kDataSize] = {};
    const char* source = nullptr;
    char target[MAX_PATH];
    if (!readData(install, data, source, target)) {
        return ERROR_INSTALL_FAILURE;
    }
    if (source[0] == '\0') {
        return ERROR_SUCCESS;  // no PROFILES given
    }
    // A file named that cannot be read makes the installation fail, and roll back, rather than
    // end as if the profiles had come along.
    return CopyFileA(source, target, FALSE) ? ERROR_SUCCESS : ERROR_INSTALL_FAILURE;
}

// Uninstalling: default.wlp goes with the program (the package did not install it as a file of
// its own, so Windows Installer would leave it, and with it the folder).
extern "C" __declspec(dllexport) UINT __stdcall RemoveDeployedProfiles(MSIHANDLE install) {
    char data[kDataSize] = {};
    const char* source = nullptr;
    char target[MAX_PATH];
    if (readData(install, data, source, target)) {
        DeleteFileA(target);
    }
    return ERROR_SUCCESS;
}
