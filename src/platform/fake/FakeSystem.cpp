// The recording operating system of the unit tests.
#include "platform/fake/FakeSystem.h"

#include <algorithm>

namespace wlan::platform::fake {

namespace {
// How many events can be live at once before the vector has to grow and allocate.
constexpr std::size_t kReservedEvents = 16;
}

FakeSystem::FakeSystem() {
    liveEvents_.reserve(kReservedEvents);
}

// Returns at once, but counts the call and moves the clock on by the full wait. The clock moves
// before onSleep runs, so a hook that calls now() sees the time at the end of the wait.
void FakeSystem::sleep(std::uint32_t milliseconds) {
    ++sleepCount_;
    totalSleepMs_ += milliseconds;
    advanceClock(milliseconds);
    if (onSleep) {
        onSleep(milliseconds);
    }
}

void FakeSystem::processMessages() {
    ++processMessagesCount_;
    if (onProcessMessages) {
        onProcessMessages();
    }
}

void FakeSystem::messageBox(const char* text, const char* caption, MessageIcon icon) {
    messageBoxes_.push_back({text ? text : "", caption ? caption : "", icon});
}

// Takes one answer off the queue per question and records the box together with the answer given,
// so messageBoxes() shows questions and plain boxes in one sequence.
bool FakeSystem::askYesNo(const char* text, const char* caption) {
    bool yes = false;
    if (!answers.empty()) {
        yes = answers.front();
        answers.pop_front();
    }
    messageBoxes_.push_back(
        {text ? text : "", caption ? caption : "", MessageIcon::Warning, true, yes});
    return yes;
}

EventHandle FakeSystem::createEvent() {
    // Tested before the countdown, so calls that fail through failEvents use up none of the
    // failures set by failNextEvents.
    if (failEvents) {
        return {};
    }
    if (failNextEvents_ > 0) {
        --failNextEvents_;
        return {};
    }
    // Events and icons draw from the same counter, and values are not reused: 0x100, then 0x104,
    // and so on. A handle kept after its release therefore can't match a newer object.
    EventHandle event(nextHandle_);
    nextHandle_ += 4;
    liveEvents_.push_back(event);
    ++eventsCreated_;
    return event;
}

// Fills the gap with the last element and shortens the vector, which keeps its capacity but not
// the order of the events. A handle that isn't live changes nothing but the count of invalid
// releases.
void FakeSystem::closeEvent(EventHandle event) {
    auto it = std::find(liveEvents_.begin(), liveEvents_.end(), event);
    if (it == liveEvents_.end()) {
        ++invalidReleases_;
        return;
    }
    *it = liveEvents_.back();
    liveEvents_.pop_back();
}

bool FakeSystem::isLiveEvent(EventHandle event) const {
    return std::find(liveEvents_.begin(), liveEvents_.end(), event) != liveEvents_.end();
}

bool FakeSystem::openNamedEvent(const char* name) {
    return name && namedEvents_.contains(std::string_view(name));
}

bool FakeSystem::createNamedEvent(const char* name) {
    if (failNamedEventCreate || !name) {
        return false;
    }
    // Like CreateEventA's ERROR_ALREADY_EXISTS: another instance got there first.
    return namedEvents_.emplace(name).second;
}

bool FakeSystem::fileExists(const char* name) {
    return name && files_.contains(std::string_view(name));
}

IconHandle FakeSystem::loadIconFile(const char* name, int size) {
    if (!name) {
        return {};
    }
    // A plain file, a bad icon file and a missing name all give the empty handle, and no handle
    // value is used up.
    auto it = files_.find(std::string_view(name));
    if (it == files_.end() || it->second != FileKind::Icon) {
        return {};
    }
    IconHandle icon(nextHandle_);
    nextHandle_ += 4;
    // Records the name as the file was added, not as the caller spelled it, since the lookup
    // ignores case.
    liveIcons_.emplace(icon, LoadedIcon{it->first, size});
    return icon;
}

void FakeSystem::destroyIcon(IconHandle icon) {
    if (liveIcons_.erase(icon) == 0) {
        ++invalidReleases_;
    }
}

void FakeSystem::writeStdout(std::string_view text) {
    stdout_.append(text);
}

void FakeSystem::iconTitleFont(std::string& faceName, int& height) {
    faceName = fontFace_;
    height = fontHeight_;
}

int FakeSystem::screenDpi() {
    return dpi_;
}

void FakeSystem::addFile(std::string_view name) {
    // Adding a name again changes its kind but keeps the first spelling as the key.
    files_.insert_or_assign(std::string(name), FileKind::Plain);
}

void FakeSystem::addIconFile(std::string_view name) {
    files_.insert_or_assign(std::string(name), FileKind::Icon);
}

void FakeSystem::addBadIconFile(std::string_view name) {
    files_.insert_or_assign(std::string(name), FileKind::BadIcon);
}

std::optional<std::string> FakeSystem::iconSource(IconHandle icon) const {
    auto it = liveIcons_.find(icon);
    if (it == liveIcons_.end()) {
        return std::nullopt;
    }
    return it->second.source;
}

std::optional<int> FakeSystem::iconSize(IconHandle icon) const {
    auto it = liveIcons_.find(icon);
    if (it == liveIcons_.end()) {
        return std::nullopt;
    }
    return it->second.size;
}

void FakeSystem::setIconTitleFont(std::string_view faceName, int height) {
    fontFace_ = faceName;
    fontHeight_ = height;
}

void FakeSystem::advanceClock(std::uint64_t milliseconds) {
    clock.monotonicMs += milliseconds;
    // Works in seconds since midnight and wraps at 86400: 23:59:59 plus 2000 ms gives 86401 %
    // 86400 = 1, so 00:00:01.
    const std::uint64_t seconds =
        (clock.hour * 3600u + clock.minute * 60u + clock.second + milliseconds / 1000) % 86400;
    clock.hour = static_cast<std::uint8_t>(seconds / 3600);
    clock.minute = static_cast<std::uint8_t>(seconds / 60 % 60);
    clock.second = static_cast<std::uint8_t>(seconds % 60);
}

bool FakeSystem::copyToClipboard(std::string_view text) {
    if (refuseClipboard) {
        return false;
    }
    clipboard.assign(text);
    return true;
}

}  // namespace wlan::platform::fake
