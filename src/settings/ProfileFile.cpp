// Profiles files: writing profiles as text, and reading such a text back whole or not at all.
#include "settings/ProfileFile.h"

#include <algorithm>

#include "settings/WepRecord.h"

namespace wlan {
namespace {

using platform::RegValueType;
using platform::UserValue;

// The key goes into the file as the text it is: what "sealing" means for a file the user asked
// to hold keys. Reading it back is the same copy.
class ClearText final : public platform::SecretSealer {
  public:
    bool seal(std::string_view plain, std::vector<std::uint8_t>& sealed) override {
        sealed.assign(plain.begin(), plain.end());
        return true;
    }
    bool unseal(std::span<const std::uint8_t> sealed, std::string& plain) override {
        plain.assign(sealed.begin(), sealed.end());
        return true;
    }
};

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

void appendEscaped(std::string& out, std::span<const std::uint8_t> text) {
    for (std::uint8_t c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (isControl(c)) {
            out += "\\x";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
}

// The value's bytes from its text in the file; false for a bad escape or a raw control
// character.
bool unescape(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    // The value may be a key: room for all of it at once (it is never longer than its text),
    // so that no block it outgrew is left behind unwiped.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isControl(c)) {
            return false;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out.push_back('\\');
            i += 1;
            continue;
        }
        std::uint8_t byte = 0;
        if (i + 1 < text.size() && text[i + 1] == 'x' &&
            HexToKeyBytes(std::span<std::uint8_t>(&byte, 1), text.substr(i + 2), 1)) {
            out.push_back(byte);
            i += 3;
            continue;
        }
        return false;
    }
    return true;
}

// One "[name]" section as it is read: its values and the line of each.
struct Section {
    std::string name;
    std::size_t line = 0;
    std::vector<UserValue> values;
    std::vector<std::size_t> valueLines;

    ~Section() { wipeKey(); }
    void wipeKey() {
        for (UserValue& value : values) {
            if (value.type == RegValueType::Binary) {
                secureZero(std::span<std::uint8_t>(value.bytes));
            }
        }
    }
};

class Reader {
  public:
    Reader(ProfileFileReading& reading, const platform::KeyNameOrder& names)
        : reading_(reading), names_(names) {}

    // False (the fault noted) when the line ends the reading.
    bool line(std::string_view text, std::size_t number);
    // The end of the file after `lines` lines.
    bool end(std::size_t lines);

  private:
    bool fault(ProfileFileFault fault, std::size_t line) {
        reading_.fault = fault;
        reading_.line = line;
        return false;
    }
    bool startSection(std::string_view name, std::size_t number);
    bool value(std::string_view text, std::size_t equals, std::size_t number);
    bool finishSection();

