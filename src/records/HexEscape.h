#pragma once
// The program's one way of writing a byte as text, \xHH, and the one table of hexadecimal
// digits. Text from outside (an SSID may hold any byte) is written with its control bytes as
// \xHH wherever one would do harm: the profile files and the /status file (a line end would end
// the value), the clipboard's tab-separated rows (a tab or line end would split a row), and the
// tray's balloons and tip (a line feed would give a second line the network chose).
#include <string_view>

namespace wlan {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value of one hexadecimal digit (either case), or -1.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The bytes below 0x20 (NUL, tab, CR and LF among them) and DEL.
constexpr bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// What a backslash of the text becomes. Where the text is read back (profile files, the /status
// file) a backslash is doubled, so that an SSID holding the four characters "\x41" does not read
// back as "A"; where it is only looked at (clipboard, balloons, tips) it stays as it is.
enum class Backslashes { AsTheyAre, Doubled };

// Hands `text` to `put` piece by piece, every control byte as the four characters \xHH in
// upper-case hex, every other byte as it is. One routine for every kind of output.
using EscapedPieces = void (*)(void* out, std::string_view piece);
void writeHexEscaped(std::string_view text, Backslashes backslashes, EscapedPieces put, void* out);

// Appends `text` to `out` (a std::string, or a FixedText: anything with append(string_view)),
// escaped as writeHexEscaped does.
template <class Out>
void appendHexEscaped(Out& out, std::string_view text, Backslashes backslashes) {
    writeHexEscaped(
        text, backslashes,
        [](void* to, std::string_view piece) { static_cast<Out*>(to)->append(piece); }, &out);
}

}  // namespace wlan
