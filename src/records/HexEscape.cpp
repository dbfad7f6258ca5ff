// The program's one \xHH escape of text.
#include "records/HexEscape.h"

#include <cstddef>

namespace wlan {

void writeHexEscaped(std::string_view text, Backslashes backslashes, EscapedPieces put, void* out) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool doubled = c == '\\' && backslashes == Backslashes::Doubled;
        if (!doubled && !isControlByte(c)) {
            continue;
        }
        put(out, text.substr(plain, i - plain));
        plain = i + 1;
        if (doubled) {
            put(out, "\\\\");
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        const char escape[] = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
        put(out, std::string_view(escape, sizeof escape));
    }
    put(out, text.substr(plain));
}

}  // namespace wlan
