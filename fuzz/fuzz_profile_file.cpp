// Feeds arbitrary bytes to the profiles file reader as an imported file, then checks that a
// refused file gives no profile and a line within the file, and that an accepted one holds only
// complete profiles with valid, distinct names, which written out again (keys and all) read
// back as the same profiles and write the same text a second time. Each input is also read
// after a valid start, so that its bytes meet the section rules without a first line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/fake/FakeUserStore.h"
#include "settings/ProfileFile.h"

namespace {

using namespace wlan;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool same(const Profile& a, const Profile& b) {
    return a.name == b.name && a.configuration == b.configuration && a.encryption == b.encryption &&
           a.keyUsable == b.keyUsable && a.automatic == b.automatic;
}

// A file with one whole profile, so that the bytes after it reach the section rules at once
// instead of first having to find the first line.
constexpr std::string_view kValidStart =
    "; wlanutil profiles 1\n[P]\nOperating_Mode=1\nChannel=6\nESSID=x\nRate=0\n"
    "PreambleType=0\nRTS_Threshold=2346\nFrag_Threshold=64\nWEP_KEY=0011223344\n"
    "WEP_KEY_INDEX=0\nWEP_Mode=1\nAuthenticationType=0\nEncryptionLevel=1\n";

// Names compare as the registry compares them, accented letters folded too.
const platform::fake::FakeUserStore kNames;

void checkReading(std::string_view bytes) {
    const ProfileFileReading reading = readProfileFile(bytes, kNames);
    if (reading.fault != ProfileFileFault::None) {
        check(reading.entries.empty());
        const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        check(reading.line <= lines + 1);
        check(reading.fault == ProfileFileFault::TooLarge || reading.line >= 1);
        check(reading.missingValue.empty() == (reading.fault != ProfileFileFault::MissingValue));
        return;
    }
    check(!reading.entries.empty());
    std::vector<Profile> profiles;
    for (const ProfileFileEntry& entry : reading.entries) {
        const Profile& p = entry.profile;
        check(p.complete && validProfileName(p.name));
        check(p.keyUsable == p.keyPresent);
        for (const Profile& earlier : profiles) {
            check(!kNames.sameName(earlier.name, p.name));
        }
        profiles.push_back(p);
    }

    const std::string written = writeProfileFile(profiles, true);
    const ProfileFileReading again = readProfileFile(written, kNames);
    check(again.fault == ProfileFileFault::None);
    check(again.entries.size() == profiles.size());
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        check(same(profiles[i], again.entries[i].profile));
    }
    std::vector<Profile> reread;
    for (const ProfileFileEntry& entry : again.entries) {
        reread.push_back(entry.profile);
    }
    check(writeProfileFile(reread, true) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkReading(bytes);
    std::string continued(kValidStart);
    continued.append(bytes);
    checkReading(continued);
    return 0;
}
