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

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall CopyDeployedProfiles(MSIHANDLE install) {
    char data[kDataSize] = {};
    DWORD size = kDataSize;
    if (MsiGetPropertyA(install, "CustomActionData", data, &size) != ERROR_SUCCESS) {
        return ERROR_INSTALL_FAILURE;
    }
    // The source is everything before the last '|' (a path holds none), the folder after it.
    char* separator = nullptr;
    for (char* c = data; *c != '\0'; ++c) {
        if (*c == '|') {
            separator = c;
        }
    }
    if (separator == nullptr) {
        return ERROR_INSTALL_FAILURE;
    }
    *separator = '\0';
    const char* source = data;
    const char* folder = separator + 1;
    if (source[0] == '\0') {
        return ERROR_SUCCESS;  // no PROFILES given
    }
    char target[MAX_PATH];
    const int folderLength = lstrlenA(folder);
    const int nameLength = static_cast<int>(sizeof(kTargetName)) - 1;
    const bool needsSeparator = folderLength > 0 && folder[folderLength - 1] != '\\';
    if (folderLength == 0 || folderLength + (needsSeparator ? 1 : 0) + nameLength >= MAX_PATH) {
        return ERROR_INSTALL_FAILURE;
    }
    lstrcpynA(target, folder, MAX_PATH);
    if (needsSeparator) {
        lstrcatA(target, "\\");
    }
    lstrcatA(target, kTargetName);
    // A file named that cannot be read makes the installation fail, and roll back, rather than
    // end as if the profiles had come along.
    return CopyFileA(source, target, FALSE) ? ERROR_SUCCESS : ERROR_INSTALL_FAILURE;
}
