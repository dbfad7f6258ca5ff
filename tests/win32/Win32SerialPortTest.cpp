// The serial port on Windows: a number outside COM1..COM256 is refused at once; a port that is
// not there fails, its open's error given by a read once the open on its own thread has ended;
// and a port given up while its open is on its way can be opened again at once.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>

#include "platform/win32/Win32SerialPort.h"

namespace wlan::platform {
namespace {

// Reads until the read says something other than "nothing yet", for at most ten seconds.
long firstAnswer(Win32SerialPort& port) {
    std::array<char, 64> buffer{};
    for (int tries = 0; tries < 1000; ++tries) {
        std::size_t got = 0;
        const long error = port.read(buffer, got);
        if (error != 0 || !port.opening()) {
            return error;
        }
        Sleep(10);
    }
    return -1;
}

TEST(Win32SerialPortTest, AMissingPortFailsAndANumberOutOfRangeIsRefused) {
    Win32SerialPort port;
    EXPECT_EQ(port.open(0, 4800), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(port.open(257, 4800), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(port.opening());

    // COM251: no machine of ours has it.
    ASSERT_EQ(port.open(251, 4800), 0);
    const long error = firstAnswer(port);
    EXPECT_NE(error, 0);
    EXPECT_NE(error, -1) << "the open never ended";
    EXPECT_FALSE(port.opening());
    std::array<char, 8> buffer{};
    std::size_t got = 1;
    EXPECT_EQ(port.read(buffer, got), ERROR_INVALID_HANDLE);
    EXPECT_EQ(got, 0u);

    // Given up on its way, again and again: each open starts afresh.
    for (int n = 0; n < 5; ++n) {
        ASSERT_EQ(port.open(251, 9600), 0);
        port.close();
    }
    ASSERT_EQ(port.open(251, 9600), 0);
    EXPECT_NE(firstAnswer(port), 0);
}

}  // namespace
}  // namespace wlan::platform
