// The access points a profile knows: the bounded list and its stored text.
#include "settings/ProfileAccessPoints.h"

#include <algorithm>

#include "records/HexEscape.h"

namespace wlan {
namespace {

// Keeps a bounded list of distinct BSSIDs in the order they came and turns it into text and back.
// The held addresses fill the first count_ slots of a fixed array, and removals shift later ones
// down so that no gap appears. Stored text is read word by word into a separate list, which
// replaces the caller's only once the whole text has passed.
constexpr std::size_t kAddressLength = 3 * kMacAddressSize - 1;

// "02-00-00-00-00-01" (either case) into its bytes.
bool parseAddress(std::string_view text, Bssid& bssid) {
    if (text.size() != kAddressLength) {
        return false;
    }
    for (std::size_t byte = 0; byte < kMacAddressSize; ++byte) {
        const std::size_t at = byte * 3;
        if (byte > 0 && text[at - 1] != '-') {
            return false;
        }
        const int high = hexDigitValue(text[at]);
        const int low = hexDigitValue(text[at + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bssid[byte] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

}  // namespace

bool AccessPointList::contains(const Bssid& bssid) const {
    const std::span<const Bssid> held = items();
    return std::find(held.begin(), held.end(), bssid) != held.end();
}

void AccessPointList::add(const Bssid& bssid) {
    if (contains(bssid)) {
        return;
    }
    if (count_ == items_.size()) {
        // With 8 held, slots 1 to 7 move to 0 to 6, count_ drops to 7 and the new address lands in
        // slot 7.
        std::copy(items_.begin() + 1, items_.end(), items_.begin());
        --count_;
    }
    items_[count_++] = bssid;
}

bool AccessPointList::remove(const Bssid& bssid) {
    const auto end = items_.begin() + static_cast<std::ptrdiff_t>(count_);
    const auto at = std::find(items_.begin(), end, bssid);
    if (at == end) {
        return false;
    }
    std::copy(at + 1, end, at);
    // The vacated slot goes back to zeros because operator== compares the whole array, unused
    // slots included; a leftover address would make equal lists differ.
    items_[--count_] = Bssid{};
    return true;
}

std::string AccessPointList::text() const {
    std::string out;
    for (const Bssid& bssid : items()) {
        if (!out.empty()) {
            out += ' ';
        }
        out += formatAddress(bssid).view();
    }
    return out;
}

bool AccessPointList::parse(std::string_view text, AccessPointList& list) {
    list = AccessPointList{};
    if (text.empty()) {
        return true;
    }
    AccessPointList read;
    for (std::size_t at = 0;;) {
        const std::size_t space = text.find(' ', at);
        // A leading, doubled or trailing space gives an empty word here, which parseAddress
        // refuses by its length.
        const std::string_view word =
            text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
        Bssid bssid{};
        if (!parseAddress(word, bssid)) {
            return false;
        }
        // A repeated address counts once.
        if (!read.contains(bssid)) {
            // Unlike add(), a ninth distinct address fails the whole text instead of pushing out
            // the first.
            if (read.count_ == read.items_.size()) {
                return false;
            }
            read.items_[read.count_++] = bssid;
        }
        if (space == std::string_view::npos) {
            break;
        }
        at = space + 1;
    }
    list = read;
    return true;
}

}  // namespace wlan
