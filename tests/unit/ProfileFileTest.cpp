// Profiles files: what export writes, that reading it gives the same profiles back, and that a
// malformed file is refused with the line of its fault and gives no profile at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/FakeUserStore.h"
#include "settings/ProfileFile.h"

namespace wlan::test {
namespace {

// Section names compare as the registry compares key names.
const platform::fake::FakeUserStore names;

// Profile behind kHomeWithKey: fields not set here keep the defaults of Profile, which that text
// spells out as well (both thresholds at 2346, for example), so a changed default or field here
// needs the same change there.
Profile home() {
    Profile p;
    p.name = "Home";
    p.configuration.networkType = 1;
    p.configuration.channel = 6;
    p.configuration.ssid = "Home Net";
    p.encryption.encryptionLevel = 2;
    p.encryption.wepMode = 1;
    // Stored form of a key: bare hex digits without 0x. Level 2 takes 26 digits, that is 13 bytes;
    // the malformed cases below show 10 digits refused at this level.
    p.encryption.key.assign("00112233445566778899AABBCC");
    return p;
}

// Hard case for the round trip. The name holds brackets, so its section line ends in two closing
// ones and must not be cut at the first. The SSID has spaces at both ends, which must not be
// trimmed, an equals sign after the one that splits the line, a backslash and two control
// characters.
Profile oddSsid() {
    Profile p;
    p.name = "Caf\xE9 [2]";
    p.configuration.ssid = " a\\b=c\x01\x7F ";
    p.configuration.rtsThreshold = 64;
    p.encryption.key.assign("whatever");  // a slot's text with encryption off
    return p;
}

constexpr const char* kHomeWithKey =
    "; wlanutil profiles 1\r\n"
    "\r\n"
    "[Home]\r\n"
    "Operating_Mode=1\r\n"
    "Channel=6\r\n"
    "ESSID=Home Net\r\n"
    "Rate=0\r\n"
    "PreambleType=0\r\n"
    "RTS_Threshold=2346\r\n"
    "Frag_Threshold=2346\r\n"
    "WEP_KEY=00112233445566778899AABBCC\r\n"
    "WEP_KEY_INDEX=0\r\n"
    "WEP_Mode=1\r\n"
    "AuthenticationType=0\r\n"
    "EncryptionLevel=2\r\n"
    "AutoConnect=0\r\n";

// Pass the expected profile first and the one read from a file second, because only the second is
// checked for being complete. Whether a key was present is left to the caller, which knows if keys
// were exported.
void expectSame(const Profile& a, const Profile& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.configuration, b.configuration);
    EXPECT_EQ(a.encryption.keyIndex, b.encryption.keyIndex);
    EXPECT_EQ(a.encryption.wepMode, b.encryption.wepMode);
    EXPECT_EQ(a.encryption.authenticationType, b.encryption.authenticationType);
    EXPECT_EQ(a.encryption.encryptionLevel, b.encryption.encryptionLevel);
    EXPECT_EQ(a.encryption.key.view(), b.encryption.key.view());
    EXPECT_EQ(a.keyUsable, b.keyUsable);
    EXPECT_TRUE(b.complete);
}

TEST(ProfileFile, ExportWritesTheStoredNamesAndTheKeyOnlyWhenAsked) {
    const Profile profiles[] = {home()};
    EXPECT_EQ(writeProfileFile(profiles, true), kHomeWithKey);
    const std::string withoutKey = writeProfileFile(profiles, false);
    // The equals sign keeps WEP_KEY_INDEX, which is still written, from matching. The next check
    // looks for the digits themselves, so the key cannot slip out under another value name.
    EXPECT_EQ(withoutKey.find("WEP_KEY="), std::string::npos);
    EXPECT_EQ(withoutKey.find("0011223344"), std::string::npos);

    // A key the profile cannot use is never written, keys asked for or not.
    Profile damaged = home();
    damaged.keyUsable = false;
    // The braces pass a pointer and a count, a view of this one profile without building an array.
    EXPECT_EQ(writeProfileFile({&damaged, 1}, true).find("WEP_KEY="), std::string::npos);
}

TEST(ProfileFile, ReadingWhatExportWroteGivesTheSameProfiles) {
    const Profile profiles[] = {home(), oddSsid()};
    for (bool keys : {true, false}) {
        SCOPED_TRACE(keys ? "with keys" : "without keys");
        const std::string text = writeProfileFile(profiles, keys);
        const ProfileFileReading reading = readProfileFile(text, names);
        ASSERT_EQ(reading.fault, ProfileFileFault::None) << "line " << reading.line;
        ASSERT_EQ(reading.entries.size(), 2u);
        EXPECT_EQ(reading.entries[0].line, 3u);
        for (std::size_t i = 0; i < 2; ++i) {
            Profile expected = profiles[i];
            // Without a WEP_KEY line the reader cannot restore the key: it comes back empty and
            // marked unusable, while the rest of the profile must still match.
            if (!keys) {
                expected.encryption.key.clear();
                expected.keyUsable = false;
            }
            expectSame(expected, reading.entries[i].profile);
            EXPECT_EQ(reading.entries[i].profile.keyPresent, keys);
        }
    }
    // The escapes: a backslash doubled, control characters as \xHH.
    EXPECT_NE(writeProfileFile(profiles, false).find("ESSID= a\\\\b=c\\x01\\x7F \r\n"),
              std::string::npos);
}

// Edits a user may make by hand still read: LF line ends, a byte order mark, comments, blank
// lines, other value order, value names in another case, no key.
TEST(ProfileFile, HandEditedFilesRead) {
    std::string text = "\xEF\xBB\xBF; wlanutil profiles 1\n; mine\n[Lab]\nchannel=11\n";
    // With the channel above, these make the eleven values a section must have. AutoConnect is
    // left out as well as the key, so both count as optional.
    for (const char* line : {"EncryptionLevel=0", "ESSID=lab", "Operating_Mode=0", "Rate=4",
                             "PreambleType=2", "RTS_Threshold=64", "Frag_Threshold=2346",
                             "WEP_KEY_INDEX=3", "WEP_Mode=0", "AuthenticationType=1"}) {
        text += std::string(line) + "\n\n";
    }
    const ProfileFileReading reading = readProfileFile(text, names);
    ASSERT_EQ(reading.fault, ProfileFileFault::None) << "line " << reading.line;
    ASSERT_EQ(reading.entries.size(), 1u);
    const Profile& p = reading.entries[0].profile;
    EXPECT_EQ(p.configuration.channel, 11);
    EXPECT_EQ(p.configuration.ssid, "lab");
    EXPECT_EQ(p.encryption.keyIndex, 3);
    EXPECT_FALSE(p.keyPresent);
}

// Each damage refuses the whole file at the line where it is, with no profile read, even when
// profiles before it were fine.
TEST(ProfileFile, MalformedFilesAreRefusedWithTheLineAndNothingRead) {
    const std::string good = kHomeWithKey;
    // Changes the first match only. The searched text must occur in the good file: otherwise find
    // gives npos and replace throws std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Appended to the 16 lines of the good file, the blank line becomes 17 and the section 18,
    // where its missing values are reported.
    const std::string secondSection = "\r\n[Office]\r\n";
    auto twoNames = [](const char* first, const char* second) {
        Profile a = home();
        a.name = first;
        Profile b = home();
        b.name = second;
        const Profile both[] = {a, b};
        return writeProfileFile(both, true);
    };
    // The line counts from 1; 0 stands for a fault of the file as a whole, as when it is too
    // large.
    struct Case {
        const char* what;
        std::string text;
        ProfileFileFault fault;
        std::size_t line;
    };
    // Faults are placed at the line that shows them: a repeated value at its second occurrence
    // (Rate on 7, rate on 8), a missing one at its section line, since it has no line of its own.
    // Limits are tested one step beyond: 33 bytes of SSID, one byte over the largest file.
    const Case cases[] = {
        {"empty file", "", ProfileFileFault::NotProfilesFile, 1},
        {"another first line", replaced("profiles 1", "profiles 2"),
         ProfileFileFault::NotProfilesFile, 1},
        {"a value before any section", replaced("\r\n[Home]\r\n", "\r\nChannel=1\r\n"),
         ProfileFileFault::BadLine, 3},
        {"a line that is neither", replaced("Rate=0", "Rate 0"), ProfileFileFault::BadLine, 7},
        {"an unclosed section", replaced("[Home]", "[Home"), ProfileFileFault::BadLine, 3},
        {"an unknown value", replaced("Rate=0", "Speed=0"), ProfileFileFault::UnknownValue, 7},
        {"a number out of range", replaced("Channel=6", "Channel=15"), ProfileFileFault::BadValue,
         5},
        {"no number", replaced("Channel=6", "Channel=6x"), ProfileFileFault::BadValue, 5},
        {"an SSID of 33 bytes", replaced("Home Net", std::string(33, 's')),
         ProfileFileFault::BadValue, 6},
        {"a bad escape", replaced("Home Net", "Home\\q"), ProfileFileFault::BadValue, 6},
        {"a short escape", replaced("Home Net", "Home\\x4"), ProfileFileFault::BadValue, 6},
        {"a raw control character", replaced("Home Net", "Home\tNet"), ProfileFileFault::BadValue,
         6},
        {"a value twice", replaced("Rate=0", "Rate=0\r\nrate=1"), ProfileFileFault::RepeatedValue,
         8},
        {"a value missing", replaced("PreambleType=0\r\n", ""), ProfileFileFault::MissingValue, 3},
        {"a bad name", replaced("[Home]", "[Ho\\me]"), ProfileFileFault::BadName, 3},
        {"an empty name", replaced("[Home]", "[]"), ProfileFileFault::BadName, 3},
        {"a name twice", good + "\r\n[HOME]\r\n", ProfileFileFault::RepeatedName, 18},
        {"a name twice as the registry folds accents", twoNames("Caf\xE9", "CAF\xC9"),
         ProfileFileFault::RepeatedName, 18},
        {"a 64-bit key at 128 bits", replaced("00112233445566778899AABBCC", "0011223344"),
         ProfileFileFault::KeyDoesNotFit, 11},
        {"a key in entry form",
         replaced("=00112233445566778899AABBCC", "=0x00112233445566778899aabbcc"),
         ProfileFileFault::KeyDoesNotFit, 11},
        {"a second section incomplete", good + secondSection, ProfileFileFault::MissingValue, 18},
        {"no section", "; wlanutil profiles 1\r\n; nothing\r\n", ProfileFileFault::NoProfiles, 2},
        {"too large", std::string(kMaxProfileFileBytes + 1, ';'), ProfileFileFault::TooLarge, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProfileFileReading reading = readProfileFile(c.text, names);
        EXPECT_EQ(reading.fault, c.fault);
        EXPECT_EQ(reading.line, c.line);
        EXPECT_TRUE(reading.entries.empty());
    }
    // The line points only to the section, so the reading also names the value that is absent,
    // spelled as export writes it.
    EXPECT_EQ(readProfileFile(replaced("PreambleType=0\r\n", ""), names).missingValue,
              "PreambleType");
}

}  // namespace
}  // namespace wlan::test
