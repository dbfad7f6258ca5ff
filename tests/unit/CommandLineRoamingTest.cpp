// The command line (Windows' splitting rules, the switches, the message a second start hands
// to the running copy) and the rules of automatic connection on a clock the test turns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "core/Roaming.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;
using Args = std::vector<std::string>;

TEST(CommandLineTest, SplitsAsWindowsDoes) {
    struct Case {
        std::string line;
        Args args;
    };
    const std::vector<Case> cases = {
        {"wlanutil.exe", {}},
        {"\"C:\\Program Files\\wlanutil\\wlanutil.exe\" /apply Office", {"/apply", "Office"}},
        // The program's name takes no backslash rules.
        {"C:\\dir\\\"odd\\\" /tray", {"/tray"}},
        {"w.exe   /apply\t\"Home Net\"  ", {"/apply", "Home Net"}},
        {"w.exe /import \"C:\\My Files\\\\\"", {"/import", "C:\\My Files\\"}},
        {"w.exe a\\\\\\\"b", {"a\\\"b"}},         // 3 backslashes and a quote: 1 and a quote
        {"w.exe a\\\\b c\\", {"a\\\\b", "c\\"}},  // backslashes before no quote stay
        {"w.exe \"a\"\"b\"", {"a\"b"}},           // a doubled quote inside quotes
        {"w.exe x\"y z\"w", {"xy zw"}},           // a quoted part inside a word
        {"w.exe \"\" next", {"", "next"}},        // an empty argument
        {"w.exe \"unclosed quote", {"unclosed quote"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.args, splitCommandLine(c.line)) << c.line;
    }
}

TEST(CommandLineTest, SwitchesAndWhatIsWrongWithThem) {
    struct Case {
        Args args;
        CommandLineError error;
        Command command;
    };
    const std::vector<Case> cases = {
        {{}, CommandLineError::None, {}},
        {{"/APPLY", "Office"}, CommandLineError::None, {CommandKind::Apply, "Office"}},
        {{"/tray", "/apply", "Office"},
         CommandLineError::None,
         {CommandKind::Apply, "Office", false, true}},
        {{"/export", "all.wlp", "/Keys"},
         CommandLineError::None,
         {CommandKind::Export, "all.wlp", true}},
        {{"/status", "s.txt"}, CommandLineError::None, {CommandKind::Status, "s.txt"}},
        {{"/import", "a.wlp"}, CommandLineError::None, {CommandKind::Import, "a.wlp"}},
        {{"/tray"}, CommandLineError::None, {CommandKind::None, "", false, true}},
        {{"/apply"}, CommandLineError::MissingArgument, {}},
        {{"/apply", ""}, CommandLineError::MissingArgument, {}},
        {{"/apply", "/tray"}, CommandLineError::MissingArgument, {}},
        {{"/apply", "A", "/import", "b"}, CommandLineError::TwoCommands, {}},
        {{"/apply", "A", "/apply", "B"}, CommandLineError::TwoCommands, {}},
        {{"/delete", "A"}, CommandLineError::UnknownSwitch, {}},
        {{"Office"}, CommandLineError::NotASwitch, {}},
        {{"-apply", "Office"}, CommandLineError::NotASwitch, {}},
        {{"/apply", "A", "/keys"}, CommandLineError::KeysWithoutExport, {}},
        {{"/tray", "/status", "s.txt"}, CommandLineError::TrayNotWith, {}},
    };
    for (const Case& c : cases) {
        const ParsedCommand parsed = parseCommand(c.args);
        EXPECT_EQ(c.error, parsed.error) << ::testing::PrintToString(c.args);
        EXPECT_EQ(c.command, parsed.command) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, TheRunningCopyGetsTheCommandByteForByteAndRefusesAnythingElse) {
    const Command command{CommandKind::Export, "C:\\Profiles\\all,\"x\".wlp", true, false};
    const std::vector<std::uint8_t> bytes = encodeCommandMessage(command);
    ASSERT_EQ(kCommandHeaderSize + command.argument.size(), bytes.size());
    EXPECT_THAT(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + kCommandHeaderSize),
                ElementsAre('W', 'L', 'C', 'M', 1, 3, 1, 23, 0, 0, 0));
    EXPECT_EQ(command, decodeCommandMessage(bytes));

    auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> copy = bytes;
        copy[at] = value;
        return decodeCommandMessage(copy);
    };
    EXPECT_FALSE(changed(0, 'X'));                     // not ours
    EXPECT_FALSE(changed(4, 2));                       // another version
    EXPECT_FALSE(changed(5, 9));                       // no such command
    EXPECT_FALSE(changed(6, 4));                       // an unknown flag
    EXPECT_FALSE(changed(7, 24));                      // length shorter than the bytes
    EXPECT_FALSE(changed(7, 26));                      // or longer
    EXPECT_FALSE(changed(kCommandHeaderSize + 3, 0));  // a zero byte
    EXPECT_FALSE(changed(5, static_cast<std::uint8_t>(CommandKind::Apply)));  // keys, not export
    EXPECT_FALSE(decodeCommandMessage(std::span(bytes).first(kCommandHeaderSize - 1)));
    std::vector<std::uint8_t> huge = encodeCommandMessage(Command{CommandKind::Apply, "x"});
    huge[7] = 0x01;
    huge[8] = 0x04;  // 1025 bytes said
    huge.resize(kCommandHeaderSize + 1025, 'x');
    EXPECT_FALSE(decodeCommandMessage(huge));
}

