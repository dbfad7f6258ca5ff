#pragma once
// Automatic connection to preferred profiles. While the adapter is in infrastructure mode and has
// had no connection for kNoLinkMs, the program scans (in the adapter's flavour) and applies the
// first profile, in the user's order, that is ticked for automatic connection, whose SSID was
// heard and whose key is usable; of several access points carrying that SSID, the strongest
// whose privacy flag matches the profile's encryption (an open profile never goes to an access
// point that uses WEP, nor a WEP one to an open access point) and that is not backed off for
// that profile. Of those, an access point the profile knows (it was saved or joined with it)
// comes first; a profile pinned to its access points joins no other, and an unpinned one meets
// a new one (neither known nor refused for it) only by asking the user first: the choice then
// says to ask instead of to apply. An attempt that brings no link backs off that profile on that
// access point (RoamingBackOff). After a try it waits kRetryMs before the next. It never acts
// within kUserHoldOffMs of the user's own Change, Modify, join or profile, never while the AP
// Browser scans, while a settings page holds edits not yet saved, or in ad hoc mode. Plain state on
// a clock the caller gives (milliseconds, monotonic).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "settings/ProfileAccessPoints.h"

namespace wlan {

// One tick's facts.
struct RoamingFacts {
    bool adapterReady = false;
    bool infrastructure = false;
    bool connected = false;
    bool browserScanning = false;  // the user's scan on the AP Browser
    bool editsPending = false;     // a settings page holds edits not yet saved
};

// A stored profile as the choice sees it, in the user's order.
struct RoamingProfile {
    std::string_view ssid;
    bool automatic = false;
    bool keyUsable = true;
    bool encrypts = false;       // the profile sets WEP on
    std::string_view name = {};  // the back-off's key
    // It joins only the access points in `known`.
    bool pinned = false;
    // The access points it was saved or joined with, and those the user refused for it (null:
    // none). One in both lists counts as known.
    const AccessPointList* known = nullptr;
    const AccessPointList* refused = nullptr;
};

// Whether the profile is one the automatic connection may apply at all (ticked, an SSID, a
// usable key): the scan is made only while one is.
inline bool roamingCandidate(const RoamingProfile& profile) {
    return profile.automatic && profile.keyUsable && !profile.ssid.empty();
}

// An access point of the scan.
struct RoamingAp {
    std::string_view ssid;
    std::array<std::uint8_t, 6> bssid{};
    int signal = 0;
    bool privacy = false;  // the access point uses WEP
};

// The attempts that brought no link, per profile and access point: after the n-th failure in a
// row that pair is not tried for waitAfterFailures(n): 30 s, 1, 2, 4, 8 min, then 15 min each
// time. A link made through the pair forgets it. A fixed table: the oldest pair gives its place.
class RoamingBackOff {
  public:
    static constexpr std::size_t kPairs = 32;
    static constexpr std::uint64_t kFirstWaitMs = 30 * 1000;
    static constexpr std::uint64_t kLongestWaitMs = 15 * 60 * 1000;
    static std::uint64_t waitAfterFailures(std::uint32_t failures);

    bool blocked(std::string_view profile, const std::array<std::uint8_t, 6>& bssid,
                 std::uint64_t nowMs) const;
    void failed(std::string_view profile, const std::array<std::uint8_t, 6>& bssid,
                std::uint64_t nowMs);
    void connected(std::string_view profile, const std::array<std::uint8_t, 6>& bssid);
    // The failures in a row of the pair (0: none recorded).
    std::uint32_t failures(std::string_view profile,
                           const std::array<std::uint8_t, 6>& bssid) const;

  private:
    struct Pair {
        bool used = false;
        std::array<char, 32> name{};  // profile names hold at most 32 bytes
        std::size_t nameLength = 0;
        std::array<std::uint8_t, 6> bssid{};
        std::uint32_t failures = 0;
        std::uint64_t untilMs = 0;
        std::uint64_t lastMs = 0;
    };
    // The pair's place, kPairs when it holds none.
    std::size_t find(std::string_view profile, const std::array<std::uint8_t, 6>& bssid) const;
    std::array<Pair, kPairs> pairs_{};
};

struct RoamingChoice {
    std::size_t profile = 0;  // index into the profiles given
    std::size_t ap = 0;       // index into the access points given
    // The access point is new for the profile: the user is asked before it is joined.
    bool ask = false;
};

// The profile and access point to connect to, or to ask about, if any qualifies: the first
// profile in the given order with one, its strongest known access point, else (unpinned, and
// `mayAsk`) its strongest new one. `backOff`, when given, leaves out the pairs it holds back at
// `nowMs`. Without `mayAsk` (a question is open already) new access points are passed over.
std::optional<RoamingChoice> chooseRoamingTarget(std::span<const RoamingProfile> profiles,
                                                 std::span<const RoamingAp> heard,
                                                 const RoamingBackOff* backOff = nullptr,
                                                 std::uint64_t nowMs = 0, bool mayAsk = true);

class RoamingPlanner {
  public:
    static constexpr std::uint64_t kNoLinkMs = 10 * 1000;
    static constexpr std::uint64_t kRetryMs = 30 * 1000;
    static constexpr std::uint64_t kUserHoldOffMs = 60 * 1000;

    // The user's own (or a command's) Change, Modify, join or profile.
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
