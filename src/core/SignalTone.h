#pragma once
// The tone that follows the signal while an antenna is aimed: one short tone a tick, its pitch
// rising with the signal, 400 Hz at 0 % to 2000 Hz at 100 %. The waveform is made here, as 8-bit
// mono PCM, because many laptops have no PC speaker for Beep to sound on: the program plays it
// through the sound card. The buffer is fixed, so making a tone each tick allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace wlan {

inline constexpr int kToneLowHz = 400;
inline constexpr int kToneHighHz = 2000;
inline constexpr int kToneSampleRate = 11025;  // every sound card plays it
inline constexpr int kToneMilliseconds = 120;
inline constexpr std::size_t kToneSamples = kToneSampleRate * kToneMilliseconds / 1000;
// Each end rises from and falls to silence over this many samples (about 5 ms): a tone cut off
// at full swing clicks.
inline constexpr std::size_t kToneRampSamples = kToneSampleRate * 5 / 1000;
// 8-bit PCM is unsigned: silence is 128.
inline constexpr std::uint8_t kToneSilence = 128;
inline constexpr int kToneAmplitude = 80;  // of 127: loud enough, never clipped

// The pitch for a signal in percent; values outside 0..100 count as the nearer end.
int tonePitchHz(int signalPercent);

using ToneSamples = std::array<std::uint8_t, kToneSamples>;

// Fills `samples` with a sine of `hz` at kToneSampleRate, ramped in and out.
void makeTone(int hz, ToneSamples& samples);

}  // namespace wlan
