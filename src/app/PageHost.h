#pragma once
// What a page asks of the window that holds it: the pages know this interface, never the main
// window itself.

#include <string_view>

namespace wlan {

// The tray icon's pictures, in the order of the image list.
namespace tray_picture {
inline constexpr int kConnected = 0;
inline constexpr int kNotConnected = 1;
inline constexpr int kNoAdapter = 2;
}  // namespace tray_picture

class PageHost {
  public:
    // Makes the Status page the active one (its show event refreshes it).
    virtual void showStatusPage() = 0;
    // Makes the Encryption page the active one.
    virtual void showEncryptionPage() = 0;
    // Makes the Configuration page the active one (its show event loads it).
    virtual void showConfigurationPage() = 0;
    // Holds (false) or resumes (true) the poll tick; whether it is on now.
    virtual void setPolling(bool enabled) = 0;
    virtual bool polling() const = 0;
    // The Status refresh's verdict on the connection: the tray picture (tray_picture) and,
    // with it, the tray tip.
    virtual void showConnection(int trayPicture) = 0;
    // A balloon above the tray icon with `text`, under the program's title (the shell shows
    // it at once, whatever the notification switches say: they are for the link's balloons).
    virtual void showBalloon(std::string_view text) = 0;
    // The user has just applied settings of their own (Change, Modify, a profile): the program
    // leaves the connection alone for a while.
    virtual void userApplied() = 0;

  protected:
    ~PageHost() = default;
};

// Holds the poll tick while it lives, and puts it back as it was however the scope is left: a
// handler that writes settings and sends requests is not interleaved with a tick. As it was,
// not on: a handler that runs while the tick itself lets messages through (discovery's settle
// waits) finds polling held by the tick, and must leave it held.
class PollingPause {
  public:
    explicit PollingPause(PageHost& host) : host_(host), was_(host.polling()) {
        host_.setPolling(false);
    }
    ~PollingPause() { host_.setPolling(was_); }
    PollingPause(const PollingPause&) = delete;
    PollingPause& operator=(const PollingPause&) = delete;

  private:
    PageHost& host_;
    bool was_;
};

}  // namespace wlan
