#pragma once
// The name order of the fakes: as Windows sorts registry keys and service names.
#include <cstddef>
#include <string_view>

namespace wlan::platform::fake {

// A character of Windows-1252 in upper case, as the registry folds a key name: the ASCII
// letters, the accented letters of Latin-1 (but for the multiplication and division signs and
// the German sharp s, which have no capital there), and the pairs
// Š/š, Œ/œ, Ž/ž and Ÿ/ÿ.
inline unsigned char upperWindows1252(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) {
        return static_cast<unsigned char>(u - 0x20);
    }
    switch (u) {
        case 0x9A:
        case 0x9C:
        case 0x9E:
            return static_cast<unsigned char>(u - 0x10);
        case 0xFF:
            return 0x9F;
        default:
            return u;
    }
}

// Orders names as Windows compares registry keys, file names and service names:
// case-insensitively, on upper-cased Windows-1252 (so '_' sorts after the letters, as in a
// RegEnumKeyExA listing). Transparent, so lookups by string_view allocate nothing.
struct WindowsNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }

    static int compare(std::string_view a, std::string_view b) {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char ca = upperWindows1252(a[i]);
            const unsigned char cb = upperWindows1252(b[i]);
            if (ca != cb) {
                return ca < cb ? -1 : 1;
            }
        }
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
};

}  // namespace wlan::platform::fake
