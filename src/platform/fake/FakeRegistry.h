#pragma once
// An in-memory registry for the unit tests, with the error codes and handle checks of the real one.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "platform/fake/WindowsNameLess.h"

namespace wlan::platform::fake {

// An in-memory registry below HKEY_LOCAL_MACHINE that behaves like the Win32 one where the
// program can tell: names compare case-insensitively, subkeys enumerate in sorted order,
// a key opened for reading refuses writes, and handles must be closed. Opening, closing,
// enumerating and reading into a large enough string allocate nothing once the handle table
// has warmed up, so a benchmark can count the allocations of the program's own code.
class FakeRegistry : public Registry {
  public:
    struct Value {
        RegValueType type = RegValueType::Binary;
        std::vector<std::uint8_t> bytes;
    };

    // Returned for a handle whose key was deleted by a test while it was open
    // (ERROR_KEY_DELETED) and for a handle that is not open (ERROR_INVALID_HANDLE).
    static constexpr long kKeyDeleted = 1018;
    static constexpr long kInvalidHandle = 6;
    // ERROR_BAD_PATHNAME: the registry's answer to a path that starts with a backslash.
    // Doubled backslashes get it here too, so that a path built wrongly shows in the tests.
    static constexpr long kBadPathname = 161;

    FakeRegistry();
    ~FakeRegistry() override;
    FakeRegistry(const FakeRegistry&) = delete;
    FakeRegistry& operator=(const FakeRegistry&) = delete;

    long openKey(const char* path, RegAccess access, RegHandle& key) override;
    long createKey(const char* path, RegHandle& key) override;
    void closeKey(RegHandle key) override;
    long enumSubkey(RegHandle key, std::uint32_t index, char* name,
                    std::uint32_t capacity) override;
    long valueInfo(RegHandle key, const char* name, RegValueType& type,
                   std::uint32_t& size) override;
    long readString(RegHandle key, const char* name, std::string& value) override;
    long readDword(RegHandle key, const char* name, std::uint32_t& value) override;
    long writeString(RegHandle key, const char* name, const char* value) override;

    // Test set-up. Paths are relative to HKEY_LOCAL_MACHINE ("" is HKLM itself); missing keys
    // on the way are created. Strings are stored with their NUL, as RegSetValueExA stores them.
    void createKeyPath(std::string_view path);
    void setString(std::string_view path, std::string_view name, std::string_view text);
    void setExpandString(std::string_view path, std::string_view name, std::string_view text);
    void setDword(std::string_view path, std::string_view name, std::uint32_t number);
    void setBinary(std::string_view path, std::string_view name,
                   std::span<const std::uint8_t> bytes);
    void setValue(std::string_view path, std::string_view name, RegValueType type,
                  std::span<const std::uint8_t> bytes);
    // Removes a key with everything below it. Handles still open on it stay valid but every
    // call through them fails with kKeyDeleted, as on Windows.
    void deleteKey(std::string_view path);

    // Inspection.
    bool hasKey(std::string_view path) const;
    bool hasValue(std::string_view path, std::string_view name) const;
    std::optional<Value> value(std::string_view path, std::string_view name) const;
    // A REG_SZ or REG_EXPAND_SZ value's text up to its first NUL; nullopt for other types.
    std::optional<std::string> stringValue(std::string_view path, std::string_view name) const;
    // The names of a key's subkeys in enumeration order (empty when the key is missing).
    std::vector<std::string> subkeyNames(std::string_view path) const;
    // Keys below HKLM, HKLM itself not counted.
    std::size_t keyCount() const;
    std::size_t openHandleCount() const { return openHandles_; }
    // Every string write that landed, "name=text", in order, until cleared.
    const std::vector<std::string>& writeLog() const { return writeLog_; }
    void clearWriteLog() { writeLog_.clear(); }
    // Calls made with a handle that was never handed out or was already closed.
    std::size_t invalidHandleUses() const { return invalidHandleUses_; }

    // Fault injection, by key path (case-insensitive, it need not exist yet).
    // Opening with `access` is refused with kAccessDenied; refusing Read refuses AllAccess too,
    // since full access includes reading. createKey of a key refused full access is refused.
    void denyAccess(std::string_view path, RegAccess access);
    // writeString into this key is refused with kAccessDenied (and writes nothing).
    void failWrites(std::string_view path);
    // createKey of exactly this path is refused with kAccessDenied (and creates nothing,
    // not even missing parents).
    void failCreate(std::string_view path);

  private:
    struct Key {
        std::string path;  // full path below HKLM, as first created
        std::map<std::string, std::unique_ptr<Key>, WindowsNameLess> subkeys;
        std::map<std::string, Value, WindowsNameLess> values;
        bool deleted = false;
    };
    struct Slot {
        Key* key = nullptr;
        bool writable = false;
        bool open = false;
    };
    using PathSet = std::set<std::string, WindowsNameLess>;

    Key* find(std::string_view path) const;
    Key& makePath(std::string_view path);
    long lookup(RegHandle handle, Slot*& slot);
    // The named value of an open key; kFileNotFound when it does not exist.
    long findValue(RegHandle key, const char* name, const Value*& value);
    long allocate(Key& key, bool writable, RegHandle& handle);
    void putValue(std::string_view path, std::string_view name, RegValueType type,
                  std::span<const std::uint8_t> bytes);
    static void markDeleted(Key& key);
    static std::size_t countKeys(const Key& key);

    Key root_;
    std::vector<std::string> writeLog_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<Key>> graveyard_;  // deleted keys that handles may still name
    std::size_t openHandles_ = 0;
    std::size_t invalidHandleUses_ = 0;
    PathSet deniedRead_;
    PathSet deniedAll_;
    PathSet failedWrites_;
    PathSet failedCreates_;
};

}  // namespace wlan::platform::fake
