// Automatic connection: when to look, the scan, the choice and the apply.
#include "core/AutoConnect.h"

#include <algorithm>
#include <optional>

#include "adapter/StaticRecord.h"
#include "records/SiteSurvey.h"

namespace wlan {

bool holdsAutoConnectOff(const ChangeRecord& record) {
    return record.actor != Actor::Program && record.kind != ChangeKind::Join;
}

AutoConnect::AutoConnect(AdapterSession& session, platform::System& system,
                         const ConfigurationChoice& configuration, const LinkStatus& link,
                         SurveySession& survey, SettingsService& settings, ProfileSource& profiles)
    : session_(session),
      system_(system),
      configuration_(configuration),
      link_(link),
      survey_(survey),
      settings_(settings),
      profiles_(profiles) {
    settings_.listen(*this);
}

void AutoConnect::changeBegins(const ChangeRecord& record) {
    if (holdsAutoConnectOff(record)) {
        planner_.userApplied(record.atMs);
    }
}

bool AutoConnect::tick() {
    const std::uint64_t now = system_.now().monotonicMs;
    RoamingFacts facts;
    facts.adapterReady = session_.AdapterReady();
    facts.infrastructure = configuration_.infrastructureMode();
    // A tick that could not read the link counts as one with a link: nothing is done on a
    // guess.
    facts.connected = !link_.linkRead() || link_.linkUp();
    facts.browserScanning = survey_.ScanActive();
    if (scanPending_) {
        scanPending_ = false;
        planner_.tried(now);
        // The link may have come back, or the user started a scan of their own, meanwhile.
        if (facts.adapterReady && facts.infrastructure && !facts.connected &&
            !facts.browserScanning) {
            return chooseAndApply();
        }
        return false;
    }
    if (!planner_.shouldTry(facts, now)) {
        return false;
    }
    if (!survey_.startAutomaticScan()) {
        planner_.tried(now);
        return false;
    }
    // The driver fills its list while it scans: it is read at the next tick.
    scanPending_ = true;
    return false;
}

bool AutoConnect::chooseAndApply() {
    auto& list = StaticRecord<SiteSurveyList, struct AutoConnectSurvey>::get();
    if (!survey_.readAutomaticScan(list)) {
        return false;
    }
    std::vector<RoamingAp> heard;
    const std::size_t listed = listedSurveyEntries(list);
    for (std::size_t entry = 0; entry < listed; ++entry) {
        RoamingAp ap;
        ap.ssid = surveySsid(list, entry);
        const std::uint8_t* bytes = list.data() + entry * kSiteSurveyEntrySize;
        std::copy_n(bytes + survey_entry::kBssid, ap.bssid.size(), ap.bssid.begin());
        ap.signal = bytes[survey_entry::kSignal];
        heard.push_back(ap);
    }
    // The profiles as they are stored now, in the user's order.
    const std::vector<Profile>& stored = profiles_.currentProfiles();
    std::vector<RoamingProfile> candidates;
    for (const Profile& profile : stored) {
        RoamingProfile candidate;
        candidate.ssid = profile.configuration.ssid;
        // Only a whole profile can be applied, and one that sets encryption on needs its key.
        candidate.automatic = profile.automatic && profile.complete;
        candidate.keyUsable = profile.keyUsable || !encrypts(profile.encryption.encryptionLevel);
        candidates.push_back(candidate);
    }
    const std::optional<RoamingChoice> choice = chooseRoamingTarget(candidates, heard);
    if (!choice) {
        return false;
    }
    // A copy: applying reads the list again.
    const Profile chosen = stored[choice->profile];
    if (settings_.applyProfile(chosen, Actor::Program) != ApplyOutcome::Applied) {
        return false;
    }
    applied_ = chosen.name;
    return true;
}

}  // namespace wlan
