// The unit tests' sound card and growing file.
#include "platform/fake/FakeMonitoring.h"

#include "platform/Win32Codes.h"

namespace wlan::platform::fake {

SoundProblem FakeTonePlayer::probe(int) {
    ++probes;
    return problem;
}

SoundProblem FakeTonePlayer::open(int rate, std::size_t) {
    if (problem != SoundProblem::None) {
        return problem;
    }
    if (openProblem != SoundProblem::None) {
        return openProblem;
    }
    opened = true;
    sampleRate = rate;
    return SoundProblem::None;
}

bool FakeTonePlayer::play(std::span<const std::uint8_t> samples) {
    if (!opened || playing) {
        return false;
    }
    ++plays;
    if (keepSamples) {
        played.emplace_back(samples.begin(), samples.end());
    }
    return true;
}

WriteResult FakeGrowingFile::create(const char* path, std::string_view first) {
    if (!createFails.ok()) {
        return createFails;
    }
    openPath = path;
    files[openPath] = std::string(first);
    unflushed.clear();
    return {};
}

long FakeGrowingFile::append(std::string_view line) {
    if (openPath.empty()) {
        return win32code::kAccessDenied;
    }
    if (appendFails != 0) {
        return appendFails;
    }
    unflushed.append(line);
    return win32code::kSuccess;
}

long FakeGrowingFile::flush() {
    if (openPath.empty()) {
        return win32code::kAccessDenied;
    }
    files[openPath] += unflushed;
    unflushed.clear();
    ++flushes;
    return win32code::kSuccess;
}

void FakeGrowingFile::close() {
    if (!openPath.empty()) {
        // Has to run before the path is cleared, since flush() refuses to work without one.
        flush();
        openPath.clear();
    }
}

}  // namespace wlan::platform::fake
