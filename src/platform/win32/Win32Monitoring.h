#pragma once
// The sound card and a growing file on Windows.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/GrowingFile.h"
#include "platform/Sound.h"
#include "platform/win32/SystemLibrary.h"

namespace wlan::platform {

// waveOut of winmm.dll, loaded when the program first asks about sound; one prepared buffer,
// written to the device and left to play while the program goes on.
class WinmmTonePlayer : public TonePlayer {
  public:
    WinmmTonePlayer() = default;
    WinmmTonePlayer(const WinmmTonePlayer&) = delete;
    WinmmTonePlayer& operator=(const WinmmTonePlayer&) = delete;
    ~WinmmTonePlayer() override { close(); }

    SoundProblem probe(int sampleRate) override;
    SoundProblem open(int sampleRate, std::size_t samples) override;
    bool play(std::span<const std::uint8_t> samples) override;
    void close() override;

  private:
    // Longer tones than this are cut: a quarter of a second at 11025 Hz and more.
    static constexpr std::size_t kCapacity = 4096;

    SystemLibrary winmm_{"winmm.dll"};
    HWAVEOUT device_ = nullptr;
    WAVEHDR header_{};
    bool prepared_ = false;
    std::array<std::uint8_t, kCapacity> buffer_{};
};

// The file is opened for each line and closed again, so that a target that vanished or was
// made read-only is noticed at the next line, not when the program ends.
class Win32GrowingFile : public GrowingFile {
  public:
    WriteResult create(const char* path, std::string_view first) override;
    long append(std::string_view line) override;
    long flush() override;
    void close() override;

  private:
    std::string path_;
};

}  // namespace wlan::platform
