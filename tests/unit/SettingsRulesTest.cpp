// The settings pages' rules without a window: the two record layouts, the regulatory domains'
// channel lists, the threshold fields' numbers, the key entry forms, hex to key bytes and the
// stored number format.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "SettingsWorld.h"
#include "records/ConfigRecord.h"
#include "records/WepRecord.h"
#include "settings/ConfigurationSettings.h"
#include "settings/EncryptionSettings.h"
#include "settings/SettingsRecords.h"
#include "settings/StoredSettings.h"

namespace wlan::test {
namespace {

// What Change sends, given in the record's order of fields: the fragmentation threshold before
// the RTS threshold.
ConfigurationSettings sent(StoredNumber networkType, StoredNumber channel, std::string ssid,
                           StoredNumber txRate, StoredNumber preamble, StoredNumber fragThreshold,
                           StoredNumber rtsThreshold) {
    // ConfigurationSettings declares the RTS threshold before the fragmentation threshold, the
    // reverse of the record. Both have the same type, so the compiler would accept them swapped;
    // the exchange of the last two arguments is made here and nowhere else in these tests.
    return {networkType, channel, std::move(ssid), txRate, preamble, rtsThreshold, fragThreshold};
}

// What Modify sends.
EncryptionSettings wep(StoredNumber keyIndex, StoredNumber wepMode, StoredNumber authenticationType,
                       StoredNumber encryptionLevel, std::string_view key) {
    // The key starts empty and the result of assign is not looked at. A text of more than 31
    // characters would be refused and leave the key empty, so the keys given here must stay within
    // that length.
    EncryptionSettings settings{keyIndex, wepMode, authenticationType, encryptionLevel, {}};
    settings.key.assign(key);
    return settings;
}

// Hex digits of `count` zero bytes.
std::string zeros(std::size_t count) {
    // Two digits stand for one byte, so zeros(13) is 26 characters long.
    return std::string(2 * count, '0');
}

// The thresholds go out low byte first: 2346 is 0x092A and appears as 2A09, 256 is 0x0100 and
// appears as 0001. The first case gives the two thresholds different values, so an encoder that
// exchanged them would fail. The SSID is padded with zeros to 32 bytes, for "Office" 6 characters
// and 26 zeros.
TEST(ConfigRecordLayout, EachFieldAtItsOffsetAndEverythingElseZero) {
    struct Case {
        const char* what;
        ConfigurationSettings settings;
        std::string bytes;  // 55 bytes in hex
    };
    const std::string full(32, 'Z');
    const std::string longer(40, 'y');
    const Case cases[] = {
        // NetworkType, Channel, the SSID and its length, TxRate, byte 36, Preamble, then
        // FragThreshold at 38 before RtsThreshold at 40, and 42..54 zero.
        {"every field", sent(1, 11, "Office", 3, 1, 256, 2346),
         "010B"
         "4F6666696365" +
             zeros(26) +
             "06"
             "03"
             "00"
             "01"
             "0001"
             "2A09" +
             zeros(13)},
        {"no selection goes out as 255", sent(-1, 1, "ANY", -1, -1, 64, 64),
         "FF01"
         "414E59" +
             zeros(29) +
             "03"
             "FF"
             "00"
             "FF"
             "4000"
             "4000" +
             zeros(13)},
        {"an empty SSID: length 0 and 32 zero bytes", sent(0, 6, "", 4, 2, 2346, 2346),
         "0006" + zeros(32) +
             "00"
             "04"
             "00"
             "02"
             "2A09"
             "2A09" +
             zeros(13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigRecord record;
        // Filled with a value that none of the expected records contains, so a byte the encoder
        // leaves untouched shows up as EE. The zeros in the record must be written by the encoder,
        // not left over from the caller.
        record.fill(0xEE);
        encodeConfigRecord(c.settings, record);
        EXPECT_EQ(hexOf(record), c.bytes);
    }

    // 32 bytes fill the field with no terminator; more are cut to 32.
    for (const std::string& ssid : {full, longer}) {
        ConfigRecord record;
        encodeConfigRecord(sent(1, 1, ssid, 0, 0, 64, 64), record);
        EXPECT_EQ(std::string(record.begin() + 2, record.begin() + 34), ssid.substr(0, 32));
        // The length byte gives what was stored, not what was asked for: 32 for the 40-character
        // name as well.
        EXPECT_EQ(record[34], 32);
        // This is the TxRate, sent as 0. A name copied past its field and the length byte would
        // leave a letter here.
        EXPECT_EQ(record[35], 0);
    }
}

// A list is a first channel and a count, so the last channel is first + count - 1: code 0x32 gives
// 10 to 13. A code that is not known gives an empty list, 0 and 0, even when it lies next to a
// known one, as 0x11 does.
TEST(RegDomain, EachCodeOffersItsChannels) {
    struct Case {
        std::uint8_t code;
        int first;
        int count;
    };
    for (const Case& c : {Case{0x10, 1, 11}, Case{0x20, 1, 11}, Case{0x30, 1, 13},
                          Case{0x31, 10, 2}, Case{0x32, 10, 4}, Case{0x41, 1, 14}, Case{0x00, 0, 0},
                          Case{0x11, 0, 0}, Case{0x40, 0, 0}, Case{0xFF, 0, 0}}) {
        SCOPED_TRACE(c.code);
        const ChannelList channels = channelsForRegDomain(c.code);
        EXPECT_EQ(channels.first, c.first);
        EXPECT_EQ(channels.count, c.count);
    }
    // The code used when the query fails is the one with the longest list, channels 1 to 14.
    EXPECT_EQ(kRegDomainWhenQueryFails, 0x41);
}

// The number field beside a threshold's track bar: what its text moves the bar to. A number is
// held within 64..2346; a text that is no number leaves the bar where it is (here at 700).
TEST(ThresholdField, ANumberIsHeldWithinTheRangeAndAnythingElseKeepsTheBar) {
    struct Case {
        const char* text;
        int expected;
    };
    // Blanks around the number and a leading sign are accepted, blanks inside it are not. Leading
    // zeros do not make it octal, so "0500" is 500. A number too long for an int still counts as a
    // number and goes to the end of the range on its side, rather than leaving the bar alone.
    const Case cases[] = {
        {"500", 500},
        {"64", 64},
        {"2346", 2346},
        {"0500", 500},
        {" 1000 ", 1000},
        {"\t256", 256},
        {"+300", 300},
        {"63", 64},  // below the range: its lower end
        {"0", 64},
        {"-5", 64},
        {"-0", 64},
        {"2347", 2346},  // above the range: its upper end
        {"9999", 2346},
        {"99999999999999999999", 2346},
        {"-99999999999999999999", 64},
        {"", 700},  // no number: the bar stays
        {"   ", 700},
        {"abc", 700},
        {"12a", 700},
        {"5 00", 700},
        {"+", 700},
        {"-", 700},
        {"1e3", 700},
        {"0x100", 700},
        {"\xB2", 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // The bar's position 700 lies inside the range and at neither end, so a text that is
        // ignored can be told from one that was held at 64 or 2346.
        EXPECT_EQ(thresholdFromText(c.text, 700), c.expected);
    }
}

// The record is 57 bytes: a head of 5 and four slots of 13. The head holds the key index, the WEP
// mode, the authentication type in two bytes with the low one first, and the encryption level.
// With 2, 1, 1, 1 it reads 02 01 0100 01.
TEST(WepRecordLayout, PositionsKeyBytesPerLevelAndTheSameKeyInEverySlot) {
    struct Case {
        const char* what;
        EncryptionSettings settings;
        const char* head;  // bytes 0..4
        const char* slot;  // each of the four 13-byte slots
    };
    // The level decides how many bytes of the key text are used: 5 for level 1, 13 for level 2 and
    // none for level 0, even if a valid key text is present. A selection of -1 is cut to one byte
    // before it is stored, so the authentication type becomes FF00 and not FFFF.
    const Case cases[] = {
        {"64-bit: 5 key bytes and 8 zeros", wep(2, 1, 1, 1, "0A1B2C3D4E"), "0201010001",
         "0A1B2C3D4E0000000000000000"},
        {"128-bit: 13 key bytes", wep(0, 0, 0, 2, "000102030405060708090A0BFF"), "0000000002",
         "000102030405060708090A0BFF"},
        {"off: no key bytes", wep(3, 0, 1, 0, "0A1B2C3D4E"), "0300010000",
         "00000000000000000000000000"},
        {"no selection: 255, the authentication type's high byte 0", wep(-1, -1, -1, -1, "X"),
         "FFFFFF00FF", "00000000000000000000000000"},
        {"a level whose key text holds no bytes sends zero slots", wep(0, 0, 0, 1, "abc"),
         "0000000001", "00000000000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WepRecord record;
        // As with the configuration record, old contents must not survive: the unused end of a
        // slot has to be zeroed by the encoder.
        record.fill(0xEE);
        encodeWepRecord(c.settings, record);
        const std::string slot = c.slot;
        EXPECT_EQ(hexOf(record), c.head + slot + slot + slot + slot);
    }
}

// An entry is accepted as 0x with 10 or 26 hex digits, or as 5 or 13 ASCII letters and digits,
// depending on the level. Both forms end up as upper-case hex digits without the prefix. Five
// characters are taken as characters even if they could be hex digits, so "abcde" becomes
// 6162636465. A refused entry keeps its text exactly as typed.
TEST(KeyForms, OnlyTheFourFormsAreAcceptedAndConverted) {
    struct Case {
        int level;  // 1 64-bit, 2 128-bit
        std::string entry;
        bool accepted;
        std::string converted;  // the entry's text afterwards
    };
    // Ends in mixed case so that the accepted 128-bit entry shows the change to upper case.
    const std::string hex26 = "00112233445566778899aAbBcC";
    const Case cases[] = {
        // 64-bit
        {1, "0x0123456789", true, "0123456789"},
        {1, "0XabCDef0189", true, "ABCDEF0189"},
        {1, "abcde", true, "6162636465"},
        {1, "A1z9Q", true, "41317A3951"},
        {1, "0123456789", false, "0123456789"},  // bare digits: 10 characters
        {1, "0x012345678", false, "0x012345678"},
        {1, "0x01234567890", false, "0x01234567890"},
        {1, "0x012345678g", false, "0x012345678g"},
        {1, "1x0123456789", false, "1x0123456789"},
        {1, "00x123456789", false, "00x123456789"},
        {1, "abc d", false, "abc d"},
        {1, "abc-d", false, "abc-d"},
        {1,
         "ab\xE9"
         "cd",
         false,
         "ab\xE9"
         "cd"},
        {1, "abcd", false, "abcd"},
        {1, "abcdef", false, "abcdef"},
        {1, "", false, ""},
        {1, "**********", false, "**********"},  // the mask a load leaves in the edits
        {1, "abcdefghijklm", false, "abcdefghijklm"},
        // 128-bit
        {2, "0x" + hex26, true, "00112233445566778899AABBCC"},
        {2, "ABCDEFGHIJKLM", true, "4142434445464748494A4B4C4D"},
        {2, "0123456789abc", true, "30313233343536373839616263"},
        {2, hex26, false, hex26},  // bare digits: 26 characters
        {2, "0x0123456789", false, "0x0123456789"},
        {2, "abcde", false, "abcde"},
        {2, "0x" + hex26.substr(0, 25) + "G", false, "0x" + hex26.substr(0, 25) + "G"},
        {2, "ABCDEFGHIJKL_", false, "ABCDEFGHIJKL_"},
        {2, "0x" + hex26 + "0", false, "0x" + hex26 + "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " '" + c.entry + "'");
        KeyText text;
        // The longest entry in the table has 29 characters and fits in a KeyText. Were the
        // assignment refused, the checks below would run on an empty text.
        ASSERT_TRUE(text.assign(c.entry));
        // Each level has its own function, so an entry of the other level's length must be
        // refused: "abcde" passes for 64-bit and fails for 128-bit.
        EXPECT_EQ(c.level == 1 ? NormalizeKey64(text) : NormalizeKey128(text), c.accepted);
        EXPECT_EQ(text.view(), c.converted);
    }
}

// Follows a key the whole way: the typed "Ab1Z9" is normalized to ten hex digits, and these are
// read back as the five bytes 41 62 31 5A 39.
TEST(KeyForms, KeyBytesComeFromTheConvertedText) {
    std::array<std::uint8_t, 13> bytes{};
    KeyText text;
    text.assign("Ab1Z9");
    ASSERT_TRUE(NormalizeKey64(text));
    ASSERT_TRUE(HexToKeyBytes(bytes, text.view(), 5));
    // For a character entry the key bytes are the characters' codes.
    EXPECT_EQ(hexOf(std::span(bytes).first(5)), "4162315A39");

    // The count limits what is written, not the size of the output. Three bytes are asked for, so
    // the other ten keep their EE. Digits of either case are read.
    bytes.fill(0xEE);
    EXPECT_TRUE(HexToKeyBytes(bytes, "0aFf10", 3));
    EXPECT_EQ(hexOf(bytes), "0AFF10EEEEEEEEEEEEEEEEEEEE");

    // Too short a text, a non-hex digit or too small an output: nothing written.
    for (const char* bad : {"0aFf1", "0aFg10", "0a Ff1"}) {
        bytes.fill(0xEE);
        EXPECT_FALSE(HexToKeyBytes(bytes, bad, 3)) << bad;
        // All three texts begin with the valid pair "0a". A conversion that wrote bytes as it went
        // would have put 0A here before reaching the fault, so the whole text has to be checked
        // first.
        EXPECT_EQ(bytes[0], 0xEE);
    }
    // The text is good for three bytes, but the output has room for two, so the call must fail
    // rather than convert a part.
    EXPECT_FALSE(HexToKeyBytes(std::span(bytes).first(2), "0aFf10", 3));
}

TEST(KeyForms, KeyTextHoldsAtMost31Characters) {
    KeyText text;
    EXPECT_TRUE(text.assign(std::string(31, 'k')));
    // A text that is too long is refused, not cut, and the earlier one stays. The different
    // letters make it visible which of the two is held.
    EXPECT_FALSE(text.assign(std::string(32, 'n')));
    EXPECT_EQ(text.view(), std::string(31, 'k'));
    text.clear();
    EXPECT_EQ(text.view(), "");
}

TEST(KeyFilter, OnlyAsciiLettersDigitsAndBackspacePass) {
    // Goes through all 256 values of a char, the negative ones included where char is signed. An
    // accented letter such as the byte 0xE9 is -23 there and must not pass.
    for (int code = -128; code < 128; ++code) {
        const char key = static_cast<char>(code);
        // The ranges are written out because isalnum would not do: its answer depends on the
        // locale, and it is undefined for most negative values.
        const bool expected = (key >= '0' && key <= '9') || (key >= 'a' && key <= 'z') ||
                              (key >= 'A' && key <= 'Z') || code == 8;
        EXPECT_EQ(passesKeyFilter(key), expected) << code;
    }
}

// Stricter than the threshold field: a plus sign or a blank on either side makes the text no
// number here. The lower limit reaches one further from zero than the upper, so 2147483648 is
// refused while -2147483648 is accepted.
TEST(StoredNumber, OnlyWholeDecimalTextInTheSigned32BitRange) {
    struct Case {
        const char* text;
        bool number;
        std::int32_t value;
    };
    for (const Case& c : {Case{"0", true, 0},
                          Case{"12", true, 12},
                          Case{"-1", true, -1},
                          Case{"007", true, 7},
                          Case{"-0", true, 0},
                          Case{"2147483647", true, std::numeric_limits<std::int32_t>::max()},
                          Case{"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
                          Case{"2147483648", false, 0},
                          Case{"99999999999", false, 0},
                          Case{"-2147483649", false, 0},
                          Case{"", false, 0},
                          Case{"-", false, 0},
                          Case{"12abc", false, 0},
                          Case{" 12", false, 0},
                          Case{"12 ", false, 0},
                          Case{"+1", false, 0},
                          Case{"0x1", false, 0},
                          Case{"1.0", false, 0},
                          Case{"--1", false, 0},
                          Case{"\xEF\xBC\x91", false, 0}}) {
        SCOPED_TRACE(c.text);
        // No case holds 42, so finding it afterwards proves that a refused text left the output
        // alone.
        std::int32_t value = 42;
        EXPECT_EQ(parseStoredNumber(c.text, value), c.number);
        EXPECT_EQ(value, c.number ? c.value : 42);
    }
}

}  // namespace
}  // namespace wlan::test
