// wlandrive's commands for the registry and the services of the Wine prefix the program runs
// in. A scenario seeds driver keys and services before most starts and checks what the program
// stored after most actions; doing that here, in the driver process that already runs, saves
// starting Wine's reg.exe, regedit.exe or sc.exe each time (seconds a start under qemu user
// emulation). Values are printed as `reg query` prints them, so either way reads the same: a
// string as it is, a DWORD as 0x followed by lower-case hex digits, binary data as upper-case
// hex pairs. Names and texts of the command line are UTF-8, as reg.exe reads its own command
// line from a Unix shell; imports take the REGEDIT4 text that regedit takes, in the ANSI code
// page.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Command.h"

namespace wlandrive {

namespace {

// "HKLM\Software\x" or "HKEY_LOCAL_MACHINE\Software\x": the root and the path below it.
struct KeyPath {
    HKEY root;
    std::string subkey;
};

KeyPath splitKey(const std::string& key) {
    const std::size_t slash = key.find('\\');
    const std::string root = key.substr(0, slash);
    const std::string subkey = slash == std::string::npos ? std::string() : key.substr(slash + 1);
    static const struct {
        const char* name;
        HKEY root;
    } kRoots[] = {
        {"HKLM", HKEY_LOCAL_MACHINE}, {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKCU", HKEY_CURRENT_USER},  {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKU", HKEY_USERS},          {"HKEY_USERS", HKEY_USERS},
    };
    for (const auto& entry : kRoots) {
        if (lstrcmpiA(root.c_str(), entry.name) == 0) {
            return {entry.root, subkey};
        }
    }
    throw UsageError("KEY must start with HKLM, HKCU or HKU, not '" + root + "'");
}

// An open key that closes itself; empty when the key does not exist.
class OpenKey {
  public:
    explicit OpenKey(const std::string& key) {
        const KeyPath path = splitKey(key);
        if (RegOpenKeyExA(path.root, path.subkey.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~OpenKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// A key opened for writing, made with its parents where missing; fails the command when the
// registry refuses.
class WritableKey {
  public:
    explicit WritableKey(const std::string& key) {
        const KeyPath path = splitKey(key);
        if (RegCreateKeyExA(path.root, path.subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key_, nullptr) != ERROR_SUCCESS) {
            fail("cannot create or open " + key);
        }
    }
    ~WritableKey() { RegCloseKey(key_); }
    WritableKey(const WritableKey&) = delete;
    WritableKey& operator=(const WritableKey&) = delete;
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// Sets the value `name` (in the code page `codePage`; empty: the unnamed value) of `key`.
void setValue(const std::string& key, const std::string& name, UINT codePage, DWORD type,
              const std::vector<std::uint8_t>& data) {
    WritableKey open(key);
    const std::wstring wideName = toWide(name, codePage);
    if (RegSetValueExW(open.get(), name.empty() ? nullptr : wideName.c_str(), 0, type, data.data(),
                       static_cast<DWORD>(data.size())) != ERROR_SUCCESS) {
        fail("cannot set " + key + "\\" + name);
    }
}

// A REG_SZ value's data: the text in UTF-16 with its terminating zero.
std::vector<std::uint8_t> stringData(const std::string& text, UINT codePage) {
    const std::wstring wide = toWide(text, codePage);
    std::vector<std::uint8_t> data;
    for (wchar_t unit : wide) {
        data.push_back(static_cast<std::uint8_t>(unit));
        data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return data;
}

std::vector<std::uint8_t> dwordData(unsigned long value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hex pairs, with or without commas between them ("01ab" or "01,ab").
std::vector<std::uint8_t> hexData(std::string_view text, const std::string& what) {
    std::vector<std::uint8_t> data;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ',' || text[i] == ' ') {
            ++i;
            continue;
        }
        const int high = hexDigit(text[i]);
        const int low = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
        if (high < 0 || low < 0) {
            throw UsageError(what + ": not hex pairs: " + std::string(text));
        }
        data.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
    }
    return data;
}

void deleteTree(const std::string& key) {
    const KeyPath path = splitKey(key);
    // With a subkey named, RegDeleteTree removes that key itself too (Windows Vista and later,
    // and Wine).
    const LSTATUS status = RegDeleteTreeA(path.root, path.subkey.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        fail("cannot delete " + key);
    }
}

void deleteValue(const std::string& key, const std::string& name) {
    const KeyPath path = splitKey(key);
    HKEY open = nullptr;
    if (RegOpenKeyExA(path.root, path.subkey.c_str(), 0, KEY_SET_VALUE, &open) != ERROR_SUCCESS) {
        return;
    }
    const LSTATUS status = RegDeleteValueA(open, name.empty() ? nullptr : name.c_str());
    RegCloseKey(open);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        fail("cannot delete " + key + "\\" + name);
    }
}

std::string hexPairs(const std::vector<std::uint8_t>& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// The value's data as `reg query` shows it; false when the key or the value is missing.
bool valueText(const std::string& key, const std::string& name, std::string& text) {
    OpenKey open(key);
    if (open.get() == nullptr) {
        return false;
    }
    // The unnamed value is asked for with a null name.
    const std::wstring wideName = toWide(name, CP_UTF8);
    const wchar_t* valueName = name.empty() ? nullptr : wideName.c_str();
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(open.get(), valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return false;
    }
    std::vector<std::uint8_t> data(size);
    if (RegQueryValueExW(open.get(), valueName, nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    data.resize(size);
    switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            std::wstring wide(data.size() / sizeof(wchar_t), L'\0');
            std::memcpy(wide.data(), data.data(), wide.size() * sizeof(wchar_t));
            while (!wide.empty() && wide.back() == L'\0') {
                wide.pop_back();
            }
            text = toAnsi(wide, CP_UTF8);
            return true;
        }
        case REG_DWORD:
            if (data.size() == 4) {
                const unsigned long value = data[0] | (data[1] << 8) | (data[2] << 16) |
                                            (static_cast<unsigned long>(data[3]) << 24);
                char number[16];
                std::snprintf(number, sizeof number, "0x%lx", value);
                text = number;
                return true;
            }
            break;
        default:
            break;
    }
    text = hexPairs(data);
    return true;
}

void regValue(Driver&, const Args& a) {
    std::string text;
    if (!valueText(a[0], a[1], text)) {
        fail("no value '" + a[1] + "' in " + a[0]);
    }
    emit(text);
}

void regDefault(Driver&, const Args& a) {
    std::string text;
    if (!valueText(a[0], "", text)) {
        fail("no unnamed value in " + a[0]);
    }
    emit(text);
}

void regExists(Driver&, const Args& a) {
    emit(yesNo(OpenKey(a[0]).get() != nullptr));
}

// reg-set KEY VALUE TYPE DATA, as `reg add KEY /v VALUE /t TYPE /d DATA /f` does: REG_SZ,
// REG_DWORD (a decimal or 0x number) or REG_BINARY (hex pairs).
void regSet(Driver&, const Args& a) {
    const std::string& type = a[2];
    if (type == "REG_SZ") {
        setValue(a[0], a[1], CP_UTF8, REG_SZ, stringData(a[3], CP_UTF8));
    } else if (type == "REG_DWORD") {
        long long value = 0;
        if (!parseInt(a[3], value) || value < 0 || value > 0xFFFFFFFFLL) {
            throw UsageError("DATA must be a 32-bit number for REG_DWORD, not '" + a[3] + "'");
        }
        setValue(a[0], a[1], CP_UTF8, REG_DWORD, dwordData(static_cast<unsigned long>(value)));
    } else if (type == "REG_BINARY") {
        setValue(a[0], a[1], CP_UTF8, REG_BINARY, hexData(a[3], "DATA"));
    } else {
        throw UsageError("TYPE must be REG_SZ, REG_DWORD or REG_BINARY, not '" + type + "'");
    }
}

void regDeleteKey(Driver&, const Args& a) {
    deleteTree(a[0]);
}

void regDeleteValue(Driver&, const Args& a) {
    deleteValue(a[0], a[1]);
}

// A quoted name or string of a .reg line from `at` (the opening quote): its text with \\ and
// \" read, and `at` moved past the closing quote.
std::string quoted(std::string_view line, std::size_t& at, const std::string& where) {
    std::string text;
    for (++at; at < line.size(); ++at) {
        if (line[at] == '"') {
            ++at;
            return text;
        }
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
        }
        text += line[at];
    }
    throw UsageError(where + ": a quote is not closed");
}

// One value line of a .reg file ("name"=data or @=data) under `key`.
void importValue(const std::string& key, std::string_view line, const std::string& where) {
    std::size_t at = 0;
    std::string name;
    if (line[0] == '@') {
        at = 1;
    } else {
        name = quoted(line, at, where);
    }
    if (at >= line.size() || line[at] != '=') {
        throw UsageError(where + ": no '=' after the value's name");
    }
    const std::string_view data = line.substr(at + 1);
    if (data == "-") {
        deleteValue(key, name);
    } else if (!data.empty() && data[0] == '"') {
        std::size_t from = at + 1;
        setValue(key, name, CP_ACP, REG_SZ, stringData(quoted(line, from, where), CP_ACP));
    } else if (data.starts_with("dword:")) {
        const std::string digits(data.substr(6));
        char* end = nullptr;
        const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
        if (digits.empty() || digits.size() > 8 || *end != '\0') {
            throw UsageError(where + ": not a dword: " + digits);
        }
        setValue(key, name, CP_ACP, REG_DWORD, dwordData(value));
    } else if (data.starts_with("hex:")) {
        setValue(key, name, CP_ACP, REG_BINARY, hexData(data.substr(4), where));
    } else if (data.starts_with("hex(")) {
        const std::size_t close = data.find("):");
        char* end = nullptr;
        const std::string type(data.substr(4, close == std::string_view::npos ? 0 : close - 4));
        const unsigned long number = std::strtoul(type.c_str(), &end, 16);
        if (close == std::string_view::npos || type.empty() || *end != '\0') {
            throw UsageError(where + ": not a typed hex value");
        }
        setValue(key, name, CP_ACP, number, hexData(data.substr(close + 2), where));
    } else {
        throw UsageError(where + ": data of a kind not read here");
    }
}

// reg-import FILE: a REGEDIT4 file (ANSI, as regedit /s takes it): [KEY] makes a key,
// [-KEY] deletes it with everything below; "name"="text", dword:, hex: and hex(N): values, @
// for the unnamed value, =- to remove one; a line ending in a backslash goes on in the next.
void regImport(Driver&, const Args& a) {
    HANDLE file = CreateFileA(a[0].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail("cannot open " + a[0]);
    }
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    CloseHandle(file);

    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
                line.pop_back();
            }
            if (!lines.empty() && !lines.back().empty() && lines.back().back() == '\\') {
                lines.back().pop_back();
                const std::size_t start = line.find_first_not_of(' ');
                lines.back() += start == std::string::npos ? "" : line.substr(start);
                lines.emplace_back();  // keeps the numbering of the lines that follow
            } else {
                lines.push_back(line);
            }
            line.clear();
        } else {
            line += text[i];
        }
    }
    if (lines.empty() ||
        (lines[0] != "REGEDIT4" && lines[0] != "Windows Registry Editor Version 5.00")) {
        throw UsageError(a[0] + ": not a REGEDIT4 file");
    }
    std::string key;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::string& l = lines[n];
        const std::string where = a[0] + " line " + std::to_string(n + 1);
        if (l.empty() || l[0] == ';') {
            continue;
        }
        if (l[0] == '[') {
            if (l.back() != ']') {
                throw UsageError(where + ": a key line without ']'");
            }
            if (l.size() > 1 && l[1] == '-') {
                deleteTree(l.substr(2, l.size() - 3));
                key.clear();
            } else {
                key = l.substr(1, l.size() - 2);
                WritableKey made(key);
            }
        } else if (key.empty()) {
            throw UsageError(where + ": a value outside a key");
        } else {
            importValue(key, l, where);
        }
    }
}

// The service manager, opened with full access as sc.exe opens it; closed with the object.
class ServiceManagerHandle {
  public:
    ServiceManagerHandle() : handle_(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)) {
        if (handle_ == nullptr) {
            fail("cannot open the service manager: " + lastErrorText());
        }
    }
    ~ServiceManagerHandle() { CloseServiceHandle(handle_); }
    ServiceManagerHandle(const ServiceManagerHandle&) = delete;
    ServiceManagerHandle& operator=(const ServiceManagerHandle&) = delete;
    SC_HANDLE get() const { return handle_; }

