#pragma once
// The tone of the signal for the whole window: the Status page asks for its connection's signal,
// the AP Browser for the signal of the access point it tracks; at the end of a poll tick one
// tone sounds, the tracked access point's before the connection's. The alignment view keeps a
// pace of its own, faster than the tick: while it wants tones it sounds them itself, and the
// tick's are quiet, so that one tone at a time is heard. The sound device is first
// asked about when someone first wants tones (not at start: asking loads the system's sound
// libraries, which a run without tones does not need), opened while someone wants tones and
// closed when no one does; the tone's buffer is this object's, so a tick's tone touches no heap.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/SignalTone.h"
#include "platform/Sound.h"

namespace wlan {

enum class ToneSource : std::uint8_t { Connection, TrackedAccessPoint, Alignment };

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

    // Whether tones may be offered: until the first want() has asked, a device is taken to be
    // there; false once there was none, or it refused the format or would not open.
    bool available() const { return problem_ == platform::SoundProblem::None; }

    // `source` wants tones (true) or no longer does. The first want asks whether a device plays
    // the tone. False when there is none or it will not open: the tone is then not available
    // for the rest of the run.
    bool want(ToneSource source, bool on);
    bool wanted(ToneSource source) const { return wanted_[index(source)]; }

    // A tone for `signalPercent` from `source` in this tick (a source that does not want tones
    // asks in vain).
    void request(ToneSource source, int signalPercent);
    // The tick's end: the tone asked for sounds, and the requests are forgotten.
    void endTick();
    // A tone of `hz` from `source` at once, between ticks (a source that does not want tones
    // asks in vain); false when none sounded.
    bool soundNow(ToneSource source, int hz);

    // The pitch of the tone that sounded last (0: none yet), for tests and diagnostics.
    int lastPitchHz() const { return lastPitchHz_; }

  private:
    static std::size_t index(ToneSource source) { return static_cast<std::size_t>(source); }

    platform::TonePlayer& player_;
    platform::SoundProblem problem_ = platform::SoundProblem::None;
    bool probed_ = false;
    bool open_ = false;
    bool play(int hz);

    std::array<bool, 3> wanted_{};
    std::array<int, 3> requested_{-1, -1, -1};  // percent; -1: none this tick
    int lastPitchHz_ = 0;
    ToneSamples samples_{};
};

}  // namespace wlan
