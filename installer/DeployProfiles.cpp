// The installer's custom actions for an administrator's profiles: msiexec /i wlanutil.msi
// PROFILES=C:\path\office.wlp copies that file into the program's folder as default.wlp, which
// each user's start imports; an upgrade keeps the deployed file, an uninstall removes it. A DLL
// of its own, called by Windows Installer in its deferred (elevated) phase: deferred actions see
// no properties, only CustomActionData, which the package sets to "<PROFILES>|<INSTALLDIR>"
// (the source empty where the action needs none).
//
// Why an upgrade moves the file aside: the package being replaced is removed during the
// upgrade, and packages of earlier versions delete default.wlp whenever they are removed, an
// upgrade included. So before that removal default.wlp is renamed to default.wlp.upgrading
// (KeepDeployedProfiles), which no package deletes; after the new files are in, it takes its
// name back (RestoreDeployedProfiles), unless PROFILES brings a new file, which then replaces
// it. A rename keeps the file's access, which an administrator may have narrowed because the
// file holds WEP keys (a copy would take the folder's). A failed installation renames it back
// (UndoKeepDeployedProfiles, a rollback action); the last step of one with a new file deletes
// the old one (DropKeptProfiles).
//
// Files are copied and moved by CopyFileA and MoveFileExA, never through a command line, so
// that no character of a path can make them do anything else. A copy takes the access of the
// program's folder, as any new file there does: the README tells administrators to set it when
// the file holds keys.
#include <windows.h>
// After windows.h, whose types they use.
#include <msi.h>
#include <msiquery.h>

namespace {

constexpr char kTargetName[] = "default.wlp";
constexpr char kKeptName[] = "default.wlp.upgrading";
// A path, a separator and a folder: Windows Installer's own paths are at most MAX_PATH.
constexpr DWORD kDataSize = 2 * MAX_PATH + 2;

// What the CustomActionData "<source>|<folder>" names: the source (empty when PROFILES was not
// given), and the full names of default.wlp and of its kept copy in the folder.
struct Paths {
    char data[kDataSize] = {};
    const char* source = nullptr;
    char target[MAX_PATH] = {};
    char kept[MAX_PATH] = {};
};

// `folder` and `name` joined in `path`; false when that would not fit.
bool inFolder(const char* folder, const char* name, char (&path)[MAX_PATH]) {
    const int folderLength = lstrlenA(folder);
    const int nameLength = lstrlenA(name);
    const bool needsSeparator = folderLength > 0 && folder[folderLength - 1] != '\\';
    if (folderLength == 0 || folderLength + (needsSeparator ? 1 : 0) + nameLength >= MAX_PATH) {
        return false;
    }
    lstrcpynA(path, folder, MAX_PATH);
    if (needsSeparator) {
        lstrcatA(path, "\\");
    }
    lstrcatA(path, name);
    return true;
}

// False when the data is no such pair or a name would not fit.
bool readData(MSIHANDLE install, Paths& paths) {
    DWORD size = kDataSize;
    if (MsiGetPropertyA(install, "CustomActionData", paths.data, &size) != ERROR_SUCCESS) {
        return false;
    }
    // The source is everything before the last '|' (a path holds none), the folder after it.
    char* separator = nullptr;
    for (char* c = paths.data; *c != '\0'; ++c) {
        if (*c == '|') {
            separator = c;
        }
    }
    if (separator == nullptr) {
        return false;
    }
    *separator = '\0';
    paths.source = paths.data;
    const char* folder = separator + 1;
    return inFolder(folder, kTargetName, paths.target) && inFolder(folder, kKeptName, paths.kept);
}

bool exists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// Renames `from` to `to`, over a file there; true when done or when there is no `from`.
bool moveIfThere(const char* from, const char* to) {
    return !exists(from) || MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall CopyDeployedProfiles(MSIHANDLE install) {
    Paths paths;
    if (!readData(install, paths)) {
        return ERROR_INSTALL_FAILURE;
    }
    if (paths.source[0] == '\0') {
        return ERROR_SUCCESS;  // no PROFILES given
    }
    // A file named that cannot be read makes the installation fail, and roll back, rather than
    // end as if the profiles had come along; the kept file is put back first, so that even an
    // installer that runs no rollback action leaves it where it was.
    if (CopyFileA(paths.source, paths.target, FALSE)) {
        return ERROR_SUCCESS;
    }
    moveIfThere(paths.kept, paths.target);
    return ERROR_INSTALL_FAILURE;
}

// Before the installed package is removed: default.wlp out of the way of its removal. A kept
// file left by an installation that ended without its last step (a power loss) stays when
// there is no default.wlp: it is the deployed file, and this installation restores it.
// A PROFILES file that cannot be opened fails the installation here, before the installed
// package is touched.
extern "C" __declspec(dllexport) UINT __stdcall KeepDeployedProfiles(MSIHANDLE install) {
    Paths paths;
    if (!readData(install, paths)) {
        return ERROR_INSTALL_FAILURE;
    }
    if (paths.source[0] != '\0') {
        const HANDLE source = CreateFileA(paths.source, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (source == INVALID_HANDLE_VALUE) {
            return ERROR_INSTALL_FAILURE;
        }
        CloseHandle(source);
    }
    // Not moved, it would be deleted: the installation fails instead, and nothing is lost.
    return moveIfThere(paths.target, paths.kept) ? ERROR_SUCCESS : ERROR_INSTALL_FAILURE;
}

// A failed installation: the kept file takes its name back, over a new one copied since.
extern "C" __declspec(dllexport) UINT __stdcall UndoKeepDeployedProfiles(MSIHANDLE install) {
    Paths paths;
    if (readData(install, paths)) {
        moveIfThere(paths.kept, paths.target);
    }
    return ERROR_SUCCESS;
}

// No PROFILES given: the deployed file is back where the program reads it.
extern "C" __declspec(dllexport) UINT __stdcall RestoreDeployedProfiles(MSIHANDLE install) {
    Paths paths;
    return readData(install, paths) && moveIfThere(paths.kept, paths.target)
               ? ERROR_SUCCESS
               : ERROR_INSTALL_FAILURE;
}

// The installation's last step: a kept file that PROFILES replaced is not needed any more.
extern "C" __declspec(dllexport) UINT __stdcall DropKeptProfiles(MSIHANDLE install) {
    Paths paths;
    if (readData(install, paths)) {
        DeleteFileA(paths.kept);
    }
    return ERROR_SUCCESS;
}

// Uninstalling: default.wlp goes with the program (the package did not install it as a file of
// its own, so Windows Installer would leave it, and with it the folder). Not during an upgrade
// (the package condition says so where Windows Installer tells; where it does not, the
// upgrading package has moved the file aside). A kept file goes too, but only beside a
// default.wlp: without one, an upgrade is under way that will restore it.
extern "C" __declspec(dllexport) UINT __stdcall RemoveDeployedProfiles(MSIHANDLE install) {
    Paths paths;
    if (readData(install, paths) && exists(paths.target)) {
        DeleteFileA(paths.target);
        DeleteFileA(paths.kept);
    }
    return ERROR_SUCCESS;
}
