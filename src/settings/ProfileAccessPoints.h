#pragma once
// The access points a profile knows: those it was saved or joined with, and those the user
// refused for it. Each list is kept with the profile as one text value, the BSSIDs as the
// program shows them ("02-00-00-00-00-01"), separated by single spaces. A list holds at most
// kMaxProfileAccessPoints; a new one beyond that takes the place of the oldest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "records/AddressText.h"

namespace wlan {

using Bssid = std::array<std::uint8_t, kMacAddressSize>;

inline constexpr std::size_t kMaxProfileAccessPoints = 8;

class AccessPointList {
  public:
    bool contains(const Bssid& bssid) const;
    // Adds `bssid` last unless it is there; a full list forgets its first (the oldest).
    void add(const Bssid& bssid);
    // Takes `bssid` out; false when it was not there.
    bool remove(const Bssid& bssid);
    std::span<const Bssid> items() const { return {items_.data(), count_}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The stored text: the BSSIDs in their order, separated by one space ("" for none).
    std::string text() const;
    // The list that `text` holds: true when the text is such a list (empty for ""), false and
    // the list left empty when it is not (a wrong address, a separator out of place, more than
    // kMaxProfileAccessPoints).
    static bool parse(std::string_view text, AccessPointList& list);

    friend bool operator==(const AccessPointList& a, const AccessPointList& b) {
        return a.count_ == b.count_ && a.items_ == b.items_;
    }

  private:
    std::array<Bssid, kMaxProfileAccessPoints> items_{};
    std::size_t count_ = 0;
};

}  // namespace wlan
