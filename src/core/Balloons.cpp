// The notices: which tray balloon a reading of the link calls for: a change of link against the
// reading before, a weak signal held long enough, each kind switched on and not repeated within a
// minute; and their words.
#include "core/Balloons.h"

#include <span>

namespace wlan {

// The shown_ slots and enabled_ are kept, so the one-minute rule still holds across a restart;
// last_ needs no reset because the next reading overwrites it.
void BalloonPlanner::restart() {
    started_ = false;
    weak_ = false;
    weakAnnounced_ = false;
}

bool BalloonPlanner::admit(const Balloon& balloon,
                           const std::array<std::uint8_t, kMacAddressSize>& bssid,
                           std::uint64_t nowMs) {
    const std::size_t k = index(balloon.kind);
    if (!enabled_[k]) {
        return false;
    }
    Shown& shown = shown_[k];
    // One slot per kind: a balloon shown at 0 ms is refused at 59999 ms for the same access point
    // and passes at 60000 ms. A refusal leaves the slot's time alone, so repeated attempts don't
    // prolong the wait.
    if (shown.ever && shown.bssid == bssid && nowMs - shown.atMs < kSameBalloonAfterMs) {
        return false;
    }
    shown = Shown{true, nowMs, bssid};
    return true;
}

bool BalloonPlanner::onReading(const LinkReading& link, std::uint64_t nowMs, Balloon& out) {
    // A signal of 19 is weak, 20 is not, and losing the link ends the spell. This runs before the
    // start-up return, so a link weak from the first reading already counts its time.
    const bool weakNow = link.connected && link.signal < kWeakBelow;
    if (!weakNow) {
        weak_ = false;
        weakAnnounced_ = false;
    } else if (!weak_) {
        weak_ = true;
        weakSinceMs_ = nowMs;
    }
    if (!started_) {
        started_ = true;
        last_ = link;
        return false;
    }
    const LinkReading before = last_;
    last_ = link;

    out = Balloon{};
    bool due = false;
    if (link.connected && (!before.connected || before.bssid != link.bssid)) {
        // After a tick without a link, even the same SSID counts as Connected, not Roamed.
        const bool sameNetwork = before.connected && before.ssid.view() == link.ssid.view();
        out.kind = sameNetwork ? BalloonKind::Roamed : BalloonKind::Connected;
        out.ssid = link.ssid;
        out.bssid = formatAddress(std::span<const std::uint8_t, kMacAddressSize>(link.bssid));
        due = admit(out, link.bssid, nowMs);
    } else if (!link.connected && before.connected) {
        out.kind = BalloonKind::Disconnected;
        // The names come from the reading before, which still had the link.
        out.ssid = before.ssid;
        out.bssid = formatAddress(std::span<const std::uint8_t, kMacAddressSize>(before.bssid));
        due = admit(out, before.bssid, nowMs);
    }
    // A link balloon goes first; a weak one due in the same tick stays unannounced and can follow
    // on the next.
    if (due) {
        return true;
    }
    if (weak_ && !weakAnnounced_ && nowMs - weakSinceMs_ >= kWeakHeldMs) {
        // Once a spell: the signal must rise to kWeakBelow again before the next.
        weakAnnounced_ = true;
        // A link balloon that admit refused may still be in out.
        out = Balloon{};
        out.kind = BalloonKind::WeakSignal;
        out.ssid = link.ssid;
        out.bssid = formatAddress(std::span<const std::uint8_t, kMacAddressSize>(link.bssid));
        out.signal = link.signal;
        // A refusal here still uses up the spell, as weakAnnounced_ is already set.
        return admit(out, link.bssid, nowMs);
    }
    return false;
}

BalloonText balloonText(const Balloon& balloon, const Texts& texts) {
    BalloonText text;
    switch (balloon.kind) {
        case BalloonKind::Connected:
        case BalloonKind::Roamed:
            text.append(texts[balloon.kind == BalloonKind::Connected ? TextId::ConnectedTo
                                                                     : TextId::BalloonRoamed])
                .append(' ')
                .appendInert(balloon.ssid)
                .append(" (")
                .append(balloon.bssid)
                .append(')');
            break;
        case BalloonKind::Disconnected:
            text.append(texts[TextId::BalloonDisconnected]).append(' ').appendInert(balloon.ssid);
            break;
        case BalloonKind::WeakSignal:
            // A negative signal is written as 0, since the unsigned cast would turn -1 into
            // 4294967295.
            text.append(texts[TextId::BalloonWeak])
                .append(' ')
                .appendDecimal(static_cast<std::uint32_t>(balloon.signal < 0 ? 0 : balloon.signal))
                .append(" % (")
                .appendInert(balloon.ssid)
                .append(')');
            break;
    }
    return text;
}

}  // namespace wlan
