#pragma once
// Automatic connection to the user's preferred profiles, run by the poll tick: while the link is
// down in infrastructure mode the RoamingPlanner says when to look; then a scan in the adapter's
// flavour, and on the next tick the site survey it filled is read and the first ticked profile
// heard (chooseRoamingTarget) is applied as Apply applies it.
#include <cstdint>
#include <string>

#include "app/AdapterSession.h"
#include "core/Roaming.h"
#include "platform/System.h"

namespace wlan {

class ApBrowserPage;
class ConfigurationPage;
class ProfilesPage;
class StatusPage;

class AutoConnect {
  public:
    AutoConnect(AdapterSession& session, platform::System& system,
                const ConfigurationPage& configuration, const StatusPage& status,
                ApBrowserPage& apBrowser, ProfilesPage& profiles);
    AutoConnect(const AutoConnect&) = delete;
    AutoConnect& operator=(const AutoConnect&) = delete;

    // The user's own Change, Modify or Apply: no automatic connection for a minute.
    void userApplied();
    // One poll tick, after the pages' own (the Status page has read the link). True when a
    // profile was applied in this tick: appliedProfile() names it.
    bool tick();
    const std::string& appliedProfile() const { return applied_; }
    // A scan of ours runs and its list is read at the next tick.
    bool scanning() const { return scanPending_; }

  private:
    bool startScan();
    // Reads the list the scan filled and applies the profile chosen; the try is over.
    bool chooseAndApply();

    AdapterSession& session_;
    platform::System& system_;
    const ConfigurationPage& configuration_;
    const StatusPage& status_;
    ApBrowserPage& apBrowser_;
    ProfilesPage& profiles_;
    RoamingPlanner planner_;
    bool scanPending_ = false;
    // A vendor-flavour scan, which is stopped once read.
    bool vendorScan_ = false;
    std::string applied_;
};

}  // namespace wlan
