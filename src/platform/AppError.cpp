// The framework layer's exceptions: their texts kept in a buffer of their own.
#include "platform/AppError.h"

#include <algorithm>
#include <cstring>

namespace wlan {

BoundedError::BoundedError(std::string_view text) noexcept : BoundedError() {
    append(text);
}

void BoundedError::append(std::string_view more) noexcept {
    const std::size_t count = std::min(more.size(), kCapacity - 1 - length_);
    std::memcpy(text_ + length_, more.data(), count);
    length_ += count;
    text_[length_] = '\0';
}

}  // namespace wlan
