// The in-memory registry of the unit tests.
#include "platform/fake/FakeRegistry.h"

#include <algorithm>
#include <cstring>

#include "platform/Win32Codes.h"

namespace wlan::platform::fake {

namespace {

// Handles are spaced and offset so that a stray small integer (0, 1, an index) is never
// mistaken for an open key.
constexpr std::uintptr_t kHandleBase = 0x4000;
// Slot index 0 becomes handle 0x4000 and index 3 becomes 0x400C; lookup() reverses this and
// rejects values that fall between two steps.
constexpr std::uintptr_t kHandleStep = 4;
// Up to this many keys can be open at once before the handle tables have to grow.
constexpr std::size_t kInitialSlots = 64;

// Calls `each` with every component of a backslash-separated path. A single trailing
// backslash is tolerated, as the registry does; false for any other empty component.
template <typename Each>
bool forEachComponent(std::string_view path, Each&& each) {
    // Only one backslash is dropped: "A\B\" gives A and B, while "A\B\\" still ends in an empty
    // component and fails.
    if (!path.empty() && path.back() == '\\') {
        path.remove_suffix(1);
    }
    // No components means the root itself, so both "" and a lone backslash succeed without a
    // single call.
    if (path.empty()) {
        return true;
    }
    while (true) {
        std::size_t cut = path.find('\\');
        std::string_view part = path.substr(0, cut);
        if (part.empty()) {
            return false;
        }
        // A callback that returns false ends the walk, and the caller sees the same false as for a
        // malformed path.
        if (!each(part)) {
            return false;
        }
        if (cut == std::string_view::npos) {
            return true;
        }
        path.remove_prefix(cut + 1);
    }
}

// The closing NUL is part of the stored bytes, so "abc" takes four bytes and an empty text one.
std::vector<std::uint8_t> stringBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

bool isStringType(RegValueType type) {
    return type == RegValueType::String || type == RegValueType::ExpandString;
}

// The text of a string value up to its first NUL; the stored bytes need not hold one.
std::string_view textOf(const std::vector<std::uint8_t>& bytes) {
    const char* data = reinterpret_cast<const char*>(bytes.data());
    std::size_t length = 0;
    while (length < bytes.size() && data[length] != '\0') {
        ++length;
    }
    return {data, length};
}

}  // namespace

FakeRegistry::FakeRegistry() {
    slots_.reserve(kInitialSlots);
    freeSlots_.reserve(kInitialSlots);
}

FakeRegistry::~FakeRegistry() = default;

// Walks down from the root one component at a time; null means that a component is missing or the
// path is malformed. An empty path yields the root.
FakeRegistry::Key* FakeRegistry::find(std::string_view path) const {
    const Key* key = &root_;
    bool ok = forEachComponent(path, [&](std::string_view part) {
        auto it = key->subkeys.find(part);
        if (it == key->subkeys.end()) {
            return false;
        }
        key = it->second.get();
        return true;
    });
    return ok ? const_cast<Key*>(key) : nullptr;
}

// Like find(), but adds each missing key on the way. Existing keys keep the spelling they were
// created with. The result of the walk is not checked here, so createKey() validates the path
// beforehand.
FakeRegistry::Key& FakeRegistry::makePath(std::string_view path) {
    Key* key = &root_;
    forEachComponent(path, [&](std::string_view part) {
        auto it = key->subkeys.find(part);
        if (it == key->subkeys.end()) {
            auto child = std::make_unique<Key>();
            // The root's path is empty, so a top-level key gets no leading backslash: "Software"
            // first, then "Software\Wlan" below it. writeString() matches this path against the
            // refused ones.
            child->path =
                key->path.empty() ? std::string(part) : key->path + "\\" + std::string(part);
            it = key->subkeys.emplace(std::string(part), std::move(child)).first;
        }
        key = it->second.get();
        return true;
    });
    return *key;
}

// Takes the most recently freed slot, or adds one at the end. The slot points straight at the key,
// which works because each key has its own heap block that stays put when the maps around it
// change.
long FakeRegistry::allocate(Key& key, bool writable, RegHandle& handle) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Keeps room for every slot in the free list, so that closeKey() can push an index without
        // allocating.
        if (freeSlots_.capacity() < slots_.size()) {
            freeSlots_.reserve(slots_.capacity());
        }
    }
    slots_[index] = Slot{&key, writable, true};
    ++openHandles_;
    handle = RegHandle(kHandleBase + index * kHandleStep);
    return win32code::kSuccess;
}

