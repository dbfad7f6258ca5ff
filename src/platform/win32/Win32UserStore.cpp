// The per-user store below HKEY_CURRENT_USER\Software\wlanutil, and the user's Data Protection
// API, on Windows.
#include "platform/win32/Win32UserStore.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <wincrypt.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "platform/win32/RegValueTypes.h"

namespace wlan::platform {
namespace {

constexpr const char* kRoot = "Software\\wlanutil\\";

std::string fullPath(const char* path) {
    return std::string(kRoot) + path;
}

// Owns an open HKEY.
class OpenKey {
  public:
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    ~OpenKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// Frees what CryptProtectData and CryptUnprotectData hand out.
class CryptBlob {
  public:
    CryptBlob() = default;
    CryptBlob(const CryptBlob&) = delete;
    CryptBlob& operator=(const CryptBlob&) = delete;
    ~CryptBlob() {
        if (blob.pbData != nullptr) {
            SecureZeroMemory(blob.pbData, blob.cbData);
            LocalFree(blob.pbData);
        }
    }
    DATA_BLOB blob{0, nullptr};
};

}  // namespace

long Win32UserStore::subkeys(const char* path, std::vector<std::string>& names) {
    names.clear();
    OpenKey key;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, fullPath(path).c_str(), 0, KEY_READ, key.out());
    if (result != ERROR_SUCCESS) {
        return result;
    }
    // Key names have at most 255 characters.
    std::array<char, 256> name{};
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        result = RegEnumKeyExA(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr,
                               nullptr);
        if (result == ERROR_NO_MORE_ITEMS) {
            return ERROR_SUCCESS;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        names.emplace_back(name.data(), length);
    }
}

long Win32UserStore::values(const char* path, std::vector<UserValue>& values) {
    values.clear();
    OpenKey key;
    LONG result = RegOpenKeyExA(HKEY_CURRENT_USER, fullPath(path).c_str(), 0, KEY_READ, key.out());
    if (result != ERROR_SUCCESS) {
        return result;
    }
    // Value names have at most 16383 characters; a profile's values are small, and a larger
    // one is read with the size the registry names.
    std::vector<char> name(16384);
    std::vector<BYTE> data(1024);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(data.size());
        result = RegEnumValueA(key.get(), index, name.data(), &nameLength, nullptr, &type,
                               data.data(), &size);
        if (result == ERROR_MORE_DATA) {
            data.resize(size);
            nameLength = static_cast<DWORD>(name.size());
            size = static_cast<DWORD>(data.size());
            result = RegEnumValueA(key.get(), index, name.data(), &nameLength, nullptr, &type,
                                   data.data(), &size);
        }
        if (result == ERROR_NO_MORE_ITEMS) {
            return ERROR_SUCCESS;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        UserValue value;
        value.name.assign(name.data(), nameLength);
        value.type = regValueTypeOf(type);
        std::size_t length = size;
        // String data as stored, up to its first NUL.
        if (value.type == RegValueType::String || value.type == RegValueType::ExpandString) {
            for (std::size_t i = 0; i < size; ++i) {
                if (data[i] == 0) {
                    length = i;
                    break;
                }
            }
        }
        value.bytes.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        values.push_back(std::move(value));
    }
}

long Win32UserStore::write(const char* path, const std::vector<UserValue>& values) {
    OpenKey key;
    LONG result =
        RegCreateKeyExA(HKEY_CURRENT_USER, fullPath(path).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, key.out(), nullptr);
    if (result != ERROR_SUCCESS) {
        return result;
    }
    for (const UserValue& value : values) {
        std::vector<BYTE> data(value.bytes.begin(), value.bytes.end());
        DWORD type = REG_BINARY;
        if (value.type == RegValueType::String) {
            type = REG_SZ;
            data.push_back(0);
        } else if (value.type == RegValueType::Dword) {
            type = REG_DWORD;
        }
        result = RegSetValueExA(key.get(), value.name.c_str(), 0, type, data.data(),
                                static_cast<DWORD>(data.size()));
        SecureZeroMemory(data.data(), data.size());
        if (result != ERROR_SUCCESS) {
            return result;
        }
    }
    return ERROR_SUCCESS;
}

long Win32UserStore::remove(const char* path) {
    return RegDeleteKeyA(HKEY_CURRENT_USER, fullPath(path).c_str());
}

bool Win32SecretSealer::seal(std::string_view plain, std::vector<std::uint8_t>& sealed) {
    std::vector<BYTE> input(plain.begin(), plain.end());
    DATA_BLOB in{static_cast<DWORD>(input.size()), input.data()};
    CryptBlob out;
    const BOOL ok = CryptProtectData(&in, L"wlanutil WEP key", nullptr, nullptr, nullptr,
                                     CRYPTPROTECT_UI_FORBIDDEN, &out.blob);
    SecureZeroMemory(input.data(), input.size());
    if (!ok) {
        return false;
    }
    sealed.assign(out.blob.pbData, out.blob.pbData + out.blob.cbData);
    return true;
}

bool Win32SecretSealer::unseal(std::span<const std::uint8_t> sealed, std::string& plain) {
    std::vector<BYTE> input(sealed.begin(), sealed.end());
    DATA_BLOB in{static_cast<DWORD>(input.size()), input.data()};
    CryptBlob out;
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out.blob)) {
        return false;
    }
    plain.assign(reinterpret_cast<const char*>(out.blob.pbData), out.blob.cbData);
    return true;
}

