#pragma once
// The name order of the fakes: as Windows sorts registry keys and service names.
#include <cstddef>
#include <string_view>

namespace wlan::platform::fake {

// Orders names as Windows compares registry keys, file names and service names:
// case-insensitively, on upper-cased ASCII (so '_' sorts after the letters, as in a
// RegEnumKeyExA listing). Transparent, so lookups by string_view allocate nothing.
struct WindowsNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char ca = upper(a[i]);
            unsigned char cb = upper(b[i]);
            if (ca != cb) {
                return ca < cb;
            }
        }
        return a.size() < b.size();
    }

  private:
    static unsigned char upper(char c) {
        auto u = static_cast<unsigned char>(c);
        return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
    }
};

}  // namespace wlan::platform::fake
