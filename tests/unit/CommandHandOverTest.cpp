// A start's command handed to another copy: which start hands over or starts a copy, what the
// copy is asked, the deadlines for its window and its answer, and when the start carries the
// command out itself. The copy is a script on a clock that the test's pauses turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandHandOver.h"

namespace wlan::test {
namespace {

constexpr std::uint32_t kNever = 0xFFFFFFFF;

// What the other copy does, in milliseconds from the first ask (which is when a started copy
// starts): its window is there from windowAt, it answers "not ready" until readyAt and then
// `answer`; a copy this start began ends at endsAt (its window with it). With `another`, a
// copy started elsewhere holds the program's mark once this start's own has ended, and answers
// `answer` at once.
struct Script {
    bool startable = true;
    std::uint32_t windowAt = 0;
    std::uint32_t readyAt = 0;
    int answer = kCommandDone;
    std::uint32_t endsAt = kNever;
    bool another = false;
};

class ScriptedCopy final : public OtherCopy {
  public:
    explicit ScriptedCopy(Script script, bool running = false)
        : script_(script), running_(running) {}

    bool running() override { return running_ || (script_.another && ownGone()); }
    bool start(bool tray) override {
        started = true;
        startedTray = tray;
        return script_.startable;
    }
    void stop() override { stopped = true; }
    bool ended() override { return started && !stopped && now_ >= script_.endsAt; }
    std::optional<int> ask(std::span<const std::uint8_t> record) override {
        asked = decodeCommandMessage(record);
        // Until stop(), only the window of the copy begun here is looked for.
        if (script_.another && stopped) {
            return script_.answer;
        }
        if (stopped || now_ < script_.windowAt || now_ >= script_.endsAt) {
            return std::nullopt;
        }
        return now_ < script_.readyAt ? kCommandNotReady : script_.answer;
    }
    std::optional<std::string> wholePath(const std::string& path) override {
        if (path.find('!') != std::string::npos) {
            return std::nullopt;  // stands for a path too long once whole
        }
        return path.find(':') == std::string::npos ? "C:\\here\\" + path : path;
    }
    std::uint32_t nowMs() override { return kClockStart + now_; }
    void pause(std::uint32_t ms) override { now_ += ms; }

    std::uint32_t elapsed() const { return now_; }
    bool ownGone() const { return stopped || (started && now_ >= script_.endsAt); }

    bool started = false;
    bool startedTray = false;
    bool stopped = false;
    std::optional<Command> asked;

