#pragma once
// A serial port for the tests: it hands out what the test put on its line, a read's buffer at
// a time, and fails to open or to read as the test says (a port that is not there, a receiver
// pulled out).
#include <algorithm>
#include <string>

#include "platform/SerialPort.h"

namespace wlan::platform::fake {

class FakeSerialPort : public SerialPort {
  public:
    long open(unsigned number, unsigned baud) override {
        ++opens;
        if (openFails != 0) {
            return openFails;
        }
        opened = number;
        speed = baud;
        return 0;
    }
    long read(std::span<char> buffer, std::size_t& got) override {
        got = 0;
        if (stillOpening) {
            return 0;
        }
        if (readFails != 0) {
            return readFails;
        }
        if (line.empty()) {
            // A receiver that keeps talking: a sentence for each read that finds nothing else.
            got = std::min(buffer.size(), every.size());
            std::copy_n(every.begin(), got, buffer.begin());
            return 0;
        }
        got = std::min(buffer.size(), line.size());
        std::copy_n(line.begin(), got, buffer.begin());
        line.erase(0, got);
        return 0;
    }
    void close() override { opened = 0; }
    bool opening() const override { return stillOpening; }

    std::string line;     // the bytes that have come and not been read
    std::string every;    // what a read gets while `line` is empty (nothing: empty)
    unsigned opened = 0;  // the port open now (0: none)
    unsigned speed = 0;
    int opens = 0;
    long openFails = 0;         // the error open() returns (0: it opens)
    long readFails = 0;         // the error read() returns (0: it reads)
    bool stillOpening = false;  // an open on its way: reads find nothing
};

}  // namespace wlan::platform::fake
