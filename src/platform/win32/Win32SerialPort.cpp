// The serial port a GPS receiver talks on, through the Win32 communications functions.
#include "platform/win32/Win32SerialPort.h"

#include <array>

namespace wlan::platform {

long Win32SerialPort::open(unsigned number, unsigned baud) {
    close();
    if (number == 0 || number > kMostComPort) {
        return ERROR_INVALID_PARAMETER;
    }
    // \\.\COMn: the port's device name, built from the number alone.
    std::array<char, 16> name{'\\', '\\', '.', '\\', 'C', 'O', 'M'};
    std::size_t at = 7;
    char digits[3];
    std::size_t count = 0;
    for (unsigned n = number; n > 0; n /= 10) {
        digits[count++] = static_cast<char>('0' + n % 10);
    }
    while (count > 0) {
        name[at++] = digits[--count];
    }
    const HANDLE port =
        CreateFileA(name.data(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        return static_cast<long>(GetLastError());
    }
    port_.reset(port);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(port, &dcb)) {
        const long error = static_cast<long>(GetLastError());
        close();
        return error;
    }
    dcb.BaudRate = baud;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    // Read at once: whatever the driver holds, nothing to wait for.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    if (!SetCommState(port, &dcb) || !SetCommTimeouts(port, &timeouts)) {
        const long error = static_cast<long>(GetLastError());
        close();
        return error;
    }
    return 0;
}

long Win32SerialPort::read(std::span<char> buffer, std::size_t& got) {
    got = 0;
    if (!port_) {
        return ERROR_INVALID_HANDLE;
    }
    DWORD read = 0;
    if (!ReadFile(port_.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
        return static_cast<long>(GetLastError());
    }
    got = read;
    return 0;
}

}  // namespace wlan::platform
