#pragma once
// Automatic connection to preferred profiles. While the adapter is in infrastructure mode and has
// had no connection for kNoLinkMs, the program scans (in the adapter's flavour) and applies the
// first profile, in the user's order, that is ticked for automatic connection, whose SSID was
// heard and whose key is usable; of several access points carrying that SSID, the strongest.
// After a try it waits kRetryMs before the next. It never acts within kUserHoldOffMs of the
// user's own Change, Modify or Apply, never while the AP Browser scans, and never in ad hoc
// mode. Plain state on a clock the caller gives (milliseconds, monotonic).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace wlan {

// One tick's facts.
struct RoamingFacts {
    bool adapterReady = false;
    bool infrastructure = false;
    bool connected = false;
    bool browserScanning = false;  // the user's scan on the AP Browser
};

// A stored profile as the choice sees it, in the user's order.
struct RoamingProfile {
    std::string_view ssid;
    bool automatic = false;
    bool keyUsable = true;
};

// An access point of the scan.
struct RoamingAp {
    std::string_view ssid;
    std::array<std::uint8_t, 6> bssid{};
    int signal = 0;
};

struct RoamingChoice {
    std::size_t profile = 0;  // index into the profiles given
    std::size_t ap = 0;       // index into the access points given
};

// The profile and access point to connect to, if any qualifies.
std::optional<RoamingChoice> chooseRoamingTarget(std::span<const RoamingProfile> profiles,
                                                 std::span<const RoamingAp> heard);

class RoamingPlanner {
  public:
    static constexpr std::uint64_t kNoLinkMs = 10 * 1000;
    static constexpr std::uint64_t kRetryMs = 30 * 1000;
    static constexpr std::uint64_t kUserHoldOffMs = 60 * 1000;

    // The user's own Change, Modify or Apply.
    void userApplied(std::uint64_t nowMs) {
        userActed_ = true;
        userAtMs_ = nowMs;
    }
    // True when this tick should scan and choose: the link has been down kNoLinkMs, no hold-off
    // applies. The caller then tries (or finds nothing) and calls tried().
    bool shouldTry(const RoamingFacts& facts, std::uint64_t nowMs);
    // A try was made (whatever came of it): the next waits kRetryMs.
    void tried(std::uint64_t nowMs) {
        triedOnce_ = true;
        triedAtMs_ = nowMs;
    }

  private:
    bool down_ = false;
    std::uint64_t downSinceMs_ = 0;
    bool userActed_ = false;
    std::uint64_t userAtMs_ = 0;
    bool triedOnce_ = false;
    std::uint64_t triedAtMs_ = 0;
};

}  // namespace wlan
