#pragma once
// The seam to the sound card: one short tone at a time, 8-bit mono PCM, played without waiting
// for it to end.
#include <cstddef>
#include <cstdint>
#include <span>

namespace wlan::platform {

// Why tones cannot be played.
enum class SoundProblem : std::uint8_t { None, NoDevice, DeviceRefused };

class TonePlayer {
  public:
    virtual ~TonePlayer() = default;
    // Whether a device is there that takes the format (asked, not opened).
    virtual SoundProblem probe(int sampleRate) = 0;
    // Opens the device for tones of `samples` samples at `sampleRate`; the buffer for them is
    // prepared here, once.
    virtual SoundProblem open(int sampleRate, std::size_t samples) = 0;
    // Starts `samples` (as many as open() prepared for; fewer are padded with silence, more
    // cut) and returns at once; a tone still playing is left to end and this one is dropped
    // (false).
    virtual bool play(std::span<const std::uint8_t> samples) = 0;
    virtual void close() = 0;
};

// A program without sound.
class NoTonePlayer final : public TonePlayer {
  public:
    SoundProblem probe(int) override { return SoundProblem::NoDevice; }
    SoundProblem open(int, std::size_t) override { return SoundProblem::NoDevice; }
    bool play(std::span<const std::uint8_t>) override { return false; }
    void close() override {}
};

}  // namespace wlan::platform
