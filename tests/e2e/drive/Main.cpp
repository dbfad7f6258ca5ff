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
// The commands live in one table per group (Command.h); this file reads the command line (or,
// with --serve, one invocation per line of input) and runs them.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Command.h"

namespace wlandrive {

namespace {

// Every command, in the order --help lists them.
std::vector<Command> commandTable() {
    const std::span<const Command> groups[] = {
        windowCommands(),     controlCommands(),    accessibilityCommands(), layoutCommands(),
        inputCommands(),      messageBoxCommands(), processFigureCommands(), trayCommands(),
        processEndCommands(), prefixCommands(),     foreignCommands(),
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
        "       wlandrive --serve   (one invocation per line of input; see drive/Main.cpp)\n"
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

// Runs one invocation's options and commands; returns its exit code and prints a failure's
// message to `errors`.
int runInvocation(const std::vector<Command>& table, const Args& all, std::FILE* errors) {
    std::string current;
    try {
        run(table, all, current);
    } catch (const UsageError& e) {
        std::fprintf(errors, "wlandrive: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(errors, "wlandrive: %s: %s\n", current.c_str(), e.what());
        return 1;
    }
    return 0;
}

// --serve: one invocation per line of standard input, for a test script that would otherwise
// start a process per call (seconds each under emulation). A line holds the arguments
// separated by 0x1F, a line feed inside an argument written as 0x1E. The answer is the
// invocation's output, then one line 0x1D EXIT-CODE 0x1D MESSAGE (the failure's message, its
// line feeds written as 0x1E). Each invocation gets a fresh driver; the server ends at the end
// of its input.
constexpr char kServeArgSeparator = '\x1f';
constexpr char kServeLineFeed = '\x1e';
constexpr char kServeEnd = '\x1d';

Args parseServeLine(std::string_view line) {
    Args args(1);
    for (const char ch : line) {
        if (ch == kServeArgSeparator) {
            args.emplace_back();
        } else {
            args.back() += ch == kServeLineFeed ? '\n' : ch;
        }
    }
    return args;
}

int serve(const std::vector<Command>& table) {
    std::string line;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const Args args = parseServeLine(line);
        line.clear();
        // The failure's message is caught in a temporary file: the C runtime of Windows has
        // no memory streams.
        std::FILE* errors = std::tmpfile();
        if (errors == nullptr) {
            std::fputs("wlandrive: --serve: cannot make a temporary file\n", stderr);
            return 1;
        }
        const int rc = runInvocation(table, args, errors);
        std::string message;
        std::rewind(errors);
        for (int e = std::fgetc(errors); e != EOF; e = std::fgetc(errors)) {
            message += e == '\n' ? kServeLineFeed : static_cast<char>(e);
        }
        std::fclose(errors);
        while (!message.empty() && message.back() == kServeLineFeed) {
            message.pop_back();
        }
        std::printf("%c%d%c%s\n", kServeEnd, rc, kServeEnd, message.c_str());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

}  // namespace wlandrive

int main(int argc, char** argv) {
    using namespace wlandrive;
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    const std::vector<Command> table = commandTable();
    const Args all(argv + 1, argv + argc);
    if (all.empty() || all[0] == "--help" || all[0] == "-h") {
        usage(table);
        return all.empty() ? 2 : 0;
    }
    if (all.size() == 1 && all[0] == "--serve") {
        return serve(table);
    }
    return runInvocation(table, all, stderr);
}
