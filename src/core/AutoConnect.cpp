// Automatic connection: when to look, the scan, the choice and the apply.
#include "core/AutoConnect.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"
#include "pages/ApBrowserPage.h"
#include "pages/ConfigurationPage.h"
#include "pages/ProfilesPage.h"
#include "pages/StatusPage.h"
#include "records/SiteSurvey.h"

namespace wlan {

AutoConnect::AutoConnect(AdapterSession& session, platform::System& system,
                         const ConfigurationPage& configuration, const StatusPage& status,
                         ApBrowserPage& apBrowser, ProfilesPage& profiles)
    : session_(session),
      system_(system),
      configuration_(configuration),
      status_(status),
      apBrowser_(apBrowser),
      profiles_(profiles) {}

void AutoConnect::userApplied() {
    planner_.userApplied(system_.now().monotonicMs);
}

bool AutoConnect::tick() {
    const std::uint64_t now = system_.now().monotonicMs;
    RoamingFacts facts;
    facts.adapterReady = session_.AdapterReady();
    facts.infrastructure = configuration_.infrastructureMode();
    // A tick that could not read the link counts as one with a link: nothing is done on a
    // guess.
    facts.connected = !status_.linkRead() || status_.linkUp();
    facts.browserScanning = apBrowser_.scanActive();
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
    if (!startScan()) {
        planner_.tried(now);
        return false;
    }
    // The driver fills its list while it scans: it is read at the next tick.
    scanPending_ = true;
    return false;
}

bool AutoConnect::startScan() {
    // In the adapter's flavour, as the AP Browser's Scan: the standard request where the driver
    // answers the standard ones, else the vendor's.
    vendorScan_ = !apBrowser_.ProbeStandardOids();
    return (vendorScan_
                ? session_.adapter().QueryOid(oid::kScanStart, scratchRequestBuffer())
                : session_.adapter().SetOid(oid::k80211BssidListScan, scratchRequestBuffer())) == 0;
}

bool AutoConnect::chooseAndApply() {
    auto& list = StaticRecord<SiteSurveyList, struct AutoConnectSurvey>::get();
    const bool read = apBrowser_.ReadSiteSurvey(list);
    if (vendorScan_) {
        // The vendor's scan runs until stopped.
        session_.adapter().QueryOid(oid::kScanStop, scratchRequestBuffer());
    }
    if (!read) {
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
    profiles_.refreshList();
    const std::vector<Profile>& stored = profiles_.book().profiles();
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
    if (profiles_.applyProfile(chosen, ProfilesPage::ApplyBy::Program) != ApplyOutcome::Applied) {
        return false;
    }
    applied_ = chosen.name;
    return true;
}

}  // namespace wlan
