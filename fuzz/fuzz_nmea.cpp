// Feeds arbitrary bytes to the GPS's NMEA reader, whole and in two pieces: it never reads out of
// its line, the two ways give the same position, and a position read is on the globe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/Nmea.h"

namespace {
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    wlan::NmeaReader whole;
    whole.feed(bytes);
    wlan::NmeaReader pieces;
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    pieces.feed(bytes.substr(0, cut));
    pieces.feed(bytes.substr(cut));
    const wlan::GpsFix& a = whole.fix();
    const wlan::GpsFix& b = pieces.fix();
    check(a.state == b.state && a.latitudeE6 == b.latitudeE6 && a.longitudeE6 == b.longitudeE6);
    if (a.state == wlan::GpsState::Fix) {
        check(a.latitudeE6 >= -90000000 && a.latitudeE6 <= 90000000);
        check(a.longitudeE6 >= -180000000 && a.longitudeE6 <= 180000000);
    }
    wlan::GpsFix single;
    wlan::readNmeaSentence(bytes, single);
    return 0;
}