namespace {

constexpr int kPromptId = 100;
constexpr int kEditId = 101;

// What the dialog procedure is given and gives back.
struct TextQuestion {
    const char* title;
    const char* prompt;
    std::string* text;
    std::size_t maxLength;
};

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

INT_PTR CALLBACK textQuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* question = reinterpret_cast<TextQuestion*>(lParam);
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            SetWindowTextA(dialog, question->title);
            SetDlgItemTextA(dialog, kPromptId, question->prompt);
            SetDlgItemTextA(dialog, IDOK, "OK");
            SetDlgItemTextA(dialog, IDCANCEL, "Cancel");
            SendDlgItemMessageA(dialog, kEditId, EM_LIMITTEXT, question->maxLength, 0);
            SetDlgItemTextA(dialog, kEditId, question->text->c_str());
            SendDlgItemMessageA(dialog, kEditId, EM_SETSEL, 0, -1);
            return TRUE;  // focus to the first tab stop, the edit
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                auto* question =
                    reinterpret_cast<TextQuestion*>(GetWindowLongPtrA(dialog, DWLP_USER));
                // The edit holds at most maxLength characters; one more for the terminator.
                std::string answer(question->maxLength + 1, '\0');
                UINT length = GetDlgItemTextA(dialog, kEditId, answer.data(),
                                              static_cast<int>(answer.size()));
                answer.resize(std::min<std::size_t>(length, question->maxLength));
                *question->text = std::move(answer);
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

}  // namespace

bool Win32Dialogs::askText(const char* title, const char* prompt, std::string& text,
                           std::size_t maxLength) {
    constexpr WORD kButton = 0x0080;
    constexpr WORD kEdit = 0x0081;
    constexpr WORD kStatic = 0x0082;
    DialogTemplate form(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        200, 66, 4);
    form.add(SS_LEFT, 7, 7, 186, 18, kPromptId, kStatic);
    form.add(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 27, 186, 13, kEditId, kEdit);
    form.add(BS_DEFPUSHBUTTON | WS_TABSTOP, 89, 46, 50, 14, IDOK, kButton);
    form.add(BS_PUSHBUTTON | WS_TABSTOP, 143, 46, 50, 14, IDCANCEL, kButton);
    TextQuestion question{title, prompt, &text, maxLength};
    INT_PTR answer =
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), form.get(), static_cast<HWND>(owner_),
                                textQuestionProc, reinterpret_cast<LPARAM>(&question));
    return answer == IDOK;
}

}  // namespace wlan::platform
