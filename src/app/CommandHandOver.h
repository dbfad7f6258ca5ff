#pragma once
// How a start that was given a command hands it to another copy of the program: the route it
// takes (carry the command out itself, hand it to the copy that runs, or start a copy for it
// first), and the exchange with that copy's window, whose answer is this start's exit code. The
// system is behind OtherCopy, so that the rules (which start hands over, how long it looks and
// asks, when it carries the command out itself after all) are the same for every caller.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/CommandLine.h"

namespace wlan {

enum class StartRoute : std::uint8_t {
    RunHere,      // this start is the program and carries the command out itself
    NothingToDo,  // a copy runs and nothing is asked of it (no command, or /tray alone)
    HandOver,     // a copy runs: it carries the command out and its answer is the exit code
    StartCopy,    // no copy runs: one is started without the command, then handed it
};

// /apply and /import leave the program running. With no copy running, this start starts a copy
// without the command and hands the command to it, so that it can end with the outcome at once:
// a script that waits for it does not wait until the program is closed. /status and /export end
// the program once done, so they are carried out here.
StartRoute startRoute(CommandKind kind, bool copyRunning);

// The other copy as a start reaches it.
class OtherCopy {
  public:
    virtual ~OtherCopy() = default;
    // Whether a copy of the program runs (its mark is there).
    virtual bool running() = 0;
    // Starts a copy of the program with no command (hidden in the tray when `tray`); false when
    // the system could not.
    virtual bool start(bool tray) = 0;
    // Ends the copy start() began if it still runs, and waits for it to be gone; from then on
    // the copy asked is whichever runs, as for a start that began none.
    virtual void stop() = 0;
    // Whether the copy start() began has ended (false when none was begun).
    virtual bool ended() = 0;
    // The answer of the program's window to the command record; nothing while there is no such
    // window. A window that does not take the message answers kCommandRefused.
    virtual std::optional<int> ask(std::span<const std::uint8_t> record) = 0;
    // `path` made whole from this start's folder; nothing when it cannot be.
    virtual std::optional<std::string> wholePath(const std::string& path) = 0;
    // A monotonic clock in milliseconds (it may wrap), and the pause between two asks.
    virtual std::uint32_t nowMs() = 0;
    virtual void pause(std::uint32_t ms) = 0;
};

// How long a start looks for the copy's window, how long it then asks again a copy that answers
// that it is not ready yet (still starting, or its adapter still opening), and how often.
struct HandOverTimes {
    std::uint32_t windowMs = 10 * 1000;
    std::uint32_t answerMs = 10 * 1000;
    std::uint32_t askAgainMs = 250;
};

// The command record asked of the copy until it answers: kCommandDone or kCommandRefused. Nothing
// when no window of the copy was reached: the copy begun ended first, or the window deadline
// passed. A window reached that answers "not ready" until the answer deadline, or is gone with
// its copy, gives kCommandRefused.
std::optional<int> askOtherCopy(OtherCopy& copy, std::span<const std::uint8_t> record,
                                const HandOverTimes& times);

struct StartOutcome {
    // The exit code when another copy took the command (or nothing was asked of it); nothing
    // when this start carries the command out itself.
    std::optional<int> exitCode;
    // A copy was to carry the command but could not be started or reached: this start carries
    // it out instead and says so.
    bool fellBack = false;
};

// The whole of the hand-over for a start given `command` (already checked). A file is made
// whole first, since the copy that runs has a folder of its own. A copy that this start began
// and whose window never came is ended before this start takes over, so that only one program
// remains; when it ended because another copy had started meanwhile (two starts at once, such as
// a logon script's and the Startup folder's), the command goes to that one instead. When no
// window of the program's comes within the deadline although a copy seems to run, nothing has
// taken the command: this start carries it out itself, as with no copy running.
StartOutcome handToOtherCopy(OtherCopy& copy, const Command& command, const HandOverTimes& times);

}  // namespace wlan
