// A start's command handed to another copy of the program: the route, the asking with its two
// deadlines, and what the start does when no copy could take the command.
#include "app/CommandHandOver.h"

#include <vector>

namespace wlan {

StartRoute startRoute(CommandKind kind, bool copyRunning) {
    if (copyRunning) {
        return kind == CommandKind::None ? StartRoute::NothingToDo : StartRoute::HandOver;
    }
    return kind == CommandKind::Apply || kind == CommandKind::Import ? StartRoute::StartCopy
                                                                     : StartRoute::RunHere;
}

std::optional<int> askOtherCopy(OtherCopy& copy, std::span<const std::uint8_t> record,
                                const HandOverTimes& times) {
    const std::uint32_t started = copy.nowMs();
    // From the first time a window of the copy answered: it then has answerMs to be ready.
    std::optional<std::uint32_t> reached;
    for (;;) {
        // Read before asking: an ask that comes too late still gets its answer.
        const std::uint32_t now = copy.nowMs();
        const bool late =
            reached ? now - *reached >= times.answerMs : now - started >= times.windowMs;
        if (const std::optional<int> answer = copy.ask(record)) {
            if (*answer != kCommandNotReady) {
                return *answer == kCommandDone ? kCommandDone : kCommandRefused;
            }
            if (!reached) {
                reached = now;
            }
        } else if (copy.ended()) {
            // Gone: a copy that never showed a window can be replaced by this start; one that
            // did went away with the command undone.
            return reached ? std::optional<int>(kCommandRefused) : std::nullopt;
        }
        if (late) {
            return reached ? std::optional<int>(kCommandRefused) : std::nullopt;
        }
        copy.pause(times.askAgainMs);
    }
}

StartOutcome handToOtherCopy(OtherCopy& copy, const Command& command, const HandOverTimes& times) {
    const StartRoute route = startRoute(command.kind, copy.running());
    switch (route) {
        case StartRoute::RunHere:
            return {};
        case StartRoute::NothingToDo:
            return {kCommandDone, false};
        case StartRoute::HandOver:
        case StartRoute::StartCopy:
            break;
    }
    const bool startsCopy = route == StartRoute::StartCopy;
    Command handed = command;
    if (handed.kind != CommandKind::Apply) {
        std::optional<std::string> whole = copy.wholePath(handed.argument);
        if (!whole || !validCommandPath(*whole)) {
            // The running copy could not find the file; this start, whose folder it is in, can.
            return startsCopy ? StartOutcome{std::nullopt, true}
                              : StartOutcome{kCommandRefused, false};
        }
        handed.argument = std::move(*whole);
    }
    if (startsCopy && !copy.start(command.tray)) {
        return {std::nullopt, true};
    }
    const std::vector<std::uint8_t> record = encodeCommandMessage(handed);
    std::optional<int> answer = askOtherCopy(copy, record, times);
    if (!answer && startsCopy) {
        copy.stop();
        if (copy.running()) {
            answer = askOtherCopy(copy, record, times);
        }
    }
    if (answer) {
        return {*answer, false};
    }
    // No window of the program's answered: the copy begun here never showed one, or the mark
    // says a copy runs and none of its windows is there (a copy stuck before its window, another
    // program that holds a mark of that name). Nothing took the command, so this start carries it
    // out itself and says so. Starting a copy would not help while the mark is there: the copy
    // would find it and end.
    return {std::nullopt, true};
}

}  // namespace wlan
