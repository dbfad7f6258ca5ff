// The command line's words: split as Windows splits them, parsed into one command, a path
// checked, and a command packed into the message that hands it to a running copy and unpacked
// there.
#include "app/CommandLine.h"

#include <algorithm>

namespace wlan {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Folds only A to Z, so the result does not depend on the locale and bytes above 0x7F pass
// unchanged.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the word is folded, so the name must be given in lower case and without its slash. The size
// test comes first and guarantees that word[0] exists even for an empty word.
bool sameSwitch(std::string_view word, std::string_view name) {
    if (word.size() != name.size() + 1 || word[0] != '/') {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (lowerAscii(word[i + 1]) != name[i]) {
            return false;
        }
    }
    return true;
}
}  // namespace

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    // The program's name: up to the closing quote when it starts with one, else up to white
    // space; no backslash rules.
    if (i < n && line[i] == '"') {
        const std::size_t close = line.find('"', 1);
        // Without a closing quote the whole line counts as the program's name and no arguments
        // result.
        i = close == std::string_view::npos ? n : close + 1;
    } else {
        while (i < n && !isBlank(line[i])) {
            ++i;
        }
    }
    std::vector<std::string> args;
    while (true) {
        while (i < n && isBlank(line[i])) {
            ++i;
        }
        if (i >= n) {
            return args;
        }
        std::string arg;
        bool quoted = false;
        // A blank ends the argument only outside quotes; a quoted part left open runs to the end
        // of the line.
        while (i < n && (quoted || !isBlank(line[i]))) {
            if (line[i] == '\\') {
                std::size_t slashes = 0;
                while (i < n && line[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    // Two backslashes before a quote give one and leave the quote to toggle the
                    // quoted state; three give one backslash and a literal quote.
                    arg.append(slashes / 2, '\\');
                    if (slashes % 2 == 1) {
                        arg += '"';
                        ++i;
                    }
                    // An even count leaves the quote to open or close below.
                } else {
                    arg.append(slashes, '\\');
                }
                continue;
            }
            if (line[i] == '"') {
                // Inside quotes, "a""b c" gives the single argument a"b c: the pair adds one quote
                // and the quoted part stays open.
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg += line[i++];
        }
        // Pushed even when empty, so that "" on the line counts as an argument.
        args.push_back(std::move(arg));
    }
}

bool validCommandPath(std::string_view path) {
    constexpr std::string_view kNever = "\"<>|*?";
    return !path.empty() && path.size() <= kMaxCommandPath &&
           std::none_of(path.begin(), path.end(), [&](char c) {
               // The cast keeps bytes from 0x80 up out of the control range where char is signed;
               // as negative values they would be refused.
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                      kNever.find(c) != std::string_view::npos;
           });
}

ParsedCommand parseCommand(std::span<const std::string> args) {
    ParsedCommand parsed;
    // Clears whatever was gathered so far, so an error never comes with a half-filled command.
    auto fail = [&](CommandLineError error, std::string_view word) {
        parsed.error = error;
        parsed.word = std::string(word);
        parsed.command = Command{};
        return parsed;
    };
    struct Named {
        std::string_view name;
        CommandKind kind;
    };
    static constexpr std::array<Named, 4> kCommands = {{{"apply", CommandKind::Apply},
                                                        {"import", CommandKind::Import},
                                                        {"export", CommandKind::Export},
                                                        {"status", CommandKind::Status}}};
    // Held back until all words are read, because /keys may stand before /export.
    bool keys = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (sameSwitch(word, "tray")) {
            parsed.command.tray = true;
            continue;
        }
        if (sameSwitch(word, "keys")) {
            keys = true;
            continue;
        }
        const Named* named = nullptr;
        for (const Named& candidate : kCommands) {
            if (sameSwitch(word, candidate.name)) {
                named = &candidate;
            }
        }
        if (named == nullptr) {
            return fail(word.starts_with('/') ? CommandLineError::UnknownSwitch
                                              : CommandLineError::NotASwitch,
                        word);
        }
        if (parsed.command.kind != CommandKind::None) {
            return fail(CommandLineError::TwoCommands, word);
        }
        // What the switch names follows it; a name or file may not be empty, nor look like a
        // switch (a forgotten argument would otherwise swallow the next switch).
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with('/')) {
            return fail(CommandLineError::MissingArgument, word);
        }
        parsed.command.kind = named->kind;
        // The increment steps over the argument, so the loop does not take it for a switch.
        parsed.command.argument = args[++i];
    }
    if (keys) {
        if (parsed.command.kind != CommandKind::Export) {
            return fail(CommandLineError::KeysWithoutExport, "/keys");
        }
        parsed.command.keys = true;
    }
    if (parsed.command.tray && (parsed.command.kind == CommandKind::Export ||
                                parsed.command.kind == CommandKind::Status)) {
        return fail(CommandLineError::TrayNotWith, "/tray");
    }
    return parsed;
}