  private:
    SC_HANDLE handle_;
};

void serviceExists(Driver&, const Args& a) {
    ServiceManagerHandle manager;
    SC_HANDLE service = OpenServiceA(manager.get(), a[0].c_str(), SERVICE_QUERY_STATUS);
    emit(yesNo(service != nullptr));
    if (service != nullptr) {
        CloseServiceHandle(service);
    }
}

// As `sc create NAME binPath= PATH start= demand` does: a service of its own process, started
// on demand.
void serviceCreate(Driver&, const Args& a) {
    ServiceManagerHandle manager;
    SC_HANDLE service =
        CreateServiceA(manager.get(), a[0].c_str(), a[0].c_str(), SERVICE_ALL_ACCESS,
                       SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                       a[1].c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    if (service == nullptr) {
        fail("cannot create the service " + a[0] + ": " + lastErrorText());
    }
    CloseServiceHandle(service);
}

void serviceDelete(Driver&, const Args& a) {
    ServiceManagerHandle manager;
    SC_HANDLE service = OpenServiceA(manager.get(), a[0].c_str(), DELETE);
    if (service == nullptr) {
        return;
    }
    const BOOL deleted = DeleteService(service);
    const DWORD error = GetLastError();
    CloseServiceHandle(service);
    if (!deleted && error != ERROR_SERVICE_MARKED_FOR_DELETE) {
        fail("cannot delete the service " + a[0]);
    }
}

constexpr Command kCommands[] = {
    {"reg-value", "KEY VALUE", "a registry value's data as reg query prints it (fails: missing)",
     regValue},
    {"reg-default", "KEY", "the data of a registry key's unnamed value (fails: missing)",
     regDefault},
    {"reg-exists", "KEY", "1 when the registry key exists", regExists},
    {"reg-set", "KEY VALUE TYPE DATA",
     "set a value as reg add does (TYPE REG_SZ, REG_DWORD or REG_BINARY), making the key", regSet},
    {"reg-delete-key", "KEY", "delete a key with everything below it (none: nothing to do)",
     regDeleteKey},
    {"reg-delete-value", "KEY VALUE", "delete a value (none: nothing to do)", regDeleteValue},
    {"reg-import", "FILE", "import a REGEDIT4 file (a Windows path) as regedit /s does", regImport},
    {"service-exists", "NAME", "1 when the service manager has the service", serviceExists},
    {"service-create", "NAME PATH", "create a service started on demand, as sc create does",
     serviceCreate},
    {"service-delete", "NAME", "delete the service (none: nothing to do)", serviceDelete},
};

}  // namespace

std::span<const Command> prefixCommands() {
    return kCommands;
}

}  // namespace wlandrive
