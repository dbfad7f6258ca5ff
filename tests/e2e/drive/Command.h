#pragma once
// The command table of wlandrive: a command's name, its arguments and help as --help lists
// them, and the function that runs it. Each group of commands lives in the file named after
// what it drives; Main.cpp lists the groups in --help order.
#include <span>
#include <string>
#include <vector>

#include "Driver.h"

namespace wlandrive {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* args;  // the argument names, separated by blanks; their count is the arity
    const char* help;
    void (*run)(Driver&, const Args&);
};

// Waiting for the main window and reading the window itself (Window.cpp).
std::span<const Command> windowCommands();
// Reading the controls (Controls.cpp).
std::span<const Command> controlCommands();
// Acting on the controls as a user does (Input.cpp).
std::span<const Command> inputCommands();
// The controls as a screen reader reads them, and their mnemonics (Accessibility.cpp).
std::span<const Command> accessibilityCommands();
// The window's layout: texts that fit, controls that stand whole (Layout.cpp).
std::span<const Command> layoutCommands();
// The program's message boxes (MessageBoxes.cpp).
std::span<const Command> messageBoxCommands();
// The process's resource figures, and its end (Process.cpp).
std::span<const Command> processFigureCommands();
std::span<const Command> processEndCommands();
// The tray icon, its menu, and the window's way into the tray (Tray.cpp).
std::span<const Command> trayCommands();
// The registry and the services of the prefix the program runs in (Prefix.cpp).
std::span<const Command> prefixCommands();
// What another program could send the window: foreign addresses and windows (Foreign.cpp).
std::span<const Command> foreignCommands();

}  // namespace wlandrive
