#pragma once
// The program's command line, for scripts and administrators:
//   wlanutil.exe /apply NAME          apply a stored profile
//   wlanutil.exe /import FILE         import a profile file, all or none
//   wlanutil.exe /export FILE [/keys] write every profile (with their keys only when asked)
//   wlanutil.exe /status FILE         write the Status page's fields as Name=value lines
//   wlanutil.exe /tray                start hidden in the tray (also beside /apply or /import)
// Switches are case-insensitive. The program is an ANSI one, so it splits the line itself, by
// the rules Windows' own CommandLineToArgvW and the C run-time use (written out here rather than
// called, since that function takes only Unicode): white space outside quotes separates
// arguments; 2n backslashes before a quote give n backslashes and the quote opens or closes a
// quoted part; 2n+1 give n and a literal quote; inside quotes a doubled quote is a literal one;
// other backslashes are literal. The program's own name, the first word, is taken as it stands.
//
// A running copy is handed the command in a WM_COPYDATA message (CommandMessage): its bytes are
// laid out and read byte by byte, as any data from another process must be.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wlan {

// The arguments after the program's name.
std::vector<std::string> splitCommandLine(std::string_view line);

enum class CommandKind : std::uint8_t { None, Apply, Import, Export, Status };

struct Command {
    CommandKind kind = CommandKind::None;
    std::string argument;  // the profile name or the file
    bool keys = false;     // /export: with the profiles' keys
    bool tray = false;     // start hidden in the tray

    bool operator==(const Command&) const = default;
};

// What is wrong with a command line, for the usage box.
enum class CommandLineError : std::uint8_t {
    None,
    UnknownSwitch,      // a switch the program does not know
    NotASwitch,         // a word that belongs to no switch
    MissingArgument,    // /apply, /import, /export or /status without what it names
    TwoCommands,        // more than one of /apply, /import, /export, /status (or one twice)
    KeysWithoutExport,  // /keys belongs to /export
    TrayNotWith,        // /tray with /export or /status, which end the program
    BadName,            // /apply: no valid profile name
    BadPath,            // a file that is no valid path
};

// A file named on the command line: 1 to kMaxCommandPath characters, no control character and
// none of the characters no Windows file name may hold ("<>|*?), as the open and save dialogs
// accept a typed name. Checked before a path is handed to the running copy, so that no longer
// path is ever cut there.
inline constexpr std::size_t kMaxCommandPath = 259;  // MAX_PATH without its NUL
bool validCommandPath(std::string_view path);

struct ParsedCommand {
    Command command;
    CommandLineError error = CommandLineError::None;
    std::string word;  // the word the error is about
};

ParsedCommand parseCommand(std::span<const std::string> args);

// Exit codes of a start that carried out a command.
inline constexpr int kCommandDone = 0;
inline constexpr int kCommandRefused = 1;  // e.g. no such profile, no adapter
inline constexpr int kCommandLineWrong = 2;
// The running copy's answer to a handed-over command it cannot carry out yet (its adapter is not
// ready): the second start asks again until its deadline. Never an exit code.
inline constexpr int kCommandNotReady = 3;

// The WM_COPYDATA record: "WLCM", version 1, the kind, a flags byte (bit 0: keys, bit 1: tray),
// the argument's length (32-bit little-endian), then its bytes. At most kMaxCommandArgument
// bytes: a path or a profile name, never more.
inline constexpr std::uint32_t kCommandMessageId = 0x4D434C57;  // dwData: "WLCM" read as LE
inline constexpr std::size_t kCommandHeaderSize = 11;
inline constexpr std::size_t kMaxCommandArgument = 1024;
std::vector<std::uint8_t> encodeCommandMessage(const Command& command);
// Nothing when the bytes are not such a record, whole and with nothing after it.
std::optional<Command> decodeCommandMessage(std::span<const std::uint8_t> bytes);

}  // namespace wlan
