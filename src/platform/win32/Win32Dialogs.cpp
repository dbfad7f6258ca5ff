// The text prompt and the standard file dialogs, and whole files read and written, on Windows.
#include "platform/win32/Win32Dialogs.h"

#include <windows.h>
// After windows.h, whose types they use.
#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/WholeFile.h"
#include "platform/Win32Codes.h"
#include "platform/win32/NativeHandles.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32FileSystem.h"

namespace wlan::platform {
namespace {

constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kComboBoxClass = 0x0085;

// A DLGTEMPLATE and its items, in WORDs: each item starts on a DWORD boundary, strings are
// UTF-16 and empty here (the texts are set as ANSI in WM_INITDIALOG, in the user's code page).
class DialogTemplate {
  public:
    DialogTemplate(DWORD style, short width, short height, WORD items) {
        putDword(style);
        putDword(0);  // extended style
        words_.push_back(items);
        putShorts({0, 0, width, height});
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        words_.push_back(0);  // title: set in WM_INITDIALOG
        words_.push_back(8);  // DS_SETFONT: point size, then the face
        for (const wchar_t* c = L"MS Shell Dlg"; *c != L'\0'; ++c) {
            words_.push_back(static_cast<WORD>(*c));
        }
        words_.push_back(0);
    }

    void add(DWORD style, short x, short y, short width, short height, WORD id, WORD atom) {
        if (words_.size() % 2 != 0) {
            words_.push_back(0);
        }
        putDword(style | WS_CHILD | WS_VISIBLE);
        putDword(0);
        putShorts({x, y, width, height});
        words_.push_back(id);
        words_.push_back(0xFFFF);  // a predefined class by atom
        words_.push_back(atom);
        words_.push_back(0);  // no text
        words_.push_back(0);  // no creation data
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }
    std::size_t size() const { return words_.size() * sizeof(WORD); }

  private:
    void putDword(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void putShorts(std::initializer_list<short> values) {
        for (short value : values) {
            words_.push_back(static_cast<WORD>(value));
        }
    }
    // DialogBoxIndirectParam needs the template DWORD-aligned; vector storage is.
    std::vector<WORD> words_;
};

constexpr int kPromptId = 100;
constexpr int kEditId = 101;

// The answer record of the dialog the program is opening now, for that dialog's WM_INITDIALOG to
// take, once. Another program can send WM_INITDIALOG to an open dialog as well, with a pointer
// of its choosing in lParam: a dialog procedure never takes its record from the message, and a
// later WM_INITDIALOG finds none.
template <typename Answer>
class Opening {
  public:
    explicit Opening(Answer& answer) { pending_ = &answer; }
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;
    ~Opening() { pending_ = nullptr; }
    static Answer* take() { return std::exchange(pending_, nullptr); }

  private:
    static inline Answer* pending_ = nullptr;
};

// The dialog procedure of a modal question: its WM_INITDIALOG shows the question
// (Answer::show), OK keeps the answer (Answer::keep) and ends the dialog, Cancel ends it.
template <typename Answer>
INT_PTR CALLBACK questionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            Answer* answer = Opening<Answer>::take();
            if (answer == nullptr) {
                return FALSE;
            }
            SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(answer));
            answer->show(dialog);
            return TRUE;  // focus to the first tab stop
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                auto* answer = reinterpret_cast<Answer*>(GetWindowLongPtrA(dialog, DWLP_USER));
                if (answer == nullptr) {
                    break;
                }
                answer->keep(dialog);
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

// What the prompt's dialog procedure is given and gives back.
struct TextAnswer {
    const TextQuestion* question;
    std::string* text;

    void show(HWND dialog) const {
        SetWindowTextA(dialog, question->title);
        SetDlgItemTextA(dialog, kPromptId, question->prompt);
        SetDlgItemTextA(dialog, IDOK, question->ok);
        SetDlgItemTextA(dialog, IDCANCEL, question->cancel);
        SendDlgItemMessageA(dialog, kEditId, EM_LIMITTEXT, question->maxLength, 0);
        SetDlgItemTextA(dialog, kEditId, text->c_str());
        SendDlgItemMessageA(dialog, kEditId, EM_SETSEL, 0, -1);
    }
    void keep(HWND dialog) const {
        const std::size_t maxLength = question->maxLength;
        // The edit holds at most maxLength characters; one more for the terminator.
        std::string typed(maxLength + 1, '\0');
        const UINT length =
            GetDlgItemTextA(dialog, kEditId, typed.data(), static_cast<int>(typed.size()));
        typed.resize(std::min<std::size_t>(length, maxLength));
        *text = std::move(typed);
    }
};

// The two lists of a question for two choices, each after its label: the label comes just
// before its list in the window order, so that a screen reader names the list by it and the
// label's & key moves to the list.
constexpr int kFirstLabelId = 110;
constexpr int kFirstListId = 111;
constexpr int kSecondLabelId = 112;
constexpr int kSecondListId = 113;

void fillChoiceList(HWND dialog, int id, const ChoiceList& list, std::size_t chosen) {
    for (const std::string& item : list.items) {
        SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, chosen < list.items.size() ? chosen : 0, 0);
}

// The position chosen in a list, kept within its items whatever the list answers.
std::size_t chosenItem(HWND dialog, int id, const ChoiceList& list, std::size_t before) {
    const LRESULT chosen = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= list.items.size()) {
        return before;
    }
    return static_cast<std::size_t>(chosen);
}

struct ChoiceAnswer {
    const ChoiceQuestion* question;
    std::size_t* first;
    std::size_t* second;

