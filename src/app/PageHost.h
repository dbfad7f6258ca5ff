#pragma once
// What a page asks of the window that holds it: the pages know this interface, never the main
// window itself.

#include <array>
#include <cstdint>
#include <string_view>

#include "app/Polling.h"

namespace wlan {

// The tray icon's pictures, in the order of the image list.
namespace tray_picture {
inline constexpr int kConnected = 0;
inline constexpr int kNotConnected = 1;
inline constexpr int kNoAdapter = 2;
}  // namespace tray_picture

class PageHost : public Polling {
  public:
    // (Polling: holds or resumes the poll tick.)
    // Makes the Status page the active one (its show event refreshes it).
    virtual void showStatusPage() = 0;
    // An access point has been joined: the Status page, or, when the network uses WEP
    // (`needsKey`) and encryption is off, the Encryption page with the line that says a key is
    // needed.
    virtual void showJoinedNetwork(bool needsKey) = 0;
    // The Channels page's suggestion for an ad hoc network: the Configuration page selects it
    // and is shown.
    virtual void proposeAdHocChannel(int channel) = 0;
    // The alignment view opens on the access point with `bssid`, joined or not.
    virtual void alignOn(const std::array<std::uint8_t, 6>& bssid) = 0;
    // The Status refresh's verdict on the connection: the tray picture (tray_picture) and,
    // with it, the tray tip.
    virtual void showConnection(int trayPicture) = 0;

  protected:
    ~PageHost() = default;
};

}  // namespace wlan