// Turns a handle back into its slot. A deleted key still sets `slot` and returns kKeyDeleted,
// which lets closeKey() release it; an invalid handle leaves `slot` untouched and is counted.
long FakeRegistry::lookup(RegHandle key, Slot*& slot) {
    const std::uintptr_t handle = key.value();
    // The order matters: the lower bound comes first because the subtraction is unsigned and would
    // wrap, and the range check must precede the indexing.
    if (handle < kHandleBase || (handle - kHandleBase) % kHandleStep != 0 ||
        (handle - kHandleBase) / kHandleStep >= slots_.size() ||
        !slots_[(handle - kHandleBase) / kHandleStep].open) {
        ++invalidHandleUses_;
        return kInvalidHandle;
    }
    slot = &slots_[(handle - kHandleBase) / kHandleStep];
    return slot->key->deleted ? kKeyDeleted : win32code::kSuccess;
}

// Refusals are tested first, so a denied path answers kAccessDenied even when the key does not
// exist. `key` is reset up front and stays empty on every failure.
long FakeRegistry::openKey(const char* path, RegAccess access, RegHandle& key) {
    key = RegHandle();
    std::string_view wanted = path ? path : "";
    if (deniedRead_.contains(wanted) ||
        (access == RegAccess::AllAccess && deniedAll_.contains(wanted))) {
        return win32code::kAccessDenied;
    }
    // find() returns null for a malformed path as well as for a missing key; this separate pass
    // tells kBadPathname from kFileNotFound.
    if (!forEachComponent(wanted, [](std::string_view) { return true; })) {
        return kBadPathname;
    }
    Key* found = find(wanted);
    if (!found) {
        return win32code::kFileNotFound;
    }
    return allocate(*found, access == RegAccess::AllAccess, key);
}

long FakeRegistry::createKey(const char* path, RegHandle& key) {
    key = RegHandle();
    std::string_view wanted = path ? path : "";
    // Must come before makePath(), which creates keys as it walks: for "A\\B" it would have added
    // A before meeting the empty component.
    if (!forEachComponent(wanted, [](std::string_view) { return true; })) {
        return kBadPathname;
    }
    if (failedCreates_.contains(wanted) || deniedRead_.contains(wanted) ||
        deniedAll_.contains(wanted)) {
        return win32code::kAccessDenied;
    }
    // An existing key is simply opened; either way the handle is writable.
    return allocate(makePath(wanted), true, key);
}

void FakeRegistry::closeKey(RegHandle key) {
    Slot* slot = nullptr;
    // Compares with kInvalidHandle only, because a handle whose key was deleted must still be
    // closed and its slot given back.
    if (lookup(key, slot) == kInvalidHandle) {
        return;
    }
    *slot = Slot{};
    // The slot was cleared above, so closing the same handle again counts as an invalid use until
    // the slot is handed out anew.
    freeSlots_.push_back(static_cast<std::uint32_t>((key.value() - kHandleBase) / kHandleStep));
    --openHandles_;
}

long FakeRegistry::enumSubkey(RegHandle key, std::uint32_t index, char* name,
                              std::uint32_t capacity) {
    // Done before any check, so the caller's buffer holds an empty string after a failure.
    if (name && capacity > 0) {
        name[0] = '\0';
    }
    Slot* slot = nullptr;
    if (long error = lookup(key, slot); error != win32code::kSuccess) {
        return error;
    }
    const auto& subkeys = slot->key->subkeys;
    if (index >= subkeys.size()) {
        return win32code::kNoMoreItems;
    }
    // The index is a position in the sorted map, so adding or deleting a subkey between two calls
    // can shift the ones that follow.
    auto it = subkeys.begin();
    std::advance(it, index);
    const std::string& subkey = it->first;
    // `capacity` includes the NUL: a four-letter name needs 5, and with 4 the answer is kMoreData
    // with nothing copied.
    if (!name || subkey.size() + 1 > capacity) {
        return win32code::kMoreData;
    }
    std::memcpy(name, subkey.data(), subkey.size());
    name[subkey.size()] = '\0';
    return win32code::kSuccess;
}

