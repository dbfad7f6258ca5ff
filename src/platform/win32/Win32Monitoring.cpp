// The sound card and a growing file on Windows.
#include "platform/win32/Win32Monitoring.h"

#include <algorithm>
#include <vector>

#include "platform/WholeFile.h"
#include "platform/Win32Codes.h"
#include "platform/win32/Win32FileSystem.h"

namespace wlan::platform {

// ---------------------------------------------------------------------------------------------
// Tones

namespace {

// Plays short tones through the wave output device and grows a recording file on disk a line at a
// time. The player's open takes the device and prepares its one shared buffer, play refills and
// queues that buffer, and close undoes both; play refuses until open has succeeded. The growing
// file keeps only a path between calls: create sets it once the first text is in place, append and
// flush reopen the file by it, and close flushes and forgets it. File operations that report a
// result return 0 for success or a Windows error code.
WAVEFORMATEX toneFormat(int sampleRate) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 8;
    // One channel of 8 bits makes a block of 1 byte, so bytes, samples and blocks count the same:
    // 11025 samples a second is 11025 bytes a second.
    format.nBlockAlign = 1;
    format.nAvgBytesPerSec = static_cast<DWORD>(sampleRate);
    return format;
}

}  // namespace

SoundProblem WinmmTonePlayer::probe(int sampleRate) {
    const auto count = winmm_.function<decltype(&waveOutGetNumDevs)>("waveOutGetNumDevs");
    const auto openDevice = winmm_.function<decltype(&waveOutOpen)>("waveOutOpen");
    if (count == nullptr || openDevice == nullptr || count() == 0) {
        return SoundProblem::NoDevice;
    }
    // Asked, not opened: the device stays free until the user wants a tone.
    WAVEFORMATEX format = toneFormat(sampleRate);
    return openDevice(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR
               ? SoundProblem::None
               : SoundProblem::DeviceRefused;
}

SoundProblem WinmmTonePlayer::open(int sampleRate, std::size_t samples) {
    // Releases a device from an earlier open, and clears prepared_, so that play refuses if this
    // open fails.
    close();
    const auto openDevice = winmm_.function<decltype(&waveOutOpen)>("waveOutOpen");
    const auto prepare = winmm_.function<decltype(&waveOutPrepareHeader)>("waveOutPrepareHeader");
    if (openDevice == nullptr || prepare == nullptr) {
        return SoundProblem::NoDevice;
    }
    WAVEFORMATEX format = toneFormat(sampleRate);
    if (openDevice(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        device_ = nullptr;
        return SoundProblem::DeviceRefused;
    }
    // 128 is the midpoint of unsigned 8-bit samples, that is, silence.
    buffer_.fill(128);
    header_ = WAVEHDR{};
    header_.lpData = reinterpret_cast<LPSTR>(buffer_.data());
    // A request for 5000 samples gets 4096, the size of the buffer. The length then stays fixed
    // for all tones until the next open.
    header_.dwBufferLength = static_cast<DWORD>(std::min(samples, kCapacity));
    if (prepare(device_, &header_, sizeof(header_)) != MMSYSERR_NOERROR) {
        // prepared_ is still false here, so close gives the device back without unpreparing the
        // header.
        close();
        return SoundProblem::DeviceRefused;
    }
    prepared_ = true;
    return SoundProblem::None;
}

// Never waits: it returns false while the previous tone is still queued, because the device is
// reading the same buffer. The volatile read fetches the flag afresh at each call.
bool WinmmTonePlayer::play(std::span<const std::uint8_t> samples) {
    const auto write = winmm_.function<decltype(&waveOutWrite)>("waveOutWrite");
    // The device clears WHDR_INQUEUE from its own thread when the tone has ended.
    if (!prepared_ || write == nullptr ||
        (static_cast<volatile DWORD&>(header_.dwFlags) & WHDR_INQUEUE) != 0) {
        return false;
    }
    const std::size_t length = header_.dwBufferLength;
    const std::size_t copied = std::min(samples.size(), length);
    std::copy_n(samples.begin(), copied, buffer_.begin());
    // Silence overwrites what an earlier, longer tone left behind. With a length of 2756 and 2000
    // samples given, the last 756 bytes become 128; samples beyond the length are dropped.
    std::fill(buffer_.begin() + static_cast<std::ptrdiff_t>(copied),
              buffer_.begin() + static_cast<std::ptrdiff_t>(length), std::uint8_t{128});
    return write(device_, &header_, sizeof(header_)) == MMSYSERR_NOERROR;
}

// The order matters: waveOut refuses to unprepare a queued buffer or to close a device that still
// has one. A second call returns at once.
void WinmmTonePlayer::close() {
    if (device_ == nullptr) {
        return;
    }
    const auto reset = winmm_.function<decltype(&waveOutReset)>("waveOutReset");
    const auto unprepare =
        winmm_.function<decltype(&waveOutUnprepareHeader)>("waveOutUnprepareHeader");
    const auto closeDevice = winmm_.function<decltype(&waveOutClose)>("waveOutClose");
    // A tone still playing ends now, so that its buffer is free to unprepare.
    if (reset != nullptr) {
        reset(device_);
    }
    if (prepared_ && unprepare != nullptr) {
        unprepare(device_, &header_, sizeof(header_));
    }
    if (closeDevice != nullptr) {
        closeDevice(device_);
    }
    prepared_ = false;
    device_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The growing file

namespace {

// Owns a file handle.
class OpenFile {
  public:
    explicit OpenFile(HANDLE file) : file_(file) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    // Covers the early returns; after close() the handle is invalid, so it is not closed twice.
    ~OpenFile() {
        if (valid()) {
            CloseHandle(file_);
        }
    }
    bool valid() const { return file_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return file_; }
    // Closes now, with the result Windows gives.
    bool close() {
        const bool closed = CloseHandle(file_) != FALSE;
        // Marked invalid even when closing failed, so the destructor does not try again.
        file_ = INVALID_HANDLE_VALUE;
        return closed;
    }

  private:
    HANDLE file_;
};

// The recording as it is on the disk, opened again for one line or a flush.
HANDLE openExisting(const std::string& path) {
    // OPEN_EXISTING makes a vanished recording an error instead of starting an empty one. Others
    // may read the file meanwhile, but not write to it.
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

WriteResult Win32GrowingFile::create(const char* path, std::string_view first) {
    close();
    // The first line is written as every other file is, and only then is the file appended to.
    Win32FileSystem disk;
    WriteResult result = writeWholeFile(disk, path, first);
    if (result.ok()) {
        path_ = path;
    }
    return result;
}

long Win32GrowingFile::append(std::string_view line) {
    if (path_.empty()) {
        return ERROR_INVALID_HANDLE;
    }
    OpenFile file(openExisting(path_));
    if (!file.valid()) {
        return lastFileError();
    }
    LONG endHigh = 0;
    const DWORD endLow = SetFilePointer(file.get(), 0, &endHigh, FILE_END);
    if (endLow == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        return lastFileError();
    }
    long error = writeAllTo(file.get(), line);
    if (error != 0) {
        // Whole lines only: a line cut short goes again.
        LONG high = endHigh;
        SetFilePointer(file.get(), static_cast<LONG>(endLow), &high, FILE_BEGIN);
        SetEndOfFile(file.get());
        return error;
    }
    if (!file.close()) {
        return lastFileError();
    }
    return 0;
}

long Win32GrowingFile::flush() {
    if (path_.empty()) {
        return ERROR_INVALID_HANDLE;
    }
    OpenFile file(openExisting(path_));
    if (!file.valid()) {
        return lastFileError();
    }
    return FlushFileBuffers(file.get()) ? 0 : lastFileError();
}

void Win32GrowingFile::close() {
    if (!path_.empty()) {
        // The result is dropped, so a caller that needs to know of a failure calls flush first.
        flush();
        path_.clear();
    }
}

}  // namespace wlan::platform
