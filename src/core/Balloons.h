#pragma once
// Which tray balloon a poll tick's reading of the link calls for: connected, disconnected, moved
// to another access point of the same network, or a weak signal held for a while. The reading
// the program starts with (or finds after a change of adapter) is where it stands, not news: it
// brings no balloon. Each kind can be switched off, and the same balloon (kind and access point)
// comes at most once a minute, so that a link that drops and returns again and again does not
// fill the screen. Plain state on a clock the caller gives: no allocation, no system call.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/Texts.h"
#include "records/AddressText.h"
#include "records/FixedText.h"

namespace wlan {

enum class BalloonKind : std::uint8_t { Connected, Disconnected, Roamed, WeakSignal };
inline constexpr std::size_t kBalloonKindCount = 4;

// One tick's reading of the link.
struct LinkReading {
    bool connected = false;
    std::array<std::uint8_t, kMacAddressSize> bssid{};
    FixedText<32> ssid;
    int signal = 0;  // percent
};

// A balloon to show, with what its text names.
struct Balloon {
    BalloonKind kind = BalloonKind::Connected;
    FixedText<32> ssid;  // the network connected to, left, or moved within
    AddressText bssid;   // the access point connected to or moved to
    int signal = 0;      // for a weak signal
};

class BalloonPlanner {
  public:
    static constexpr std::uint64_t kSameBalloonAfterMs = 60 * 1000;
    static constexpr std::uint64_t kWeakHeldMs = 10 * 1000;
    static constexpr int kWeakBelow = 20;

    void setEnabled(BalloonKind kind, bool on) { enabled_[index(kind)] = on; }
    bool enabled(BalloonKind kind) const { return enabled_[index(kind)]; }

    // The next reading is a start-up state again (the adapter changed or came back).
    void restart();

    // A tick whose reading failed: nothing is known, so nothing changes.
    // A tick with a reading: true, with `out` filled, when a balloon is due now.
    bool onReading(const LinkReading& link, std::uint64_t nowMs, Balloon& out);
    // A balloon the program raises on its own (the notice of an automatic connection) passes
    // the same rule: true when a balloon of `kind` for `bssid` may show now; it then counts as
    // shown, and the reading's own balloon for that link does not follow it.
    bool admitNotice(BalloonKind kind, const std::array<std::uint8_t, kMacAddressSize>& bssid,
                     std::uint64_t nowMs) {
        Balloon balloon;
        balloon.kind = kind;
        return admit(balloon, bssid, nowMs);
    }

  private:
    static std::size_t index(BalloonKind kind) { return static_cast<std::size_t>(kind); }
    // True when the balloon may be shown now (on, and not the same one within a minute); it
    // then counts as shown.
    bool admit(const Balloon& balloon, const std::array<std::uint8_t, kMacAddressSize>& bssid,
               std::uint64_t nowMs);

    std::array<bool, kBalloonKindCount> enabled_{true, true, true, true};
    struct Shown {
        bool ever = false;
        std::uint64_t atMs = 0;
        std::array<std::uint8_t, kMacAddressSize> bssid{};
    };
    std::array<Shown, kBalloonKindCount> shown_{};
    bool started_ = false;
    LinkReading last_;
    bool weak_ = false;           // below kWeakBelow since weakSinceMs_
    bool weakAnnounced_ = false;  // the balloon for this spell was due
    std::uint64_t weakSinceMs_ = 0;
};

// The notices' words. A balloon's: "Connected to <SSID> (<BSSID>)", the roamed and disconnected
// texts likewise, "Weak signal 12 % (<SSID>)": the catalogue's text, then the SSID with its
// control bytes as \xHH (four characters each at most) and the BSSID or the signal.
using BalloonText =
    FixedText<MessageCatalog::kMaxTextLength + 4 * decltype(Balloon::ssid)::capacity() + 24>;
BalloonText balloonText(const Balloon& balloon, const Texts& texts);
// The notice of a connection the program made on its own: "Connected to <profile> by its
// profile". The name goes in as balloons show outside text; a valid name holds no control byte,
// so it keeps its length.
template <std::size_t N>
void autoConnectNoticeText(FixedText<N>& notice, std::string_view profileName, const Texts& texts) {
    notice.clear();
    notice.append(texts[TextId::ConnectedTo])
        .append(' ')
        .appendInert(profileName)
        .append(' ')
        .append(texts[TextId::AutoConnectedBy]);
}

// The question before a profile first joins an access point: "New access point <BSSID>
// (<SSID>) for the profile <name>." The SSID is from the air and the name the user's: both go
// in as balloons show outside text.
template <std::size_t N>
void joinQuestionText(FixedText<N>& out, std::string_view profileName, std::string_view ssid,
                      std::span<const std::uint8_t, kMacAddressSize> bssid, const Texts& texts) {
    out.clear();
    out.append(texts[TextId::JoinAskNew])
        .append(' ')
        .append(formatAddress(bssid).view())
        .append(" (")
        .appendInert(ssid)
        .append(") ")
        .append(texts[TextId::JoinAskFor])
        .append(' ')
        .appendInert(profileName)
        .append('.');
}
// Room for it and the balloon's second sentence.
using JoinQuestionText =
    FixedText<MessageCatalog::kMaxTextLength * 3 + 4 * 32 * 2 + kMacAddressSize * 3 + 8>;

}  // namespace wlan
