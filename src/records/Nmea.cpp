// NMEA 0183 sentences read for the position they give (GGA, RMC), checksum and all.
#include "records/Nmea.h"

#include "records/HexEscape.h"

namespace wlan {
namespace {

// The next comma-separated field of `rest`, which loses it and its comma.
std::string_view nextField(std::string_view& rest) {
    const std::size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    return field;
}

// "4807.038247" with `degreeDigits` 2 (latitude) or 3 (longitude): degrees, then minutes with
// up to six decimals, into millionths of a degree.
bool readAngle(std::string_view text, std::size_t degreeDigits, std::int32_t most,
               std::int64_t& e6) {
    const std::size_t dot = text.find('.');
    const std::size_t whole = dot == std::string_view::npos ? text.size() : dot;
    if (whole != degreeDigits + 2 || text.size() - whole > 1 + 6 ||
        (dot != std::string_view::npos && dot + 1 == text.size())) {
        return false;
    }
    std::int64_t degrees = 0;
    std::int64_t minutesE6 = 0;  // minutes in millionths
    for (std::size_t i = 0; i < whole; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        if (i < degreeDigits) {
            degrees = degrees * 10 + (text[i] - '0');
        } else {
            minutesE6 = minutesE6 * 10 + (text[i] - '0');
        }
    }
    minutesE6 *= 1000000;
    std::int64_t place = 100000;
    for (std::size_t i = whole + 1; i < text.size(); ++i, place /= 10) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        minutesE6 += (text[i] - '0') * place;
    }
    if (minutesE6 >= 60 * 1000000LL) {
        return false;
    }
    e6 = degrees * 1000000 + (minutesE6 + 30) / 60;
    return e6 <= static_cast<std::int64_t>(most) * 1000000;
}

bool readPosition(std::string_view lat, std::string_view ns, std::string_view lon,
                  std::string_view ew, GpsFix& out) {
    std::int64_t latE6 = 0;
    std::int64_t lonE6 = 0;
    if (!readAngle(lat, 2, 90, latE6) || !readAngle(lon, 3, 180, lonE6) ||
        (ns != "N" && ns != "S") || (ew != "E" && ew != "W")) {
        return false;
    }
    out.state = GpsState::Fix;
    out.latitudeE6 = static_cast<std::int32_t>(ns == "S" ? -latE6 : latE6);
    out.longitudeE6 = static_cast<std::int32_t>(ew == "W" ? -lonE6 : lonE6);
    return true;
}

}  // namespace

bool readNmeaSentence(std::string_view line, GpsFix& fix) {
    if (line.size() > NmeaReader::kMostSentence || line.size() < 10 || line[0] != '$') {
        return false;
    }
    const std::size_t star = line.size() - 3;
    if (line[star] != '*') {
        return false;
    }
    const int hi = hexDigitValue(line[star + 1]);
    const int lo = hexDigitValue(line[star + 2]);
    unsigned sum = 0;
    for (std::size_t i = 1; i < star; ++i) {
        sum ^= static_cast<unsigned char>(line[i]);
    }
    if (hi < 0 || lo < 0 || sum != static_cast<unsigned>(hi << 4 | lo)) {
        return false;
    }
    std::string_view rest = line.substr(1, star - 1);
    const std::string_view address = nextField(rest);
    if (address.size() != 5) {
        return false;
    }
    const std::string_view type = address.substr(2);
    GpsFix read;
    if (type == "GGA") {
        // time, lat, N/S, lon, E/W, quality, ...
        nextField(rest);
        const std::string_view lat = nextField(rest);
        const std::string_view ns = nextField(rest);
        const std::string_view lon = nextField(rest);
        const std::string_view ew = nextField(rest);
        const std::string_view quality = nextField(rest);
        if (quality.size() != 1 || quality[0] < '0' || quality[0] > '9') {
            return false;
        }
        if (quality == "0") {
            read.state = GpsState::NoFix;
        } else if (!readPosition(lat, ns, lon, ew, read)) {
            return false;
        }
    } else if (type == "RMC") {
        // time, status, lat, N/S, lon, E/W, ...
        nextField(rest);
        const std::string_view status = nextField(rest);
        const std::string_view lat = nextField(rest);
        const std::string_view ns = nextField(rest);
        const std::string_view lon = nextField(rest);
        const std::string_view ew = nextField(rest);
        if (status == "V") {
            read.state = GpsState::NoFix;
        } else if (status != "A" || !readPosition(lat, ns, lon, ew, read)) {
            return false;
        }
    } else {
        return false;
    }
    fix = read;
    return true;
}

std::size_t NmeaReader::feed(std::string_view bytes) {
    std::size_t read = 0;
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            if (!overlong_ && length_ > 0 &&
                readNmeaSentence(std::string_view(line_.data(), length_), fix_)) {
                ++read;
            }
            length_ = 0;
            overlong_ = false;
        } else if (c == '$') {
            // A sentence starts: whatever came before it on the line was no sentence.
            line_[0] = c;
            length_ = 1;
            overlong_ = false;
        } else if (length_ < line_.size()) {
            line_[length_++] = c;
        } else {
            overlong_ = true;
        }
    }
    return read;
}

}  // namespace wlan