    void show(HWND dialog) const {
        SetWindowTextA(dialog, question->title);
        SetDlgItemTextA(dialog, kFirstLabelId, question->first.label);
        SetDlgItemTextA(dialog, kSecondLabelId, question->second.label);
        SetDlgItemTextA(dialog, IDOK, question->ok);
        SetDlgItemTextA(dialog, IDCANCEL, question->cancel);
        fillChoiceList(dialog, kFirstListId, question->first, *first);
        fillChoiceList(dialog, kSecondListId, question->second, *second);
    }
    void keep(HWND dialog) const {
        *first = chosenItem(dialog, kFirstListId, question->first, *first);
        *second = chosenItem(dialog, kSecondListId, question->second, *second);
    }
};

// The save dialog's own controls, below the standard ones.
constexpr int kTickId = 200;
constexpr int kWarningId = 201;

struct SaveAnswer {
    const FileQuestion* question;
    bool ticked = false;
};

void showWarning(HWND child) {
    const bool ticked = IsDlgButtonChecked(child, kTickId) == BST_CHECKED;
    ShowWindow(GetDlgItem(child, kWarningId), ticked ? SW_SHOW : SW_HIDE);
}

// The hook of the save dialog's child dialog (explorer style: `child` is the dialog made from
// our template, inside the standard one).
UINT_PTR CALLBACK saveHookProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // (lParam names the dialog's OPENFILENAMEA, whose lCustData is this same record.)
            SaveAnswer* answer = Opening<SaveAnswer>::take();
            if (answer == nullptr) {
                return 0;
            }
            SetWindowLongPtrA(child, DWLP_USER, reinterpret_cast<LONG_PTR>(answer));
            SetDlgItemTextA(child, kTickId, answer->question->tickCaption);
            SetDlgItemTextA(child, kWarningId, answer->question->tickWarning);
            showWarning(child);
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kTickId && HIWORD(wParam) == BN_CLICKED) {
                showWarning(child);
            }
            break;
        case WM_NOTIFY:
            if (reinterpret_cast<const NMHDR*>(lParam)->code == CDN_FILEOK) {
                auto* answer = reinterpret_cast<SaveAnswer*>(GetWindowLongPtrA(child, DWLP_USER));
                if (answer == nullptr) {
                    break;
                }
                answer->ticked = IsDlgButtonChecked(child, kTickId) == BST_CHECKED;
            }
            break;
        default:
            break;
    }
    return 0;
}

struct FreeGlobal {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
using UniqueGlobal = UniqueHandle<HGLOBAL, FreeGlobal>;

// The type list of a file dialog: the type's name and pattern, each ended by a NUL, and a NUL.
std::string typeFilter(const FileQuestion& question) {
    std::string filter = question.typeName;
    filter += '\0';
    filter += "*.";
    filter += question.extension;
    filter += '\0';
    if (question.otherTypeName != nullptr && question.otherExtension != nullptr) {
        filter += question.otherTypeName;
        filter += '\0';
        filter += "*.";
        filter += question.otherExtension;
        filter += '\0';
    }
    filter += '\0';
    return filter;
}

// A path buffer well beyond MAX_PATH, so that only a path Windows could not use anyway is
// too long for it (the dialog then fails, and nothing is chosen).
constexpr DWORD kPathCapacity = 1024;

// The standard open and save dialogs, loaded at the first Export or Import: a run that never
// opens one does not carry the shell libraries they bring.
SystemLibrary& commonDialogs() {
    static SystemLibrary library("comdlg32.dll");
    return library;
}

// The record at the size the common dialogs know: the whole one on Windows 2000 and later
// (which then show the places bar), the size of the 4.0 systems elsewhere, whose dialogs refuse
// a larger record (95, 98 and NT 4.0; Me takes either).
DWORD fileDialogRecordSize() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    const bool windows2000 = GetVersionExA(&version) &&
                             version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
                             version.dwMajorVersion >= 5;
    return windows2000 ? sizeof(OPENFILENAMEA) : OPENFILENAME_SIZE_VERSION_400A;
}

OPENFILENAMEA fileDialog(const FileQuestion& question, HWND owner, const std::string& filter,
                         std::vector<char>& path) {
    OPENFILENAMEA dialog{};
    dialog.lStructSize = fileDialogRecordSize();
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    path.assign(kPathCapacity, '\0');
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    dialog.lpstrTitle = question.title;
    dialog.lpstrDefExt = question.extension;
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return dialog;
}

}  // namespace

