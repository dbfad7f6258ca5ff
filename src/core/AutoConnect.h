#pragma once
// Automatic connection to the user's preferred profiles, run by the poll tick: while the link is
// down in infrastructure mode and some profile is ticked for it, the RoamingPlanner says when to
// look; then a scan of the survey session's own, and on the next tick the list it filled is read
// (which ends that scan, whatever happened meanwhile) and the first ticked profile heard on an
// access point of matching privacy and not backed off (chooseRoamingTarget) is applied through
// the settings service, as the program's own. The attempt counts as connected only when the
// Status page's reading shows a link to the profile's SSID within kConfirmTicks ticks; otherwise
// that profile backs off on that access point (RoamingBackOff). It holds off for a minute after
// any change the user or a command makes (Change, Modify, a join, a profile), which it hears
// from the settings service, and waits while a settings page holds edits not yet saved.
//
// A profile pinned to its access points joins none other. An unpinned one meets an access point
// new for it only by asking: the choice falls on it, nothing is applied, and the question waits
// for the user's answer (one at a time; meanwhile new access points are passed over, known ones
// still joined). A pinned profile's attempt succeeds only on a link to an access point it knows.
// After any apply of an unpinned profile, whoever asked, the access point its
// link shows within kConfirmTicks is remembered as known for it, unless the user refused it.
#include <array>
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
    // The profile was joined with `bssid`: known for it from now on.
    virtual void rememberJoined(std::string_view profile, const Bssid& bssid) = 0;

  protected:
    ~ProfileSource() = default;
};

// May the profile join an access point it has not met? The names and the SSID are outside text
// (the SSID from the air).
struct JoinQuestion {
    std::string profile;
    std::string ssid;
    Bssid bssid{};
};

class AutoConnect final : private SettingsListener {
  public:
    // Ticks an applied profile has to show its link in before the attempt counts as failed.
    static constexpr int kConfirmTicks = 8;

    AutoConnect(AdapterSession& session, platform::System& system,
                const ConfigurationChoice& configuration, const EncryptionChoice& encryption,
                const LinkStatus& link, SurveySession& survey, SettingsService& settings,
                ProfileSource& profiles);
    AutoConnect(const AutoConnect&) = delete;
    AutoConnect& operator=(const AutoConnect&) = delete;

    // One poll tick, after the pages' own (the Status page has read the link). True when the
    // link of a profile applied earlier shows in this tick: appliedProfile() names it.
    bool tick();
    const std::string& appliedProfile() const { return applied_; }
    // A scan of ours runs and its list is read at the next tick.
    bool scanning() const { return scanPending_; }
    // A profile was applied and its link is awaited.
    bool confirming() const { return confirmTicksLeft_ > 0; }
    const RoamingBackOff& backOff() const { return backOff_; }
    // A question arose in this tick: true once, with `out` filled.
    bool takeQuestion(JoinQuestion& out);
    // The open question (null: none), asked and not yet answered.
    const JoinQuestion* openQuestion() const { return questionOpen_ ? &question_ : nullptr; }
    // The user answered it (or it no longer stands): another may be asked.
    void questionAnswered() { questionOpen_ = false; }

  private:
    // SettingsListener: the user's own change or a command's starts the hold-off and ends an
    // attempt awaiting its link (it counts neither way).
    void changeBegins(const ChangeRecord& record) override;
    // An unpinned profile applied: the access point of its link is learnt.
    void profileApplied(const Profile& profile, ApplyOutcome outcome) override;
    // One tick of that watch.
    void learn();
    // Reads the list the scan filled and applies the profile chosen.
    void chooseAndApply(std::uint64_t nowMs);
    // One tick of an attempt awaiting its link: true when the link shows.
    bool confirm(std::uint64_t nowMs);
    // Some stored profile is one that may be applied.
    bool anyCandidate();

    AdapterSession& session_;
    platform::System& system_;
    const ConfigurationChoice& configuration_;
    const EncryptionChoice& encryption_;
    const LinkStatus& link_;
    SurveySession& survey_;
    SettingsService& settings_;
    ProfileSource& profiles_;
    RoamingPlanner planner_;
    RoamingBackOff backOff_;
    bool scanPending_ = false;
    // What a watch of a profile's link needs of the profile, copied (the list is read again).
    struct Watched {
        std::string name;
        std::string ssid;
        bool pinned = false;
        AccessPointList known;
        AccessPointList refused;
        void take(const Profile& profile);
        // The link shows the profile's network now.
        bool linked(const LinkStatus& link) const;
    };
    // The attempt awaiting its link: the profile and the access point chosen.
    int confirmTicksLeft_ = 0;
    Watched attempt_;
    std::array<std::uint8_t, 6> attemptBssid_{};
    std::string applied_;
    JoinQuestion question_;
    bool questionOpen_ = false;
    bool questionNew_ = false;
    // The profile whose link is watched for its access point, and the ticks left.
    int learnTicksLeft_ = 0;
    Watched learn_;
};

// A change that holds the automatic connection off: whatever the user or a command asks for
// (Change, Modify, a join, a profile), never the program's own.
bool holdsAutoConnectOff(const ChangeRecord& record);

}  // namespace wlan
