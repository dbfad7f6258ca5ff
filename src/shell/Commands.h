#pragma once
// What the command line asks, carried out by the window: its checks, the usage text of a bad
// one, and the Status page's fields as a file.
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/Texts.h"

namespace wlan {

// A command whose switches parsed is checked as the program checks what a user types: an
// /apply's name by the profile name rules, a file by validCommandPath. None when it is good.
CommandLineError commandArgumentError(const Command& command);

// The usage box's text: that the line is wrong, the word it is about, then the switches.
std::string commandUsage(const Texts& texts, std::string_view word);

// The Status page's fields as "Name=value" lines ending in CR LF; a backslash and every control
// character of a value written "\\" and "\xHH", so that each field stays one line.
struct StatusFields {
    std::string_view adapter;
    std::string_view macAddress;
    std::string_view channel;
    std::string_view ssid;
    std::string_view status;
    int signal = -1;  // percent; -1: not measured (ad hoc mode)
    int linkQuality = -1;
};
std::string statusFileText(const StatusFields& fields);

}  // namespace wlan
