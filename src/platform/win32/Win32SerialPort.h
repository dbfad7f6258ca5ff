#pragma once
// The serial port through the Win32 communications functions: CreateFile on \\.\COMn (which
// also names COM10 and above), SetCommState for the speed and 8N1, and timeouts that make
// ReadFile return at once with what the driver holds.
#include "platform/SerialPort.h"
#include "platform/win32/NativeHandles.h"

namespace wlan::platform {

class Win32SerialPort final : public SerialPort {
  public:
    long open(unsigned number, unsigned baud) override;
    long read(std::span<char> buffer, std::size_t& got) override;
    void close() override { port_.reset(); }

  private:
    UniqueKernelObject port_;
};

}  // namespace wlan::platform
