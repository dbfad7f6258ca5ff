#pragma once
// The tone of the signal for the whole window: the Status page asks for its connection's signal,
// the AP Browser for the signal of the access point it tracks; at the end of a poll tick one
// tone sounds, the tracked access point's before the connection's. The device is opened while
// someone wants tones and closed when no one does; the tone's buffer is this object's, so a
// tick's tone touches no heap.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/SignalTone.h"
#include "platform/Sound.h"

namespace wlan {

enum class ToneSource : std::uint8_t { Connection, TrackedAccessPoint };

class SignalSounder {
  public:
    explicit SignalSounder(platform::TonePlayer& player) : player_(player) {}
    SignalSounder(const SignalSounder&) = delete;
    SignalSounder& operator=(const SignalSounder&) = delete;
    ~SignalSounder() {
        if (open_) {
            player_.close();
        }
    }

    // Asks once whether a device is there that plays the tone; until then none is.
    void probe();
    bool available() const { return problem_ == platform::SoundProblem::None && probed_; }

    // `source` wants tones (true) or no longer does. False when the device will not open: the
    // tone is then not available for the rest of the run.
    bool want(ToneSource source, bool on);
    bool wanted(ToneSource source) const { return wanted_[index(source)]; }

    // A tone for `signalPercent` from `source` in this tick (a source that does not want tones
    // asks in vain).
    void request(ToneSource source, int signalPercent);
    // The tick's end: the tone asked for sounds, and the requests are forgotten.
    void endTick();

    // The pitch of the tone that sounded last (0: none yet), for tests and diagnostics.
    int lastPitchHz() const { return lastPitchHz_; }

  private:
    static std::size_t index(ToneSource source) { return static_cast<std::size_t>(source); }

    platform::TonePlayer& player_;
    platform::SoundProblem problem_ = platform::SoundProblem::NoDevice;
    bool probed_ = false;
    bool open_ = false;
    std::array<bool, 2> wanted_{};
    std::array<int, 2> requested_{-1, -1};  // percent; -1: none this tick
    int lastPitchHz_ = 0;
    ToneSamples samples_{};
};

}  // namespace wlan