long FakeRegistry::findValue(RegHandle key, const char* name, const Value*& value) {
    Slot* slot = nullptr;
    if (long error = lookup(key, slot); error != win32code::kSuccess) {
        return error;
    }
    // A null name means the same as "", the key's unnamed value.
    auto it = slot->key->values.find(std::string_view(name ? name : ""));
    if (it == slot->key->values.end()) {
        return win32code::kFileNotFound;
    }
    value = &it->second;
    return win32code::kSuccess;
}

long FakeRegistry::valueInfo(RegHandle key, const char* name, RegValueType& type,
                             std::uint32_t& size) {
    const Value* found = nullptr;
    if (long error = findValue(key, name, found); error != win32code::kSuccess) {
        return error;
    }
    type = found->type;
    // Counts the stored bytes, so a text put in by setString() or writeString() includes its NUL:
    // "abc" reports 4.
    size = static_cast<std::uint32_t>(found->bytes.size());
    return win32code::kSuccess;
}

long FakeRegistry::readString(RegHandle key, const char* name, std::string& value) {
    const Value* found = nullptr;
    if (long error = findValue(key, name, found); error != win32code::kSuccess) {
        return error;
    }
    if (!isStringType(found->type)) {
        return win32code::kInvalidParameter;
    }
    std::string_view text = textOf(found->bytes);
    // Assigning into the caller's string reuses its buffer when that is large enough, which keeps
    // repeated reads free of allocations.
    value.assign(text.data(), text.size());
    return win32code::kSuccess;
}

long FakeRegistry::readDword(RegHandle key, const char* name, std::uint32_t& value) {
    const Value* found = nullptr;
    if (long error = findValue(key, name, found); error != win32code::kSuccess) {
        return error;
    }
    const auto& bytes = found->bytes;
    // setValue() can store any number of bytes under the Dword type, so the size is checked before
    // the four are indexed.
    if (found->type != RegValueType::Dword || bytes.size() != 4) {
        return win32code::kInvalidParameter;
    }
    // The lowest byte comes first: 02 01 00 00 reads as 258.
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return win32code::kSuccess;
}

long FakeRegistry::writeString(RegHandle key, const char* name, const char* value) {
    Slot* slot = nullptr;
    if (long error = lookup(key, slot); error != win32code::kSuccess) {
        return error;
    }
    // Looks at the key's own path rather than the one used to open it, so failWrites() also
    // affects handles that are already open.
    if (!slot->writable || failedWrites_.contains(std::string_view(slot->key->path))) {
        return win32code::kAccessDenied;
    }
    std::string_view valueName = name ? name : "";
    auto bytes = stringBytes(value ? value : "");
    auto& values = slot->key->values;
    if (auto it = values.find(valueName); it != values.end()) {
        // Replaces the type along with the bytes: a number or expandable string becomes a plain
        // String.
        it->second = Value{RegValueType::String, std::move(bytes)};
    } else {
        values.emplace(std::string(valueName), Value{RegValueType::String, std::move(bytes)});
    }
    // Logged after the store, so refused writes leave no entry.
    writeLog_.push_back(std::string(valueName) + "=" + (value ? value : ""));
    return win32code::kSuccess;
}

void FakeRegistry::createKeyPath(std::string_view path) {
    makePath(path);
}