bool Win32Dialogs::askText(const TextQuestion& question, std::string& text) {
    DialogTemplate form(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        200, 66, 4);
    form.add(SS_LEFT, 7, 7, 186, 18, kPromptId, kStaticClass);
    form.add(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 27, 186, 13, kEditId, kEditClass);
    form.add(BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 46, 50, 14, IDOK, kButtonClass);
    form.add(BS_PUSHBUTTON | WS_TABSTOP, 143, 46, 50, 14, IDCANCEL, kButtonClass);
    TextAnswer answer{&question, &text};
    const Opening<TextAnswer> opening(answer);
    INT_PTR result =
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), form.get(), static_cast<HWND>(owner_),
                                questionProc<TextAnswer>, reinterpret_cast<LPARAM>(&answer));
    return result == IDOK;
}

bool Win32Dialogs::askChoices(const ChoiceQuestion& question, std::size_t& first,
                              std::size_t& second) {
    DialogTemplate form(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        164, 72, 6);
    // A drop-down list's height is that of the list it opens.
    form.add(SS_LEFT, 7, 9, 56, 8, kFirstLabelId, kStaticClass);
    form.add(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 66, 7, 91, 120, kFirstListId,
             kComboBoxClass);
    form.add(SS_LEFT, 7, 28, 56, 8, kSecondLabelId, kStaticClass);
    form.add(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 66, 26, 91, 120, kSecondListId,
             kComboBoxClass);
    form.add(BS_DEFPUSHBUTTON | WS_TABSTOP, 53, 51, 50, 14, IDOK, kButtonClass);
    form.add(BS_PUSHBUTTON | WS_TABSTOP, 107, 51, 50, 14, IDCANCEL, kButtonClass);
    ChoiceAnswer answer{&question, &first, &second};
    const Opening<ChoiceAnswer> opening(answer);
    const INT_PTR result =
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), form.get(), static_cast<HWND>(owner_),
                                questionProc<ChoiceAnswer>, reinterpret_cast<LPARAM>(&answer));
    return result == IDOK;
}

bool Win32Dialogs::chooseSaveFile(const FileQuestion& question, std::string& path, bool& ticked) {
    const std::string filter = typeFilter(question);
    std::vector<char> chosen;
    OPENFILENAMEA dialog = fileDialog(question, static_cast<HWND>(owner_), filter, chosen);
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    SaveAnswer answer{&question};
    UniqueGlobal childTemplate;
    if (question.tickCaption != nullptr) {
        // The child dialog below the standard controls: the tick box, and under it the warning
        // shown while it is ticked. Given as a template in memory (a handle to it, as the
        // dialog wants one).
        DialogTemplate child(WS_CHILD | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL | DS_SETFONT, 260,
                             32, 2);
        child.add(BS_AUTOCHECKBOX | WS_TABSTOP, 7, 2, 246, 12, kTickId, kButtonClass);
        child.add(SS_LEFT, 19, 16, 234, 12, kWarningId, kStaticClass);
        childTemplate.reset(GlobalAlloc(GMEM_FIXED, child.size()));
        if (!childTemplate) {
            return false;
        }
        std::memcpy(childTemplate.get(), child.get(), child.size());
        dialog.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE;
        dialog.hInstance = static_cast<HINSTANCE>(childTemplate.get());
        dialog.lpfnHook = saveHookProc;
        dialog.lCustData = reinterpret_cast<LPARAM>(&answer);
    }
    const auto showSave = commonDialogs().function<decltype(&GetSaveFileNameA)>("GetSaveFileNameA");
    const Opening<SaveAnswer> opening(answer);
    if (showSave == nullptr || !showSave(&dialog)) {
        return false;
    }
    path = chosen.data();
    ticked = answer.ticked;
    return true;
}

bool Win32Dialogs::chooseOpenFile(const FileQuestion& question, std::string& path) {
    const std::string filter = typeFilter(question);
    std::vector<char> chosen;
    OPENFILENAMEA dialog = fileDialog(question, static_cast<HWND>(owner_), filter, chosen);
    dialog.Flags |= OFN_FILEMUSTEXIST;
    const auto showOpen = commonDialogs().function<decltype(&GetOpenFileNameA)>("GetOpenFileNameA");
    if (showOpen == nullptr || !showOpen(&dialog)) {
        return false;
    }
    path = chosen.data();
    return true;
}

long Win32UserFiles::read(const char* path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    UniqueKernelObject file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        return static_cast<long>(GetLastError());
    }
    DWORD high = 0;
    const DWORD low = GetFileSize(file.get(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
        return static_cast<long>(GetLastError());
    }
    if (high != 0 || low > maxBytes) {
        return win32code::kFileTooLarge;
    }
    bytes.resize(low);
    DWORD done = 0;
    if (!ReadFile(file.get(), bytes.data(), low, &done, nullptr)) {
        const long error = static_cast<long>(GetLastError());
        bytes.clear();
        return error;
    }
    bytes.resize(done);
    return win32code::kSuccess;
}

WriteResult Win32UserFiles::write(const char* path, std::string_view bytes) {
    Win32FileSystem disk;
    return writeWholeFile(disk, path, bytes);
}

}  // namespace wlan::platform
