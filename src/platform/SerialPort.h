#pragma once
// The seam to a serial port that a GPS receiver talks on: opened by its number (COM1..COM256,
// never a path: the number is all the user chooses) at a speed, 8 data bits, no parity, one
// stop bit, and read without waiting: a read returns what has come since the last one.
#include <cstddef>
#include <span>

#include "platform/Win32Codes.h"

namespace wlan::platform {

// Each call returns a Win32 error code (0 = success).
class SerialPort {
  public:
    virtual ~SerialPort() = default;
    // Opens COM`number` at `baud` bits a second, closing any port open before; reads find
    // nothing until the port is open.
    virtual long open(unsigned number, unsigned baud) = 0;
    // Copies what has come into `buffer`, at most its size, without waiting; `got` says how
    // much (0: nothing came).
    virtual long read(std::span<char> buffer, std::size_t& got) = 0;
    virtual void close() = 0;
    // True while an open has begun and not yet ended: a port may be opened in the background,
    // its open's failure then the error of a later read.
    virtual bool opening() const { return false; }
};

// A program without serial ports: none opens.
class NoSerialPort final : public SerialPort {
  public:
    long open(unsigned, unsigned) override { return win32code::kFileNotFound; }
    long read(std::span<char>, std::size_t& got) override {
        got = 0;
        return win32code::kFileNotFound;
    }
    void close() override {}
};

// The speeds a user may choose; NMEA 0183 itself says 4800.
inline constexpr unsigned kSerialSpeeds[] = {4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr unsigned kMostComPort = 256;

}  // namespace wlan::platform
