// The shared helpers of wlandrive: failures, output lines, numbers, text and waiting.
#include "Common.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace wlandrive {

namespace {

// Gives the wlandrive commands their common tools. Failures travel as exceptions: DriveError from
// fail, UsageError from the number readers. Output goes to stdout as KEY=VALUE lines, and emit
// takes its key from a shared string, so setCommandKey has to run before a command emits anything.
std::string g_key;

}  // namespace

void fail(const std::string& message) {
    throw DriveError(message);
}

std::string hex(unsigned long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llX", value);
    return buffer;
}

std::string lastErrorText() {
    return "error " + std::to_string(GetLastError());
}

std::string yesNo(bool value) {
    return value ? "1" : "0";
}

std::string toAnsi(std::wstring_view text, UINT codePage) {
    if (text.empty()) {
        return {};
    }
    // The first call only measures. The length is passed explicitly, so no terminator is counted
    // or written, and a failed conversion measures 0 and gives an empty string.
    const int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0) {
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size, nullptr, nullptr);
    }
    return out;
}

std::wstring toWide(std::string_view text, UINT codePage) {
    if (text.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    if (size > 0) {
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size);
    }
    return out;
}

bool parseInt(std::string_view text, long long& value) {
    // The longest decimal that fits, -9223372036854775808, has 20 characters.
    if (text.empty() || text.size() > 20) {
        return false;
    }
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(copy.c_str(), &end, 0);
    // Overflow shows in errno, which strtoll sets but does not clear, hence the reset before the
    // call. Text without digits leaves end at the start, and trailing characters leave it short of
    // the terminator: 0x1F gives 31 and 010 gives 8, but 12a is refused.
    if (errno != 0 || end == copy.c_str() || *end != '\0') {
        return false;
    }
    value = parsed;
    return true;
}

long long requireInt(std::string_view text, const char* what) {
    long long value = 0;
    if (!parseInt(text, value)) {
        throw UsageError(std::string(what) + " must be a number, not '" + std::string(text) + "'");
    }
    return value;
}

unsigned requireMs(std::string_view text, const char* what) {
    const long long value = requireInt(text, what);
    if (value < 0 || value >= static_cast<long long>(INFINITE)) {
        throw UsageError(std::string(what) + " must be 0.." + std::to_string(INFINITE - 1) +
                         " milliseconds, not '" + std::string(text) + "'");
    }
    return static_cast<unsigned>(value);
}

void setCommandKey(std::string key) {
    g_key = std::move(key);
}

const std::string& commandKey() {
    return g_key;
}

void emitAs(std::string_view key, std::string_view value) {
    for (;;) {
        const std::size_t end = value.find('\n');
        std::fwrite(key.data(), 1, key.size(), stdout);
        std::fputc('=', stdout);
        // On the last piece end is npos, so the minimum picks the rest of the value. The value
        // "a\nb" under the key k prints k=a and k=b, and an empty value still prints k= once.
        std::fwrite(value.data(), 1, std::min(end, value.size()), stdout);
        std::fputc('\n', stdout);
        if (end == std::string_view::npos) {
            break;
        }
        value.remove_prefix(end + 1);
    }
    // A reader on a pipe sees the result at once instead of when the buffer fills.
    std::fflush(stdout);
}

void emit(std::string_view value) {
    emitAs(g_key, value);
}

void emitLines(const std::vector<std::string>& values) {
    for (const std::string& value : values) {
        emit(value);
    }
}

bool waitFor(unsigned timeoutMs, const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The condition is tested before the deadline, so a timeout of 0 still checks once.
        if (done()) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        Sleep(10);
    }
}

}  // namespace wlandrive
