// Feeds arbitrary bytes to the command line's splitting and switches, and to the reader of the
// message a second start hands to the running copy: nothing breaks, and a message that reads
// writes back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto args = wlan::splitCommandLine(line);
    const wlan::ParsedCommand parsed = wlan::parseCommand(args);
    if (parsed.error == wlan::CommandLineError::None &&
        parsed.command.kind != wlan::CommandKind::None) {
        // What a command line can say, the message carries.
        const auto bytes = wlan::encodeCommandMessage(parsed.command);
        const auto back = wlan::decodeCommandMessage(bytes);
        if (parsed.command.argument.size() <= wlan::kMaxCommandArgument &&
            parsed.command.argument.find('\0') == std::string::npos &&
            (!back || *back != parsed.command)) {
            std::abort();
        }
    }
    if (const auto command = wlan::decodeCommandMessage(std::span(data, size))) {
        const auto again = wlan::encodeCommandMessage(*command);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
            std::abort();
        }
    }
    return 0;
}
