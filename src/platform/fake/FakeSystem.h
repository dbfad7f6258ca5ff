#pragma once
// The operating system for the unit tests: records boxes, waits and output, hands out fake events
// and icons, and never really sleeps.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/System.h"
#include "platform/fake/WindowsNameLess.h"

namespace wlan::platform::fake {

// Records what the program asks of the operating system and never blocks: sleep returns at
// once, message boxes are only remembered, files and icons exist because a test said so.
class FakeSystem : public System {
  public:
    struct MessageBoxCall {
        std::string text;
        std::string caption;
        MessageIcon icon = MessageIcon::Error;
        // A Yes/No question, and the answer it got.
        bool question = false;
        bool answeredYes = false;
    };

    FakeSystem();

    void sleep(std::uint32_t milliseconds) override;
    void processMessages() override;
    void messageBox(const char* text, const char* caption, MessageIcon icon) override;
    // Answers with the next of `answers`; none left: No, the default button.
    bool askYesNo(const char* text, const char* caption) override;
    EventHandle createEvent() override;
    void closeEvent(EventHandle event) override;
    bool openNamedEvent(const char* name) override;
    bool createNamedEvent(const char* name) override;
    bool fileExists(const char* name) override;
    IconHandle loadIconFile(const char* name, int size) override;
    void destroyIcon(IconHandle icon) override;
    void writeStdout(std::string_view text) override;
    void iconTitleFont(std::string& faceName, int& height) override;
    int screenDpi() override;
    // The clock the program reads (below): moved by the test, and by sleep, which waits on it.
    ClockReading now() override { return clock; }
    bool copyToClipboard(std::string_view text) override;

    // Run inside sleep (with the milliseconds asked for) and processMessages, so a test can
    // let the world change during a wait or run a handler in the middle of one.
    std::function<void(std::uint32_t)> onSleep;
    std::function<void()> onProcessMessages;

    std::size_t sleepCount() const { return sleepCount_; }
    std::uint64_t totalSleepMs() const { return totalSleepMs_; }
    std::size_t processMessagesCount() const { return processMessagesCount_; }
    const std::vector<MessageBoxCall>& messageBoxes() const { return messageBoxes_; }
    // The answers of the coming questions, first first (true: Yes).
    std::deque<bool> answers;

    // Events: the next `count` createEvent calls fail; or every one while failEvents is set.
    void failNextEvents(std::size_t count) { failNextEvents_ = count; }
    bool failEvents = false;
    std::size_t liveEventCount() const { return liveEvents_.size(); }
    std::size_t eventsCreated() const { return eventsCreated_; }
    bool isLiveEvent(EventHandle event) const;

    // Named events, as if made by another process of the session. createNamedEvent fails
    // when the event exists already (another instance made it first).
    void addNamedEvent(std::string_view name) { namedEvents_.emplace(name); }
    bool hasNamedEvent(std::string_view name) const { return namedEvents_.contains(name); }
    bool failNamedEventCreate = false;

    // Files in the current directory; names compare case-insensitively, as Windows does.
    void addFile(std::string_view name);
    void addIconFile(std::string_view name);
    // A file that exists but does not load as an icon.
    void addBadIconFile(std::string_view name);
    std::size_t liveIconCount() const { return liveIcons_.size(); }
    // The file and size an icon was loaded from; nullopt for an icon not live.
    std::optional<std::string> iconSource(IconHandle icon) const;
    std::optional<int> iconSize(IconHandle icon) const;

    const std::string& stdoutText() const { return stdout_; }
    // Empties the captured output but keeps its storage, so a benchmark that clears it between
    // ticks sees no allocation from the diagnostics.
    void clearStdout() { stdout_.clear(); }

    void setIconTitleFont(std::string_view faceName, int height);
    void setScreenDpi(int dpi) { dpi_ = dpi; }

    // The clock the program reads; advanceClock moves both of its readings on.
    ClockReading clock{1000, 2026, 12, 17, 9, 30, 0};
    void advanceClock(std::uint64_t milliseconds);
    // What the program last put on the clipboard; refuseClipboard: it cannot have it.
    std::string clipboard;
    bool refuseClipboard = false;

    // closeEvent or destroyIcon of something not live (a double release).
    std::size_t invalidReleases() const { return invalidReleases_; }

  private:
    struct LoadedIcon {
        std::string source;
        int size = 0;
    };
    enum class FileKind { Plain, Icon, BadIcon };

    std::size_t sleepCount_ = 0;
    std::uint64_t totalSleepMs_ = 0;
    std::size_t processMessagesCount_ = 0;
    std::vector<MessageBoxCall> messageBoxes_;
    std::size_t failNextEvents_ = 0;
    std::uintptr_t nextHandle_ = 0x100;
    // A reserved vector, not a node container: the program creates and closes an event at
    // every adapter open, once a second, and that must not allocate.
    std::vector<EventHandle> liveEvents_;
    std::size_t eventsCreated_ = 0;
    std::set<std::string, std::less<>> namedEvents_;
    std::map<std::string, FileKind, WindowsNameLess> files_;
    std::map<IconHandle, LoadedIcon> liveIcons_;
    std::string stdout_;
    std::string fontFace_ = "MS Shell Dlg";
    int fontHeight_ = -11;
    int dpi_ = 96;
    std::size_t invalidReleases_ = 0;
};

}  // namespace wlan::platform::fake
