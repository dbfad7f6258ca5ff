// Profiles files: writing profiles as text, and reading such a text back whole or not at all.
// The lines and sections are read here; what a profile's values are is the profile's own
// (profile_file::ProfileKind).
#include "settings/ProfileFile.h"

#include <algorithm>

#include "records/HexEscape.h"
#include "records/WepRecord.h"

namespace wlan {
namespace {

using platform::RegValueType;
using platform::UserValue;

// Turns profiles into sections of escaped text and parses such text back, stopping at the first
// fault. For writing, begin() starts the text and appendSection() adds each profile. For reading,
// read() checks the first line, splits the rest into lines and feeds them to a Reader, which
// gathers one Section at a time. A section is complete only when the next header or the end of the
// file arrives; it is then checked for missing values and handed to the ProfileKind. Key bytes are
// zeroed once a section has been handed over or dropped.
void appendEscaped(std::string& out, std::span<const std::uint8_t> text) {
    appendHexEscaped(out, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                     Backslashes::Doubled);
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
        if (isControlByte(text[i])) {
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
        // For "\x41" with the backslash at i, the digits are at i + 2 and i + 3; adding 3 leaves i
        // on the last digit and the loop's own step passes it.
        if (i + 1 < text.size() && text[i + 1] == 'x' &&
            HexToKeyBytes(std::span<std::uint8_t>(&byte, 1), text.substr(i + 2), 1)) {
            out.push_back(byte);
            i += 3;
            continue;
        }
        // A backslash has to begin one of the two escapes above, so a lone one at the end of the
        // text or one before another letter is refused.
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

    // Covers a reading that ends inside a section, where finishSection() never gets to wipe the
    // key.
    ~Section() { wipeKey(); }
    void wipeKey() {
        for (UserValue& value : values) {
            // Only the key carries the Binary type, set in Reader::value(). The bytes are zeroed
            // but the entries stay, so names and lines can still be looked up afterwards and a
            // second call does no harm.
            if (value.type == RegValueType::Binary) {
                secureZero(std::span<std::uint8_t>(value.bytes));
            }
        }
    }
};

class Reader {
  public:
    Reader(profile_file::ProfileKind& kind, const platform::KeyNameOrder& names)
        : kind_(kind), names_(names) {}

    // False (the fault noted) when the line ends the reading.
    bool line(std::string_view text, std::size_t number);
    // The end of the file after `lines` lines.
    bool end(std::size_t lines);

    ProfileFileFault fault() const { return fault_; }
    std::size_t faultLine() const { return faultLine_; }
    const std::string& missingValue() const { return missingValue_; }

  private:
    // Returns false in every case, so that a caller can note the fault and end the reading in one
    // return statement.
    bool fault(ProfileFileFault fault, std::size_t line) {
        fault_ = fault;
        faultLine_ = line;
        return false;
    }
    bool startSection(std::string_view name, std::size_t number);
    bool value(std::string_view text, std::size_t equals, std::size_t number);
    bool finishSection();

    profile_file::ProfileKind& kind_;
    const platform::KeyNameOrder& names_;
    Section section_;
    bool inSection_ = false;
    // The names of the sections read whole.
    std::vector<std::string> read_;
    ProfileFileFault fault_ = ProfileFileFault::None;
    std::size_t faultLine_ = 0;
    std::string missingValue_;
};

bool Reader::line(std::string_view text, std::size_t number) {
    if (text.empty() || text.front() == ';') {
        return true;
    }
    if (text.front() == '[') {
        // "[]" passes this test with an empty name and is refused later as BadName, while a lone
        // "[" is a BadLine.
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
    // The previous section is closed before the new name is looked at: its own faults come first,
    // and its name is in read_ by the time the repeat check runs.
    if (inSection_ && !finishSection()) {
        return false;
    }
    if (!validProfileName(name)) {
        return fault(ProfileFileFault::BadName, number);
    }
    if (std::any_of(read_.begin(), read_.end(),
                    [&](const std::string& earlier) { return names_.sameName(earlier, name); })) {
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
    // Checked even when decoding failed, with the bytes decoded up to that point, so that an
    // unknown name is reported ahead of a bad value.
    const ProfileValueCheck check = kind_.checkValue(name, decodedText);
    if (check == ProfileValueCheck::Unknown) {
        return fault(ProfileFileFault::UnknownValue, number);
    }
    // The type has to be set before the value joins the section, since wipeKey() goes by it.
    if (sameValueName(name, kProfileKeyValue)) {
        value.type = RegValueType::Binary;
    }
    // The value joins the section first, so that a key is wiped with it whatever follows.
    section_.values.push_back(std::move(value));
    section_.valueLines.push_back(number);
    if (!decoded || check == ProfileValueCheck::Invalid) {
        return fault(ProfileFileFault::BadValue, number);
    }
    // The bound leaves out the last entry, which is the value just added and would match itself.
    // Names differing only in ASCII case count as the same value.
    for (std::size_t i = 0; i + 1 < section_.values.size(); ++i) {
        if (sameValueName(section_.values[i].name, name)) {
            return fault(ProfileFileFault::RepeatedValue, number);
        }
    }
    return true;
}

bool Reader::finishSection() {
    inSection_ = false;
    // The names are tried in the order valueNames() gives them, so the one reported is the first
    // missing in that order, whatever the order of lines in the file.
    for (const char* needed : kind_.valueNames()) {
        if (sameValueName(needed, kProfileKeyValue)) {
            continue;  // a file written without keys has none
        }
        const bool present =
            std::any_of(section_.values.begin(), section_.values.end(),
                        [&](const UserValue& value) { return sameValueName(value.name, needed); });
        if (!present) {
            missingValue_ = needed;
            return fault(ProfileFileFault::MissingValue, section_.line);
        }
    }
    const bool added = kind_.add(section_.name, section_.line, section_.values);
    section_.wipeKey();
    if (!added) {
        // Wiping left the names in place, so the key's entry can still be found; valueLines runs
        // parallel to values and gives the line to report.
        for (std::size_t i = 0; i < section_.values.size(); ++i) {
            if (sameValueName(section_.values[i].name, kProfileKeyValue)) {
                return fault(ProfileFileFault::KeyDoesNotFit, section_.valueLines[i]);
            }
        }
    }
    read_.push_back(section_.name);
    return true;
}

bool Reader::end(std::size_t lines) {
    // No header follows the last section, so it is closed here.
    if (inSection_ && !finishSection()) {
        return false;
    }
    if (read_.empty()) {
        return fault(ProfileFileFault::NoProfiles, lines);
    }
    return true;
}

}  // namespace

namespace profile_file {

bool ClearText::seal(std::string_view plain, std::vector<std::uint8_t>& sealed) {
    sealed.assign(plain.begin(), plain.end());
    return true;
}

bool ClearText::unseal(std::span<const std::uint8_t> sealed, std::string& plain) {
    plain.assign(sealed.begin(), sealed.end());
    return true;
}

std::string begin(std::size_t count) {
    constexpr std::size_t kRoomPerProfile = 512;
    std::string out;
    // The 2 is for the CR LF after the first line. For 3 profiles this reserves 21 + 2 + 3 * 512 =
    // 1559 bytes.
    out.reserve(kProfileFileFirstLine.size() + 2 + count * kRoomPerProfile);
    out += kProfileFileFirstLine;
    out += "\r\n";
    return out;
}

void appendSection(std::string& out, std::string_view name, std::vector<UserValue>& values) {
    // The leading line break leaves a blank line before each section, which Reader::line() skips.
    // The name goes out unescaped, and startSection() likewise takes it as it stands.
    out += "\r\n[";
    out += name;
    out += "]\r\n";
    for (UserValue& value : values) {
        out += value.name;
        out += '=';
        appendEscaped(out, value.bytes);
        out += "\r\n";
        // The caller's values are spent after this call: their sizes remain but their bytes are
        // zeros.
        secureZero(std::span<std::uint8_t>(value.bytes));
    }
}

ProfileFileFault read(std::string_view bytes, const platform::KeyNameOrder& names,
                      ProfileKind& kind, std::size_t& line, std::string& missingValue) {
    line = 0;
    if (bytes.size() > kMaxProfileFileBytes) {
        return ProfileFileFault::TooLarge;
    }
    // A text editor may have put a UTF-8 byte order mark before the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    Reader reader(kind, names);
    std::size_t number = 0;
    bool readingOn = true;
    while (readingOn && !bytes.empty()) {
        const std::size_t feed = bytes.find('\n');
        std::string_view text = bytes.substr(0, feed);
        // Without a final line feed the rest of the text is the last line; with one, nothing
        // remains and no extra empty line is counted.
        bytes.remove_prefix(feed == std::string_view::npos ? bytes.size() : feed + 1);
        // Dropping one CR lets files with LF or CR LF line ends read alike.
        if (text.ends_with('\r')) {
            text.remove_suffix(1);
        }
        ++number;
        if (number == 1) {
            if (text != kProfileFileFirstLine) {
                line = 1;
                return ProfileFileFault::NotProfilesFile;
            }
            continue;
        }
        readingOn = reader.line(text, number);
    }
    // Reached when the file is empty or holds only a byte order mark, as the loop then never ran.
    if (number == 0) {
        line = 1;
        return ProfileFileFault::NotProfilesFile;
    }
    // Skipped after a fault, because end() could note another one over it. Its result needs no
    // check, as the reader keeps the fault that is returned below.
    if (readingOn) {
        reader.end(number);
    }
    // Stays 0 when no fault was noted. Sections that passed before a fault have already gone to
    // `kind`, so a caller that wants all or nothing must discard them, as readProfileFile() does.
    line = reader.faultLine();
    missingValue = reader.missingValue();
    return reader.fault();
}

}  // namespace profile_file
}  // namespace wlan
