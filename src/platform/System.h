#pragma once
// The seam to the rest of the operating system (sleep, messages, boxes, events, icons, output), and
// the owners of its events and icons.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Handle.h"

namespace wlan::platform {

// Win32 kernel and GDI objects as the seam hands them out; 0 means none.
using EventHandle = Handle<struct EventTag>;
using IconHandle = Handle<struct IconTag>;

// The picture of a message box: an error report, or a refusal the user can put right.
enum class MessageIcon : std::uint8_t { Error, Warning };

// The time now: a millisecond count that only goes forward, for durations, and the local date
// and time, for what the user reads (a recording's lines, the survey's times of day).
struct ClockReading {
    std::uint64_t monotonicMs = 0;
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
};

// The operating system services the program uses outside the registry, the access library
// and the service manager. The fake records calls and never really sleeps.
class System {
  public:
    virtual ~System() = default;

    virtual void sleep(std::uint32_t milliseconds) = 0;
    // Runs every window message that is waiting, then returns (the framework's
    // ProcessMessages). A quit request stays queued for the main loop.
    virtual void processMessages() = 0;
    // A modal box with one OK button and `icon`, owned by the program's main window while that
    // exists. Only the message route (app/MessageRoute.h) calls it.
    virtual void messageBox(const char* text, const char* caption, MessageIcon icon) = 0;
    // A modal question with the buttons Yes and No, No the default (Enter answers No), owned
    // as messageBox's are: true when the user answered Yes. Only the message route calls it.
    virtual bool askYesNo(const char* text, const char* caption) = 0;

    // An unnamed auto-reset event, initially not signalled; 0 on failure.
    virtual EventHandle createEvent() = 0;
    virtual void closeEvent(EventHandle event) = 0;

    // The single-instance marker: open an existing named event (true when one exists) and
    // create one (manual-reset, not signalled; the handle stays open for the process's life).
    virtual bool openNamedEvent(const char* name) = 0;
    virtual bool createNamedEvent(const char* name) = 0;

    // Files named relative to the current directory.
    virtual bool fileExists(const char* name) = 0;
    // Loads an icon file at 16 x 16 or its own size; 0 when the file is no loadable icon.
    virtual IconHandle loadIconFile(const char* name, int size) = 0;
    virtual void destroyIcon(IconHandle icon) = 0;

    // Diagnostic lines on standard output.
    virtual void writeStdout(std::string_view text) = 0;

    // The face name and height (negative: character height in pixels) of the system's
    // icon-title font, and the screen's pixels per logical inch.
    virtual void iconTitleFont(std::string& faceName, int& height) = 0;
    virtual int screenDpi() = 0;

    virtual ClockReading now() = 0;
    // Puts `text` on the clipboard as the program's ANSI text, in place of what it held; false
    // when the clipboard cannot be had (another program holds it open).
    virtual bool copyToClipboard(std::string_view text) = 0;
};

// Owns one event or one icon of a System: UniqueIcon(system, system.loadIconFile(...)).
using UniqueEvent = UniqueHandle<EventHandle, CloseWith<&System::closeEvent>>;
using UniqueIcon = UniqueHandle<IconHandle, CloseWith<&System::destroyIcon>>;

}  // namespace wlan::platform
