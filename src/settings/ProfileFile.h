#pragma once
// Profiles files (.wlp): profiles exported to a text file and read back, on this machine or
// another. The file is a list of sections, one per profile, in the stored profile's own value
// names and text forms (Profiles.h), so that a user can read and edit it:
//
//   ; wlanutil profiles 1
//   [Home]
//   <value name>=<text>
//   ...
//
// The first line names the format. A section is "[name]" and then one "Name=value" line per
// value; blank lines and lines that begin with ';' are ignored. A value is the whole text after
// the first '=', spaces included; a backslash, and any control character, is written as "\\"
// or "\xHH". The key (kProfileKeyValue, in its stored form) is there only when the user asked
// for keys on export, and then in the clear: the file is protected by where the user keeps it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Profiles.h"

namespace wlan {

inline constexpr std::string_view kProfileFileFirstLine = "; wlanutil profiles 1";
// The file name's ending, without its dot.
inline constexpr const char* kProfileFileExtension = "wlp";
// A larger file is refused before it is read: thousands of profiles fit well below it.
inline constexpr std::size_t kMaxProfileFileBytes = 1024 * 1024;

// Why a file was not read: each fault names the line it was found on.
enum class ProfileFileFault : std::uint8_t {
    None,
    TooLarge,         // line 0: the file as a whole
    NotProfilesFile,  // the first line is not kProfileFileFirstLine
    BadLine,          // neither "[name]" nor "Name=value", or a value before the first section
    UnknownValue,     // a value name no profile has
    BadValue,         // a number out of range, an SSID too long, a bad escape or a raw control
    RepeatedValue,    // the same value twice in one section
    MissingValue,     // at the section's line: a value the profile needs is not there
    BadName,          // a section name that is no valid profile name
    RepeatedName,     // two sections that name one profile (as the store compares names)
    KeyDoesNotFit,    // a key that does not fit the profile's encryption level
    NoProfiles,       // at the last line: the file holds no section
};

// What the file's text is made of and read into, for any kind of profile (BasicProfile).
namespace profile_file {

// The key goes into the file as the text it is: what "sealing" means for a file the user asked
// to hold keys. Reading it back is the same copy.
class ClearText final : public platform::SecretSealer {
  public:
    bool seal(std::string_view plain, std::vector<std::uint8_t>& sealed) override;
    bool unseal(std::span<const std::uint8_t> sealed, std::string& plain) override;
};

// The text of a file of `count` profiles begins here: its first line, with room for all of
// them, so that a key written into it is never left behind in a block the text outgrew.
std::string begin(std::size_t count);
// One profile's section; the values' bytes are overwritten once written.
void appendSection(std::string& out, std::string_view name,
                   std::vector<platform::UserValue>& values);

// What reading a file asks of the kind of profile it holds.
class ProfileKind {
  public:
    virtual ProfileValueCheck checkValue(std::string_view name, std::string_view text) const = 0;
    virtual std::vector<const char*> valueNames() const = 0;
    // A section read whole, `line` its "[name]" line: false when its key does not fit its
    // level.
    virtual bool add(std::string_view name, std::size_t line,
                     const std::vector<platform::UserValue>& values) = 0;

  protected:
    ~ProfileKind() = default;
};

// Reads the file's sections into `kind` up to the first fault, which it returns with its line
// (and with MissingValue, the name of the first value missing).
ProfileFileFault read(std::string_view bytes, const platform::KeyNameOrder& names,
                      ProfileKind& kind, std::size_t& line, std::string& missingValue);

}  // namespace profile_file

template <typename P>
struct BasicProfileFileEntry {
    P profile;
    std::size_t line = 0;  // the section's "[name]" line, from 1
};

template <typename P>
struct BasicProfileFileReading {
    // Every profile of the file, or none when there is a fault.
    std::vector<BasicProfileFileEntry<P>> entries;
    ProfileFileFault fault = ProfileFileFault::None;
    std::size_t line = 0;
    // With MissingValue: the name of the first value missing.
    std::string missingValue;
};

using ProfileFileEntry = BasicProfileFileEntry<Profile>;
using ProfileFileReading = BasicProfileFileReading<Profile>;

// The file's text for `profiles`, in their order, lines ending in CR LF. Keys are written only
// with `includeKeys`, and only a key the profile can use.
template <typename P>
std::string writeProfileFile(std::span<const P> profiles, bool includeKeys) {
    std::string out = profile_file::begin(profiles.size());
    profile_file::ClearText clear;
    platform::NoSecretSealer none;
    for (const P& profile : profiles) {
        std::vector<platform::UserValue> values =
            profile.values(includeKeys ? static_cast<platform::SecretSealer&>(clear)
                                       : static_cast<platform::SecretSealer&>(none));
        profile_file::appendSection(out, profile.name, values);
    }
    return out;
}
inline std::string writeProfileFile(std::span<const Profile> profiles, bool includeKeys) {
    return writeProfileFile<Profile>(profiles, includeKeys);
}

// Reads a whole file: every profile complete, or a fault and nothing. `names` tells which
// section names name the same profile.
template <typename P = Profile>
BasicProfileFileReading<P> readProfileFile(std::string_view bytes,
                                           const platform::KeyNameOrder& names) {
    class Entries final : public profile_file::ProfileKind {
      public:
        explicit Entries(std::vector<BasicProfileFileEntry<P>>& entries) : entries_(entries) {}
        ProfileValueCheck checkValue(std::string_view name, std::string_view text) const override {
            return P::checkValue(name, text);
        }
        std::vector<const char*> valueNames() const override { return P::valueNames(); }
        bool add(std::string_view name, std::size_t line,
                 const std::vector<platform::UserValue>& values) override {
            profile_file::ClearText clear;
            BasicProfileFileEntry<P> entry{P::fromValues(name, values, clear), line};
            if (entry.profile.keyPresent && !entry.profile.keyUsable) {
                return false;
            }
            entries_.push_back(std::move(entry));
            return true;
        }

      private:
        std::vector<BasicProfileFileEntry<P>>& entries_;
    };
    BasicProfileFileReading<P> reading;
    Entries entries(reading.entries);
    reading.fault = profile_file::read(bytes, names, entries, reading.line, reading.missingValue);
    if (reading.fault != ProfileFileFault::None) {
        reading.entries.clear();
    }
    return reading;
}

}  // namespace wlan
