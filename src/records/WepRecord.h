#pragma once
// The vendor WEP record of the adapter's miniport (57 bytes, packed, little-endian), and the
// rules for the key entries a user may type.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Wipe.h"

namespace wlan {

inline constexpr std::size_t kWepRecordSize = 57;
using WepRecord = std::array<std::uint8_t, kWepRecordSize>;

namespace wep_record {
inline constexpr std::size_t kKeyIndex = 0;            // key in use, 0..3
inline constexpr std::size_t kWepMode = 1;             // 0 mandatory, 1 optional
inline constexpr std::size_t kAuthenticationType = 2;  // 16-bit: 0 open system, 1 shared key
inline constexpr std::size_t kEncryptionLevel = 4;     // 0 off, 1 64-bit, 2 128-bit
inline constexpr std::size_t kKeySlots = 5;  // four slots of 13 bytes, each holding the same key
inline constexpr std::size_t kKeySlotSize = 13;
inline constexpr std::size_t kKeySlotCount = 4;
}  // namespace wep_record

// Encryption levels as the record and the Encryption list number them.
inline constexpr int kWepLevelOff = 0;
inline constexpr int kWepLevel64 = 1;
inline constexpr int kWepLevel128 = 2;
// Key bytes per level: a 40-bit or a 104-bit secret.
inline constexpr std::size_t kWepKeyBytes64 = 5;
inline constexpr std::size_t kWepKeyBytes128 = 13;

// One key entry as the Encryption page keeps it: up to 31 single-byte characters in a buffer
// of its own, so that a key is never moved around the heap when a text grows.
class KeyText {
  public:
    static constexpr std::size_t kCapacity = 31;

    KeyText() = default;
    KeyText(const KeyText&) = default;
    KeyText& operator=(const KeyText&) = default;
    ~KeyText() { clear(); }

    // Takes `text` when it fits; otherwise returns false and keeps what it held.
    bool assign(std::string_view text);
    std::string_view view() const { return {chars_.data(), size_}; }
    std::size_t size() const { return size_; }
    // Forgets the text and overwrites its characters.
    void clear();
    bool operator==(const KeyText& other) const { return view() == other.view(); }

  private:
    std::array<char, kCapacity + 1> chars_{};
    std::size_t size_ = 0;
};

// The key-press rule of the key edits: ASCII letters and digits (either case, kept as typed)
// and backspace pass; every other character is dropped. A pasted text does not pass through
// it, so Modify checks the whole entry again.
bool passesKeyFilter(char key);

// A 64-bit key entry is "0x" or "0X" and 10 hex digits, or 5 ASCII letters and digits; a
// 128-bit one is "0x" and 26 hex digits, or 13 letters and digits. An accepted entry is
// replaced by its converted form, 10 or 26 upper-case hex digits (a character entry becomes
// its characters' codes); a refused one is left exactly as it was. A bare run of hex digits
// without "0x" is refused: its length matches no form.
bool NormalizeKey64(KeyText& text);
bool NormalizeKey128(KeyText& text);

// A key the driver key holds, taken again at a level: its converted form for that level (10 or
// 26 hex digits, raised to upper case) or, as the store also keeps what a Modify with
// encryption off found in the slot, an entry form the level accepts, converted. Anything else
// is refused and left as it was: a 64-bit key is no 128-bit one.
bool NormalizeStoredKey(KeyText& text, int level);

// Reads `count` bytes from the hex digits of `text`, two per byte, first pair first. False,
// with `out` left alone, when `out` or `text` is too short or a digit is not hexadecimal.
bool HexToKeyBytes(std::span<std::uint8_t> out, std::string_view text, std::size_t count);

// The stored form of a key at `level`: 10 or 26 upper-case hex digits with encryption on; any
// text a slot holds with it off.
bool keyFitsLevel(std::string_view key, std::int64_t level);

}  // namespace wlan