  private:
    // Near the clock's wrap, so that every deadline is measured across it.
    static constexpr std::uint32_t kClockStart = 0xFFFFF000;
    Script script_;
    bool running_;
    std::uint32_t now_ = 0;
};

Command command(CommandKind kind, std::string argument = "", bool tray = false) {
    Command made;
    made.kind = kind;
    made.argument = std::move(argument);
    made.tray = tray;
    return made;
}

struct Case {
    const char* what;
    Command command;
    bool copyRunning;
    Script script;
    std::optional<int> exitCode;  // nothing: this start carries the command out
    bool fellBack;
    bool started;
    bool stopped;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class HandOverTable : public ::testing::TestWithParam<Case> {};

TEST_P(HandOverTable, EndsWithTheCopysAnswerOrCarriesTheCommandOutItself) {
    const Case& c = GetParam();
    ScriptedCopy copy(c.script, c.copyRunning);
    const StartOutcome outcome = handToOtherCopy(copy, c.command, HandOverTimes{});
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.fellBack, c.fellBack);
    EXPECT_EQ(copy.started, c.started);
    EXPECT_EQ(copy.stopped, c.stopped);
    // Only a copy that runs or was started is asked, and then with the command itself.
    if (c.command.kind == CommandKind::None || (!c.copyRunning && !c.started)) {
        EXPECT_FALSE(copy.asked.has_value());
    }
}

const Script kAnswersDone{};
const Script kAnswersRefused{.answer = kCommandRefused};
const Script kNoWindow{.windowAt = kNever};
const Script kCannotStart{.startable = false};

INSTANTIATE_TEST_SUITE_P(
    Starts, HandOverTable,
    ::testing::Values(
        // No copy running: /apply and /import go to a copy started for them.
        Case{"first apply, copy done", command(CommandKind::Apply, "Office"), false, kAnswersDone,
             kCommandDone, false, true, false},
        Case{"first import, copy refuses", command(CommandKind::Import, "a.wlp"), false,
             kAnswersRefused, kCommandRefused, false, true, false},
        Case{"first apply, no copy can start", command(CommandKind::Apply, "Office"), false,
             kCannotStart, std::nullopt, true, true, false},
        Case{"first import, the copy's window never comes", command(CommandKind::Import, "a.wlp"),
             false, kNoWindow, std::nullopt, true, true, true},
        Case{"first apply, the copy ends without a window", command(CommandKind::Apply, "Office"),
             false, Script{.windowAt = kNever, .endsAt = 1000}, std::nullopt, true, true, true},
        Case{"first import, the copy ends as another start's copy took the mark",
             command(CommandKind::Import, "a.wlp"), false,
             Script{.windowAt = kNever, .answer = kCommandRefused, .endsAt = 500, .another = true},
             kCommandRefused, false, true, true},
        Case{"first apply, the copy ends after its window (no adapter)",
             command(CommandKind::Apply, "Office"), false,
             Script{.readyAt = kNever, .endsAt = 2000}, kCommandRefused, false, true, false},
        // No copy running: the rest is carried out here, as the program ends after it anyway.
        Case{"first start alone", command(CommandKind::None), false, kAnswersDone, std::nullopt,
             false, false, false},
        Case{"first tray", command(CommandKind::None, "", true), false, kAnswersDone, std::nullopt,
             false, false, false},
        Case{"first export", command(CommandKind::Export, "all.wlp"), false, kAnswersDone,
             std::nullopt, false, false, false},
        Case{"first status", command(CommandKind::Status, "s.txt"), false, kAnswersDone,
             std::nullopt, false, false, false},
        // A copy running: every command goes to it. Only when no window of the program's comes
        // (the copy stuck before its window, or another program holding the name of its mark)
        // is it carried out here: nothing else took it.
        Case{"second start alone", command(CommandKind::None), true, kAnswersRefused, kCommandDone,
             false, false, false},
        Case{"second apply", command(CommandKind::Apply, "Office"), true, kAnswersDone,
             kCommandDone, false, false, false},
        Case{"second import refused", command(CommandKind::Import, "a.wlp"), true, kAnswersRefused,
             kCommandRefused, false, false, false},
        Case{"second export", command(CommandKind::Export, "all.wlp"), true, kAnswersDone,
             kCommandDone, false, false, false},
        Case{"second status, no window of the program's", command(CommandKind::Status, "s.txt"),
             true, kNoWindow, std::nullopt, true, false, false},
        Case{"second apply, no window of the program's", command(CommandKind::Apply, "Office"),
             true, kNoWindow, std::nullopt, true, false, false},
        Case{"second import, its window gone before it answered",
             command(CommandKind::Import, "a.wlp"), true, Script{.readyAt = kNever, .endsAt = 500},
             kCommandRefused, false, false, false},
        Case{"second apply, answer neither done nor refused", command(CommandKind::Apply, "A"),
             true, Script{.answer = 7}, kCommandRefused, false, false, false}));

// The copy is started with /tray only when asked, and handed the command as this start has it,
// with a file made whole from this start's folder.
TEST(HandOverTest, TheCopyGetsTheTrayAndTheCommandWithItsFileMadeWhole) {
    ScriptedCopy copy(kAnswersDone);
    handToOtherCopy(copy, command(CommandKind::Import, "profiles\\a.wlp", true), HandOverTimes{});
    EXPECT_TRUE(copy.startedTray);
    EXPECT_EQ(copy.asked, command(CommandKind::Import, "C:\\here\\profiles\\a.wlp", true));

    ScriptedCopy plain(kAnswersDone);
    handToOtherCopy(plain, command(CommandKind::Apply, "Home"), HandOverTimes{});
    EXPECT_FALSE(plain.startedTray);
    EXPECT_EQ(plain.asked, command(CommandKind::Apply, "Home"));
}

// A file that cannot be made whole cannot be handed over: a copy running refuses it unasked; a
// first start starts no copy and opens the file itself, from its own folder.
TEST(HandOverTest, AFileThatCannotBeMadeWholeIsNeverHandedOver) {
    ScriptedCopy running(kAnswersDone, true);
    const StartOutcome second =
        handToOtherCopy(running, command(CommandKind::Export, "x!.wlp"), HandOverTimes{});
    EXPECT_EQ(second.exitCode, kCommandRefused);
    EXPECT_FALSE(running.asked.has_value());

    ScriptedCopy none(kAnswersDone);
    const StartOutcome first =
        handToOtherCopy(none, command(CommandKind::Import, "x!.wlp"), HandOverTimes{});
    EXPECT_EQ(first.exitCode, std::nullopt);
    EXPECT_TRUE(first.fellBack);
    EXPECT_FALSE(none.started);
}

// The window has 10 s to come, and from its first answer the copy has 10 s more to be ready
// (its start-up and its adapter's opening); each wait ends as soon as its outcome is known.
TEST(HandOverTest, DeadlinesForTheWindowAndThenForTheAnswer) {
    struct Timing {
        Script script;
        std::optional<int> answer;
        std::uint32_t endedBy;  // the clock when the asking ended, at most
    };
    const std::vector<Timing> timings = {
        // Window late in its 10 s, ready late in the next 10 s.
        {Script{.windowAt = 9000, .readyAt = 18500}, kCommandDone, 19000},
        // Never ready: refused once 10 s have passed since the window's first answer.
        {Script{.windowAt = 9000, .readyAt = kNever}, kCommandRefused, 19000},
        // No window within 10 s.
        {Script{.windowAt = 10500}, std::nullopt, 10000},
        // A copy that ends before its window is given up on at once.
        {Script{.windowAt = kNever, .endsAt = 750}, std::nullopt, 750},
        // Ready at once: no pause at all.
        {Script{}, kCommandDone, 0},
    };
    const std::vector<std::uint8_t> record = encodeCommandMessage(command(CommandKind::Apply, "A"));
    for (const Timing& timing : timings) {
        ScriptedCopy copy(timing.script);
        copy.start(false);
        EXPECT_EQ(askOtherCopy(copy, record, HandOverTimes{}), timing.answer)
            << "window at " << timing.script.windowAt << ", ready at " << timing.script.readyAt;
        EXPECT_LE(copy.elapsed(), timing.endedBy) << "window at " << timing.script.windowAt;
    }
}

}  // namespace
}  // namespace wlan::test
