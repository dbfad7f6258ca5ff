#pragma once
// What every part of wlandrive shares: its two kinds of failure, the KEY=VALUE output, numbers
// from the command line, text conversion and waiting.
#include <windows.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wlandrive {

// A request the window cannot satisfy: the run stops with exit code 1.
struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A request the driver cannot understand: exit code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message);

std::string hex(unsigned long long value);
std::string lastErrorText();
std::string yesNo(bool value);
// Wide text in the ANSI code page, the one the scenarios compare with (or in another).
std::string toAnsi(std::wstring_view text, UINT codePage = CP_ACP);
// ANSI text (a command line's argument) as wide text (or text in another code page).
std::wstring toWide(std::string_view text, UINT codePage = CP_ACP);

// A whole decimal, hex (0x) or octal (0) number; false for anything else.
bool parseInt(std::string_view text, long long& value);
// The number `text`, or a usage error naming the argument `what`.
long long requireInt(std::string_view text, const char* what);
// A duration in milliseconds for Sleep and the waits: a negative one would wrap round to a
// wait of weeks or, at 0xFFFFFFFF, to INFINITE, so both are usage errors.
unsigned requireMs(std::string_view text, const char* what);

// The key of the command running now: its name and arguments joined by dots.
void setCommandKey(std::string key);
const std::string& commandKey();
// A result line KEY=VALUE; a value holding line feeds (a tray tip, a message box's text) gives
// a line per line, each with the key.
void emitAs(std::string_view key, std::string_view value);
// A result line of the running command.
void emit(std::string_view value);
void emitLines(const std::vector<std::string>& values);

using Clock = std::chrono::steady_clock;

// Polls `done` every 10 ms until it holds or `timeoutMs` passes; true when it held.
bool waitFor(unsigned timeoutMs, const std::function<bool()>& done);

}  // namespace wlandrive
