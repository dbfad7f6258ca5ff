#pragma once
// Automatic connection to the user's preferred profiles, run by the poll tick: while the link is
// down in infrastructure mode the RoamingPlanner says when to look; then a scan of the survey
// session's own, and on the next tick the list it filled is read and the first ticked profile
// heard (chooseRoamingTarget) is applied through the settings service, as the program's own.
// It holds off for a minute after the user's own Change, Modify or profile (a command's too),
// which it hears from the settings service.
#include <cstdint>
#include <string>
#include <vector>

#include "app/AdapterSession.h"
#include "core/LinkStatus.h"
#include "core/Roaming.h"
#include "core/SettingsChoices.h"
#include "core/SettingsService.h"
#include "core/SurveySession.h"
#include "platform/System.h"
#include "settings/Profiles.h"

namespace wlan {

// The user's profiles as they are stored now, in the user's order (read again when asked).
class ProfileSource {
  public:
    virtual const std::vector<Profile>& currentProfiles() = 0;

  protected:
    ~ProfileSource() = default;
};

class AutoConnect final : private SettingsListener {
  public:
    AutoConnect(AdapterSession& session, platform::System& system,
                const ConfigurationChoice& configuration, const LinkStatus& link,
                SurveySession& survey, SettingsService& settings, ProfileSource& profiles);
    AutoConnect(const AutoConnect&) = delete;
    AutoConnect& operator=(const AutoConnect&) = delete;

    // One poll tick, after the pages' own (the Status page has read the link). True when a
    // profile was applied in this tick: appliedProfile() names it.
    bool tick();
    const std::string& appliedProfile() const { return applied_; }
    // A scan of ours runs and its list is read at the next tick.
    bool scanning() const { return scanPending_; }

  private:
    // SettingsListener: the user's own change (a join aside, for now) starts the hold-off.
    void changeBegins(const ChangeRecord& record) override;
    // Reads the list the scan filled and applies the profile chosen; the try is over.
    bool chooseAndApply();

    AdapterSession& session_;
    platform::System& system_;
    const ConfigurationChoice& configuration_;
    const LinkStatus& link_;
    SurveySession& survey_;
    SettingsService& settings_;
    ProfileSource& profiles_;
    RoamingPlanner planner_;
    bool scanPending_ = false;
    std::string applied_;
};

// A change that holds the automatic connection off: the user's own or a command's Change, Modify
// or profile. (A join does not yet.)
bool holdsAutoConnectOff(const ChangeRecord& record);

}  // namespace wlan
