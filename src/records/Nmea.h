#pragma once
// Positions from a GPS receiver that speaks NMEA 0183 on a serial line: its sentences, each a
// line "$<talker><type>,<fields>*<checksum>" ended by CR LF, of which two give the position:
// GGA (time, latitude, longitude, fix quality: 0 is no fix) and RMC (time, status A valid or V
// void, latitude, longitude). The checksum is the exclusive or of the bytes between '$' and '*',
// two hexadecimal digits. A sentence is at most 82 bytes; longer lines, lines without a valid
// checksum and other sentences are passed over. Any talker (GP, GN, GL, GA...) counts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wlan {

// What the receiver said last about its position.
enum class GpsState : std::uint8_t {
    Silent,  // no GGA or RMC sentence read yet
    NoFix,   // the receiver says it has no position
    Fix,
};

struct GpsFix {
    GpsState state = GpsState::Silent;
    std::int32_t latitudeE6 = 0;   // millionths of a degree, north positive
    std::int32_t longitudeE6 = 0;  // east positive
};

// The sentence `line` (without its line end) read into `fix`: true when it was a GGA or RMC
// sentence with a valid checksum and well-formed fields; `fix` is left as it was otherwise.
bool readNmeaSentence(std::string_view line, GpsFix& fix);

// Reads the bytes of the serial line as they come, in pieces of any size, and keeps the latest
// position; a line is gathered in a fixed buffer, so reading allocates nothing.
class NmeaReader {
  public:
    static constexpr std::size_t kMostSentence = 82;

    // The bytes that came; returns how many sentences gave a position or said there is none.
    std::size_t feed(std::string_view bytes);
    const GpsFix& fix() const { return fix_; }

  private:
    std::array<char, kMostSentence> line_{};
    std::size_t length_ = 0;
    bool overlong_ = false;
    GpsFix fix_;
};

}  // namespace wlan
