#pragma once
// Stand-ins for the sound card and a growing file, for the unit tests: the player keeps what it
// was given, the file lives in memory and can be told to fail.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/GrowingFile.h"
#include "platform/Sound.h"

namespace wlan::platform::fake {

class FakeTonePlayer : public TonePlayer {
  public:
    SoundProblem probe(int sampleRate) override;
    SoundProblem open(int sampleRate, std::size_t samples) override;
    bool play(std::span<const std::uint8_t> samples) override;
    void close() override { opened = false; }

    SoundProblem problem = SoundProblem::None;  // what probe answers
    int probes = 0;                             // how often probe was asked
    SoundProblem openProblem = SoundProblem::None;
    bool opened = false;
    int sampleRate = 0;
    // The samples of each tone played, in order; `playing` makes play() find one still playing.
    std::vector<std::vector<std::uint8_t>> played;
    bool playing = false;
    // How many tones were played; without keepSamples their samples are not kept (the
    // allocation tests count the program's heap use, not the fake's).
    int plays = 0;
    bool keepSamples = true;
};

class FakeGrowingFile : public GrowingFile {
  public:
    WriteResult create(const char* path, std::string_view first) override;
    long append(std::string_view line) override;
    long flush() override;
    void close() override;

    // The files as they are on the "disk": what was flushed, and what was written since.
    std::map<std::string, std::string> files;
    std::string openPath;
    std::string unflushed;
    int flushes = 0;
    WriteResult createFails;  // what create() returns when it fails (error 0: it does not)
    long appendFails = 0;     // the error append() returns from now on (0: none)
};

}  // namespace wlan::platform::fake
