// wlandrive: reads and drives the main window of wlanutil from another process, the way the
// end-to-end scenarios need it. One invocation runs the commands given on its command line in
// order, prints their results on stdout and stops at the first failure with a message on
// stderr and exit code 1 (2 for a usage error).
//
// Every result is a line KEY=VALUE, so a scenario's expectation names what it reads. The key is
// the command and its arguments joined by dots ("text.SSIDEdit=HomeNet", "query.ticks=35",
// "cell.APSStringGrid.1.0=BSSID"); a command that reads a list prints one such line per entry.
// Actions print nothing, except the message box one opens ("msgbox=TEXT") and the exit code of
// the program they end ("exit=0"). A value with line feeds gives one line per line of it.
//
// The commands live in one table per group (Command.h); this file reads the command line and
// runs them.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>
#include <vector>

#include "Command.h"

namespace wlandrive {

namespace {

// Every command, in the order --help lists them.
std::vector<Command> commandTable() {
    const std::span<const Command> groups[] = {
        windowCommands(),        controlCommands(), inputCommands(),      messageBoxCommands(),
        processFigureCommands(), trayCommands(),    processEndCommands(),
    };
    std::vector<Command> table;
    for (const auto group : groups) {
        table.insert(table.end(), group.begin(), group.end());
    }
    return table;
}

void usage(const std::vector<Command>& table) {
    std::fputs(
        "usage: wlandrive [--timeout MS] [--class NAME] COMMAND [ARGS]... [COMMAND [ARGS]...]\n"
        "Runs the commands in order against the main window (class TMainForm unless --class);\n"
        "CTRL is a control name of the main window or its number. Each result is a line\n"
        "KEY=VALUE, KEY being the command and its arguments joined by dots (text.SSIDEdit);\n"
        "a box an action opens prints msgbox=TEXT. Commands:\n",
        stderr);
    for (const Command& c : table) {
        std::fprintf(stderr, "  %s %s\n      %s\n", c.name, c.args, c.help);
    }
}

std::size_t arity(const Command& command) {
    std::size_t count = 0;
    bool inWord = false;
    for (const char* p = command.args; *p != '\0'; ++p) {
        if (*p != ' ' && !inWord) {
            ++count;
        }
        inWord = *p != ' ';
    }
    return count;
}

// Runs the command line's options and commands in order; `current` names the one running.
void run(const std::vector<Command>& table, const Args& all, std::string& current) {
    Driver driver;
    for (std::size_t i = 0; i < all.size();) {
        current = all[i];
        if (current == "--timeout" || current == "--class") {
            if (i + 1 >= all.size()) {
                throw UsageError(current + " needs a value");
            }
            if (current == "--timeout") {
                driver.timeoutMs = requireMs(all[i + 1], "--timeout");
            } else {
                driver.windowClass = all[i + 1];
            }
            i += 2;
            continue;
        }
        const auto it = std::find_if(table.begin(), table.end(),
                                     [&](const Command& c) { return current == c.name; });
        if (it == table.end()) {
            throw UsageError("unknown command '" + current + "' (--help lists them)");
        }
        const std::size_t n = arity(*it);
        if (i + 1 + n > all.size()) {
            throw UsageError(current + " takes " + it->args);
        }
        const Args args(all.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        all.begin() + static_cast<std::ptrdiff_t>(i + 1 + n));
        std::string key = current;
        for (const std::string& arg : args) {
            key += "." + arg;
        }
        setCommandKey(std::move(key));
        it->run(driver, args);
        i += 1 + n;
    }
}

}  // namespace

}  // namespace wlandrive

int main(int argc, char** argv) {
    using namespace wlandrive;
    _setmode(_fileno(stdout), _O_BINARY);
    const std::vector<Command> table = commandTable();
    const Args all(argv + 1, argv + argc);
    if (all.empty() || all[0] == "--help" || all[0] == "-h") {
        usage(table);
        return all.empty() ? 2 : 0;
    }
    std::string current;
    try {
        run(table, all, current);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "wlandrive: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wlandrive: %s: %s\n", current.c_str(), e.what());
        return 1;
    }
    return 0;
}
