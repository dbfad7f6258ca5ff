// The automatic connection's two decisions: when to look (the planner's clock of the link and of
// the user's own applies) and which ticked profile and access point to connect to.
#include "core/Roaming.h"

namespace wlan {

std::optional<RoamingChoice> chooseRoamingTarget(std::span<const RoamingProfile> profiles,
                                                 std::span<const RoamingAp> heard) {
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        const RoamingProfile& profile = profiles[p];
        if (!profile.automatic || !profile.keyUsable || profile.ssid.empty()) {
            continue;
        }
        std::optional<RoamingChoice> best;
        for (std::size_t a = 0; a < heard.size(); ++a) {
            // SSIDs are compared byte for byte, as the adapter matches them.
            if (heard[a].ssid == profile.ssid &&
                (!best || heard[a].signal > heard[best->ap].signal)) {
                best = RoamingChoice{p, a};
            }
        }
        if (best) {
            return best;
        }
    }
    return std::nullopt;
}

bool RoamingPlanner::shouldTry(const RoamingFacts& facts, std::uint64_t nowMs) {
    const bool down = facts.adapterReady && facts.infrastructure && !facts.connected;
    if (!down) {
        down_ = false;
        return false;
    }
    if (!down_) {
        down_ = true;
        downSinceMs_ = nowMs;
    }
    if (facts.browserScanning || nowMs - downSinceMs_ < kNoLinkMs) {
        return false;
    }
    if (userActed_ && nowMs - userAtMs_ < kUserHoldOffMs) {
        return false;
    }
    return !triedOnce_ || nowMs - triedAtMs_ >= kRetryMs;
}

}  // namespace wlan
