#pragma once
// The serial port through the Win32 communications functions: CreateFile on \\.\COMn (which
// also names COM10 and above), SetCommState for the speed and 8N1, and timeouts that make
// ReadFile return at once with what the driver holds. The open runs on a thread of its own:
// CreateFile on a port can take many seconds (a Bluetooth port connects to its device first, and
// gives up only after its own timeout), which the window must not wait for.
#include <array>
#include <atomic>

#include "platform/SerialPort.h"
#include "platform/win32/NativeHandles.h"

namespace wlan::platform {

class Win32SerialPort final : public SerialPort {
  public:
    Win32SerialPort() = default;
    Win32SerialPort(const Win32SerialPort&) = delete;
    Win32SerialPort& operator=(const Win32SerialPort&) = delete;
    ~Win32SerialPort() override { close(); }

    long open(unsigned number, unsigned baud) override;
    long read(std::span<char> buffer, std::size_t& got) override;
    void close() override;
    bool opening() const override;

    // An open on its way, shared by the port and the thread that opens: the one of the two that
    // is done with it last frees it (the thread, when the port has given the open up).
    struct PendingOpen {
        std::array<char, 16> name{};
        unsigned baud = 0;
        HANDLE port = nullptr;
        long error = 0;
        // kOpening, then kDone (by the thread) or kAbandoned (by the port), whichever comes first.
        std::atomic<int> state{0};
    };
    static constexpr int kOpening = 0;
    static constexpr int kDone = 1;
    static constexpr int kAbandoned = 2;

  private:
    // The open that has ended, taken over: its handle or its error.
    long takeOpened();

    PendingOpen* pending_ = nullptr;
    UniqueKernelObject port_;
};

}  // namespace wlan::platform