// Backs all the typed setters. It goes straight to the key, so set-up ignores injected refusals
// and does not appear in the write log.
void FakeRegistry::putValue(std::string_view path, std::string_view name, RegValueType type,
                            std::span<const std::uint8_t> bytes) {
    auto& values = makePath(path).values;
    Value stored{type, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    if (auto it = values.find(name); it != values.end()) {
        it->second = std::move(stored);
    } else {
        values.emplace(std::string(name), std::move(stored));
    }
}

void FakeRegistry::setString(std::string_view path, std::string_view name, std::string_view text) {
    putValue(path, name, RegValueType::String, stringBytes(text));
}

void FakeRegistry::setExpandString(std::string_view path, std::string_view name,
                                   std::string_view text) {
    putValue(path, name, RegValueType::ExpandString, stringBytes(text));
}

void FakeRegistry::setDword(std::string_view path, std::string_view name, std::uint32_t number) {
    // Lowest byte first, the order readDword() expects: 258 is stored as 02 01 00 00.
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
        static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
    putValue(path, name, RegValueType::Dword, bytes);
}

void FakeRegistry::setBinary(std::string_view path, std::string_view name,
                             std::span<const std::uint8_t> bytes) {
    putValue(path, name, RegValueType::Binary, bytes);
}

void FakeRegistry::setValue(std::string_view path, std::string_view name, RegValueType type,
                            std::span<const std::uint8_t> bytes) {
    putValue(path, name, type, bytes);
}

// Marks the whole subtree, since a handle may be open on a key far below the deleted one.
void FakeRegistry::markDeleted(Key& key) {
    key.deleted = true;
    for (auto& [name, child] : key.subkeys) {
        markDeleted(*child);
    }
}

void FakeRegistry::deleteKey(std::string_view path) {
    std::size_t cut = path.rfind('\\');
    std::string_view parentPath = cut == std::string_view::npos ? "" : path.substr(0, cut);
    std::string_view leaf = cut == std::string_view::npos ? path : path.substr(cut + 1);
    Key* parent = find(parentPath);
    // An empty path leaves an empty leaf, so the root cannot be deleted.
    if (!parent || leaf.empty()) {
        return;
    }
    auto it = parent->subkeys.find(leaf);
    if (it == parent->subkeys.end()) {
        return;
    }
    markDeleted(*it->second);
    // The key moves here before its map entry is erased; otherwise erasing would destroy it and
    // leave open slots pointing at freed memory. Creating the path again makes a new key, and the
    // old handles keep failing.
    graveyard_.push_back(std::move(it->second));
    parent->subkeys.erase(it);
}

bool FakeRegistry::hasKey(std::string_view path) const {
    return find(path) != nullptr;
}

bool FakeRegistry::hasValue(std::string_view path, std::string_view name) const {
    const Key* key = find(path);
    return key && key->values.contains(name);
}

std::optional<FakeRegistry::Value> FakeRegistry::value(std::string_view path,
                                                       std::string_view name) const {
    const Key* key = find(path);
    if (!key) {
        return std::nullopt;
    }
    auto it = key->values.find(name);
    if (it == key->values.end()) {
        return std::nullopt;
    }
    // Returns a copy, which later writes or deletions do not change.
    return it->second;
}

std::optional<std::string> FakeRegistry::stringValue(std::string_view path,
                                                     std::string_view name) const {
    auto stored = value(path, name);
    if (!stored || !isStringType(stored->type)) {
        return std::nullopt;
    }
    return std::string(textOf(stored->bytes));
}

std::vector<std::string> FakeRegistry::subkeyNames(std::string_view path) const {
    std::vector<std::string> names;
    if (const Key* key = find(path)) {
        for (const auto& [name, child] : key->subkeys) {
            names.push_back(name);
        }
    }
    return names;
}

// Adds the direct subkeys to the counts below each: a root holding A, with A\B and A\C, gives 1 +
// 2 = 3.
std::size_t FakeRegistry::countKeys(const Key& key) {
    std::size_t count = key.subkeys.size();
    for (const auto& [name, child] : key.subkeys) {
        count += countKeys(*child);
    }
    return count;
}

std::size_t FakeRegistry::keyCount() const {
    return countKeys(root_);
}

void FakeRegistry::denyAccess(std::string_view path, RegAccess access) {
    (access == RegAccess::Read ? deniedRead_ : deniedAll_).emplace(path);
}

void FakeRegistry::failWrites(std::string_view path) {
    failedWrites_.emplace(path);
}

// Tested only against the full path given to createKey(), so creating a key below this one can
// still add it as a missing parent.
void FakeRegistry::failCreate(std::string_view path) {
    failedCreates_.emplace(path);
}

}  // namespace wlan::platform::fake