// --- automatic connection -------------------------------------------------------------------

TEST(RoamingTest, TheFirstTickedProfileHeardWithAUsableKeyAndItsStrongestAccessPoint) {
    const std::vector<RoamingProfile> profiles = {{"Home", false, true},    // not ticked
                                                  {"Office", true, false},  // key unusable
                                                  {"Cafe", true, true},
                                                  {"Lab", true, true}};
    const std::vector<RoamingAp> heard = {{"Lab", {1}, 90},  {"Home", {2}, 99}, {"Office", {3}, 80},
                                          {"Cafe", {4}, 30}, {"Cafe", {5}, 60}, {"cafe", {6}, 95}};
    const auto choice = chooseRoamingTarget(profiles, heard);
    ASSERT_TRUE(choice);
    EXPECT_EQ(2u, choice->profile);  // Cafe before Lab in the user's order
    EXPECT_EQ(4u, choice->ap);       // the stronger Cafe; "cafe" is another network
    EXPECT_FALSE(chooseRoamingTarget(std::span(profiles).first(2), heard));
}

TEST(RoamingTest, TriesAfterTenSecondsWithoutALinkThenWaitsAndHoldsOffForTheUser) {
    RoamingPlanner planner;
    RoamingFacts down{true, true, false, false};
    EXPECT_FALSE(planner.shouldTry(down, 0));
    EXPECT_FALSE(planner.shouldTry(down, 9999));
    EXPECT_TRUE(planner.shouldTry(down, 10000));
    planner.tried(10000);
    EXPECT_FALSE(planner.shouldTry(down, 39999));  // 30 s between tries
    EXPECT_TRUE(planner.shouldTry(down, 40000));
    planner.tried(40000);

    // The link comes back and goes again: ten seconds anew, and the retry wait still counts.
    EXPECT_FALSE(planner.shouldTry({true, true, true, false}, 41000));
    EXPECT_FALSE(planner.shouldTry(down, 60000));
    EXPECT_FALSE(planner.shouldTry(down, 69999));
    EXPECT_TRUE(planner.shouldTry(down, 70000));

    // The user's own Change: a minute of nothing.
    planner.userApplied(70000);
    EXPECT_FALSE(planner.shouldTry(down, 129999));
    EXPECT_TRUE(planner.shouldTry(down, 130000));

    // Never in ad hoc mode, never during the user's scan, never without an adapter.
    EXPECT_FALSE(planner.shouldTry({true, false, false, false}, 200000));
    EXPECT_FALSE(planner.shouldTry({true, true, false, true}, 300000));
    EXPECT_FALSE(planner.shouldTry({false, true, false, false}, 400000));
}

}  // namespace
}  // namespace wlan::test