namespace {
constexpr std::array<std::uint8_t, 4> kMagic = {'W', 'L', 'C', 'M'};
constexpr std::uint8_t kVersion = 1;
constexpr std::uint8_t kKeysFlag = 1;
constexpr std::uint8_t kTrayFlag = 2;
}  // namespace

std::vector<std::uint8_t> encodeCommandMessage(const Command& command) {
    // Cut to the limit the decoder enforces; the length field holds the cut size.
    const std::size_t length = std::min(command.argument.size(), kMaxCommandArgument);
    std::vector<std::uint8_t> bytes(kCommandHeaderSize + length);
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    bytes[4] = kVersion;
    bytes[5] = static_cast<std::uint8_t>(command.kind);
    bytes[6] =
        static_cast<std::uint8_t>((command.keys ? kKeysFlag : 0) | (command.tray ? kTrayFlag : 0));
    for (std::size_t i = 0; i < 4; ++i) {
        // Lowest byte first: a length of 300 (0x12C) is stored as 2C 01 00 00.
        bytes[7 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    std::copy_n(command.argument.begin(), length, bytes.begin() + kCommandHeaderSize);
    return bytes;
}

std::optional<Command> decodeCommandMessage(std::span<const std::uint8_t> bytes) {
    // The size test must come first, as the reads of the header bytes rely on it. Status is the
    // upper bound for the kind because it is the last enumerator; unknown flag bits are refused,
    // not ignored.
    if (bytes.size() < kCommandHeaderSize ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) || bytes[4] != kVersion ||
        bytes[5] > static_cast<std::uint8_t>(CommandKind::Status) ||
        (bytes[6] & ~(kKeysFlag | kTrayFlag)) != 0) {
        return std::nullopt;
    }
    std::uint32_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        length |= static_cast<std::uint32_t>(bytes[7 + i]) << (8 * i);
    }
    // The subtraction cannot wrap, since the header's size was checked above. A length of 5 needs
    // exactly 16 bytes in all.
    if (length > kMaxCommandArgument || bytes.size() - kCommandHeaderSize != length) {
        return std::nullopt;
    }
    Command command;
    command.kind = static_cast<CommandKind>(bytes[5]);
    command.keys = (bytes[6] & kKeysFlag) != 0;
    command.tray = (bytes[6] & kTrayFlag) != 0;
    command.argument.assign(bytes.begin() + kCommandHeaderSize, bytes.end());
    // Only what a command line could have said: an argument exactly when a command names one,
    // no zero byte (the system would end a path or name there), keys with an export, the tray
    // not with the commands that end the program.
    const bool exporting = command.kind == CommandKind::Export;
    // The first comparison is true on a mismatch: an argument without a command, or a command
    // without its argument.
    if ((command.kind == CommandKind::None) != command.argument.empty() ||
        command.argument.find('\0') != std::string::npos || (command.keys && !exporting) ||
        (command.tray && (exporting || command.kind == CommandKind::Status))) {
        return std::nullopt;
    }
    return command;
}

}  // namespace wlan
