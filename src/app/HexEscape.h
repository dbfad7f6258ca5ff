#pragma once
// The program's one way of writing a byte as text, \xHH, and the one table of hexadecimal
// digits. Text from outside (an SSID may hold any byte) is written with its control bytes as
// \xHH wherever one would do harm: the profile files and the /status file (a line end would end
// the value), the clipboard's tab-separated rows (a tab or line end would split a row), and the
// tray's balloons and tip (a line feed would give a second line the network chose).
#include <cstddef>
#include <string_view>

namespace wlan {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The bytes below 0x20 (NUL, tab, CR and LF among them) and DEL.
constexpr bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// What a backslash of the text becomes. Where the text is read back (profile files, the /status
// file) a backslash is doubled, so that an SSID holding the four characters "\x41" does not read
// back as "A"; where it is only looked at (clipboard, balloons, tips) it stays as it is.
enum class Backslashes { AsTheyAre, Doubled };

// Appends `text` to `out` (a std::string, or a FixedText: anything with append(string_view)),
// every control byte as the four characters \xHH in upper-case hex, every other byte as it is.
template <class Out>
void appendHexEscaped(Out& out, std::string_view text, Backslashes backslashes) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool doubled = c == '\\' && backslashes == Backslashes::Doubled;
        if (!doubled && !isControlByte(c)) {
            continue;
        }
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        if (doubled) {
            out.append(std::string_view("\\\\"));
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        const char escape[] = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
        out.append(std::string_view(escape, sizeof escape));
    }
    out.append(text.substr(plain));
}

}  // namespace wlan
