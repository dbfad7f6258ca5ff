// The automatic connection's two decisions: when to look (the planner's clock of the link and of
// the user's own applies) and which ticked profile and access point to connect to.
#include "core/Roaming.h"

#include <algorithm>

namespace wlan {

// Doubles the first wait once for each failure after the first. The loop also stops at the cap, so
// a large count cannot overflow: six failures give 30, 60, 120, 240, 480, 960 s, cut to 900 s.
std::uint64_t RoamingBackOff::waitAfterFailures(std::uint32_t failures) {
    if (failures == 0) {
        return 0;
    }
    std::uint64_t wait = kFirstWaitMs;
    for (std::uint32_t n = 1; n < failures && wait < kLongestWaitMs; ++n) {
        wait *= 2;
    }
    return wait < kLongestWaitMs ? wait : kLongestWaitMs;
}

std::size_t RoamingBackOff::find(std::string_view profile,
                                 const std::array<std::uint8_t, 6>& bssid) const {
    // The whole table is searched, since connected() can free a place in the middle.
    for (std::size_t place = 0; place < kPairs; ++place) {
        const Pair& pair = pairs_[place];
        if (pair.used && pair.bssid == bssid &&
            std::string_view(pair.name.data(), pair.nameLength) == profile) {
            return place;
        }
    }
    return kPairs;
}

bool RoamingBackOff::blocked(std::string_view profile, const std::array<std::uint8_t, 6>& bssid,
                             std::uint64_t nowMs) const {
    const std::size_t place = find(profile, bssid);
    // The wait ends at untilMs itself, but the pair keeps its count, so the next failure waits
    // longer still.
    return place < kPairs && nowMs < pairs_[place].untilMs;
}

std::uint32_t RoamingBackOff::failures(std::string_view profile,
                                       const std::array<std::uint8_t, 6>& bssid) const {
    const std::size_t place = find(profile, bssid);
    return place < kPairs ? pairs_[place].failures : 0;
}

void RoamingBackOff::failed(std::string_view profile, const std::array<std::uint8_t, 6>& bssid,
                            std::uint64_t nowMs) {
    const std::size_t place = find(profile, bssid);
    Pair* pair = place < kPairs ? &pairs_[place] : nullptr;
    if (pair == nullptr) {
        // A free place, or the one used longest ago.
        pair = &pairs_[0];
        // Age goes by the last failure. A pair that loses its place loses its count too, and
        // starts again at 30 s if it fails later.
        for (Pair& candidate : pairs_) {
            if (!candidate.used) {
                pair = &candidate;
                break;
            }
            if (candidate.lastMs < pair->lastMs) {
                pair = &candidate;
            }
        }
        *pair = Pair{};
        pair->used = true;
        pair->nameLength = std::min(profile.size(), pair->name.size());
        std::copy_n(profile.data(), pair->nameLength, pair->name.begin());
        pair->bssid = bssid;
    }
    // The wait is at its longest from the sixth failure on; the limit only keeps the counter from
    // wrapping to 0, which would mean no wait.
    if (pair->failures < 64) {
        ++pair->failures;
    }
    pair->lastMs = nowMs;
    pair->untilMs = nowMs + waitAfterFailures(pair->failures);
}

void RoamingBackOff::connected(std::string_view profile, const std::array<std::uint8_t, 6>& bssid) {
    const std::size_t place = find(profile, bssid);
    if (place < kPairs) {
        pairs_[place] = Pair{};
    }
}

// The profiles' order outranks both signal and familiarity: a new access point for the first
// profile is returned before a known, stronger one for the second. The result holds indexes, good
// only for the same two lists.
std::optional<RoamingChoice> chooseRoamingTarget(std::span<const RoamingProfile> profiles,
                                                 std::span<const RoamingAp> heard,
                                                 const RoamingBackOff* backOff, std::uint64_t nowMs,
                                                 bool mayAsk) {
    const auto holds = [](const AccessPointList* list, const Bssid& bssid) {
        return list != nullptr && list->contains(bssid);
    };
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        const RoamingProfile& profile = profiles[p];
        if (!roamingCandidate(profile)) {
            continue;
        }
        // Kept apart so that a weak known access point still beats a strong new one.
        std::optional<RoamingChoice> known;
        std::optional<RoamingChoice> fresh;
        for (std::size_t a = 0; a < heard.size(); ++a) {
            // SSIDs are compared byte for byte, as the adapter matches them. An access point
            // whose privacy differs from the profile's encryption cannot link with it.
            if (heard[a].ssid != profile.ssid || heard[a].privacy != profile.encrypts ||
                (backOff != nullptr && backOff->blocked(profile.name, heard[a].bssid, nowMs))) {
                continue;
            }
            std::optional<RoamingChoice>* best = &known;
            if (!holds(profile.known, heard[a].bssid)) {
                // A twin of the profile's network, or one the user said no to: never without
                // the user's yes.
                if (profile.pinned || !mayAsk || holds(profile.refused, heard[a].bssid)) {
                    continue;
                }
                best = &fresh;
            }
            // Only a stronger signal replaces the best so far: with 40, 70, 70 the second is kept.
            if (!*best || heard[a].signal > heard[(*best)->ap].signal) {
                *best = RoamingChoice{p, a, best == &fresh};
            }
        }
        if (known) {
            return known;
        }
        if (fresh) {
            return fresh;
        }
    }
    return std::nullopt;
}

bool RoamingPlanner::shouldTry(const RoamingFacts& facts, std::uint64_t nowMs) {
    const bool down = facts.adapterReady && facts.infrastructure && !facts.connected;
    if (!down) {
        // Any tick that is not down, ad hoc mode or no adapter included, makes the kNoLinkMs count
        // start afresh.
        down_ = false;
        return false;
    }
    if (!down_) {
        down_ = true;
        downSinceMs_ = nowMs;
    }
    // A scan or unsaved edits delay the try without restarting the count: down since 1,000 ms with
    // a scan until 20,000, the link has already been down long enough when the scan ends.
    if (facts.browserScanning || facts.editsPending || nowMs - downSinceMs_ < kNoLinkMs) {
        return false;
    }
    // Without the flag, the initial time of 0 would count as a user action at the clock's start.
    if (userActed_ && nowMs - userAtMs_ < kUserHoldOffMs) {
        return false;
    }
    // Nothing is recorded here, so until tried() is called the following ticks may answer true
    // again. The link coming back does not clear the last try: tried at 50,000 ms and down anew at
    // 55,000, the next is at 80,000, not 65,000.
    return !triedOnce_ || nowMs - triedAtMs_ >= kRetryMs;
}

}  // namespace wlan