    ProfileFileReading& reading_;
    const platform::KeyNameOrder& names_;
    Section section_;
    bool inSection_ = false;
};

bool Reader::line(std::string_view text, std::size_t number) {
    if (text.empty() || text.front() == ';') {
        return true;
    }
    if (text.front() == '[') {
        if (text.size() < 2 || text.back() != ']') {
            return fault(ProfileFileFault::BadLine, number);
        }
        return startSection(text.substr(1, text.size() - 2), number);
    }
    const std::size_t equals = text.find('=');
    if (!inSection_ || equals == std::string_view::npos || equals == 0) {
        return fault(ProfileFileFault::BadLine, number);
    }
    return value(text, equals, number);
}

bool Reader::startSection(std::string_view name, std::size_t number) {
    if (inSection_ && !finishSection()) {
        return false;
    }
    if (!validProfileName(name)) {
        return fault(ProfileFileFault::BadName, number);
    }
    if (std::any_of(reading_.entries.begin(), reading_.entries.end(),
                    [&](const ProfileFileEntry& entry) {
                        return names_.sameName(entry.profile.name, name);
                    })) {
        return fault(ProfileFileFault::RepeatedName, number);
    }
    section_.wipeKey();
    section_.name.assign(name);
    section_.line = number;
    section_.values.clear();
    section_.valueLines.clear();
    inSection_ = true;
    return true;
}

bool Reader::value(std::string_view text, std::size_t equals, std::size_t number) {
    const std::string_view name = text.substr(0, equals);
    UserValue value{std::string(name), RegValueType::String, {}};
    const bool decoded = unescape(text.substr(equals + 1), value.bytes);
    const std::string_view decodedText(reinterpret_cast<const char*>(value.bytes.data()),
                                       value.bytes.size());
    const ProfileValueCheck check = checkProfileValue(name, decodedText);
    if (check == ProfileValueCheck::Unknown) {
        return fault(ProfileFileFault::UnknownValue, number);
    }
    if (sameValueName(name, kProfileKeyValue)) {
        value.type = RegValueType::Binary;
    }
    // The value joins the section first, so that a key is wiped with it whatever follows.
    section_.values.push_back(std::move(value));
    section_.valueLines.push_back(number);
    if (!decoded || check == ProfileValueCheck::Invalid) {
        return fault(ProfileFileFault::BadValue, number);
    }
    for (std::size_t i = 0; i + 1 < section_.values.size(); ++i) {
        if (sameValueName(section_.values[i].name, name)) {
            return fault(ProfileFileFault::RepeatedValue, number);
        }
    }
    return true;
}

bool Reader::finishSection() {
    inSection_ = false;
    for (const char* needed : profileValueNames()) {
        if (sameValueName(needed, kProfileKeyValue)) {
            continue;  // a file written without keys has none
        }
        const bool present =
            std::any_of(section_.values.begin(), section_.values.end(),
                        [&](const UserValue& value) { return sameValueName(value.name, needed); });
        if (!present) {
            reading_.missingValue = needed;
            return fault(ProfileFileFault::MissingValue, section_.line);
        }
    }
    ClearText clear;
    ProfileFileEntry entry{profileFromValues(section_.name, section_.values, clear), section_.line};
    section_.wipeKey();
    if (entry.profile.keyPresent && !entry.profile.keyUsable) {
        for (std::size_t i = 0; i < section_.values.size(); ++i) {
            if (sameValueName(section_.values[i].name, kProfileKeyValue)) {
                return fault(ProfileFileFault::KeyDoesNotFit, section_.valueLines[i]);
            }
        }
    }
    reading_.entries.push_back(std::move(entry));
    return true;
}

bool Reader::end(std::size_t lines) {
    if (inSection_ && !finishSection()) {
        return false;
    }
    if (reading_.entries.empty()) {
        return fault(ProfileFileFault::NoProfiles, lines);
    }
    return true;
}

}  // namespace

std::string writeProfileFile(std::span<const Profile> profiles, bool includeKeys) {
    // Room for all of it at once: a key written into the text is never left behind in a block
    // the string outgrew.
    constexpr std::size_t kRoomPerProfile = 512;
    std::string out;
    out.reserve(kProfileFileFirstLine.size() + 2 + profiles.size() * kRoomPerProfile);
    out += kProfileFileFirstLine;
    out += "\r\n";
    ClearText clear;
    platform::NoSecretSealer none;
    for (const Profile& profile : profiles) {
        out += "\r\n[";
        out += profile.name;
        out += "]\r\n";
        std::vector<UserValue> values =
            profileValues(profile, includeKeys ? static_cast<platform::SecretSealer&>(clear)
                                               : static_cast<platform::SecretSealer&>(none));
        for (UserValue& value : values) {
            out += value.name;
            out += '=';
            appendEscaped(out, value.bytes);
            out += "\r\n";
            secureZero(std::span<std::uint8_t>(value.bytes));
        }
    }
    return out;
}

ProfileFileReading readProfileFile(std::string_view bytes, const platform::KeyNameOrder& names) {
    ProfileFileReading reading;
    if (bytes.size() > kMaxProfileFileBytes) {
        reading.fault = ProfileFileFault::TooLarge;
        return reading;
    }
    // A text editor may have put a UTF-8 byte order mark before the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    Reader reader(reading, names);
    std::size_t number = 0;
    bool reading_on = true;
    while (reading_on && !bytes.empty()) {
        const std::size_t feed = bytes.find('\n');
        std::string_view text = bytes.substr(0, feed);
        bytes.remove_prefix(feed == std::string_view::npos ? bytes.size() : feed + 1);
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        ++number;
        if (number == 1) {
            if (text != kProfileFileFirstLine) {
                reading.fault = ProfileFileFault::NotProfilesFile;
                reading.line = 1;
                reading_on = false;
            }
            continue;
        }
        reading_on = reader.line(text, number);
    }
    if (number == 0) {
        reading.fault = ProfileFileFault::NotProfilesFile;
        reading.line = 1;
    } else if (reading_on) {
        reader.end(number);
    }
    if (reading.fault != ProfileFileFault::None) {
        reading.entries.clear();
    }
    return reading;
}

}  // namespace wlan
