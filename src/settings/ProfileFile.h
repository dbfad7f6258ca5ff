#pragma once
// Profiles files (.wlp): profiles exported to a text file and read back, on this machine or
// another. The file is a list of sections, one per profile, in the stored profile's own value
// names and text forms, so that a user can read and edit it:
//
//   ; wlanutil profiles 1
//   [Home]
//   Operating_Mode=1
//   Channel=6
//   ESSID=HomeNet
//   ...
//
// The first line names the format. A section is "[name]" and then one "Name=value" line per
// value; blank lines and lines that begin with ';' are ignored. A value is the whole text after
// the first '=', spaces included; a backslash, and any control character, is written as "\\"
// or "\xHH". The key ("WEP_KEY", in its stored form) is there only when the user asked for keys
// on export, and then in the clear: the file is protected by where the user keeps it.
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

// The file's text for `profiles`, in their order, lines ending in CR LF. Keys are written only
// with `includeKeys`, and only a key the profile can use.
std::string writeProfileFile(std::span<const Profile> profiles, bool includeKeys);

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

struct ProfileFileEntry {
    Profile profile;
    std::size_t line = 0;  // the section's "[name]" line, from 1
};

struct ProfileFileReading {
    // Every profile of the file, or none when there is a fault.
    std::vector<ProfileFileEntry> entries;
    ProfileFileFault fault = ProfileFileFault::None;
    std::size_t line = 0;
    // With MissingValue: the name of the first value missing.
    std::string missingValue;
};

// Reads a whole file: every profile complete, or a fault and nothing. `names` tells which
// section names name the same profile.
ProfileFileReading readProfileFile(std::string_view bytes, const platform::KeyNameOrder& names);

}  // namespace wlan
