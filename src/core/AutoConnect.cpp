// Automatic connection: when to look, the scan, the choice and the apply.
#include "core/AutoConnect.h"

#include <algorithm>
#include <optional>

#include "adapter/StaticRecord.h"
#include "records/SiteSurvey.h"

namespace wlan {

bool holdsAutoConnectOff(const ChangeRecord& record) {
    return record.actor != Actor::Program;
}

AutoConnect::AutoConnect(AdapterSession& session, platform::System& system,
                         const ConfigurationChoice& configuration,
                         const EncryptionChoice& encryption, const LinkStatus& link,
                         SurveySession& survey, SettingsService& settings, ProfileSource& profiles)
    : session_(session),
      system_(system),
      configuration_(configuration),
      encryption_(encryption),
      link_(link),
      survey_(survey),
      settings_(settings),
      profiles_(profiles) {
    settings_.listen(*this);
}

void AutoConnect::changeBegins(const ChangeRecord& record) {
    if (holdsAutoConnectOff(record)) {
        planner_.userApplied(record.atMs);
        // What the user does now decides the link: the attempt is neither a success nor a
        // failure.
        confirmTicksLeft_ = 0;
    }
}

void AutoConnect::profileApplied(const Profile& profile, ApplyOutcome outcome) {
    if (outcome != ApplyOutcome::Applied || profile.pinned) {
        learnTicksLeft_ = 0;
        return;
    }
    learn_.take(profile);
    learnTicksLeft_ = kConfirmTicks;
}

void AutoConnect::Watched::take(const Profile& profile) {
    name = profile.name;
    ssid = profile.configuration.ssid;
    pinned = profile.pinned;
    known = profile.accessPoints;
    refused = profile.refusedAccessPoints;
}

bool AutoConnect::Watched::linked(const LinkStatus& link) const {
    return link.linkRead() && link.linkUp() && link.reading().ssid.view() == ssid;
}

void AutoConnect::learn() {
    if (!session_.AdapterReady()) {
        learnTicksLeft_ = 0;
        return;
    }
    --learnTicksLeft_;
    if (!learn_.linked(link_)) {
        return;
    }
    learnTicksLeft_ = 0;
    const Bssid& bssid = link_.reading().bssidBytes;
    // The driver joins any access point of the SSID: one the user refused stays refused.
    if (!learn_.known.contains(bssid) && !learn_.refused.contains(bssid)) {
        profiles_.rememberJoined(learn_.name, bssid);
    }
}

bool AutoConnect::takeQuestion(JoinQuestion& out) {
    if (!questionNew_) {
        return false;
    }
    questionNew_ = false;
    out = question_;
    return true;
}

namespace {

RoamingProfile roamingProfile(const Profile& profile) {
    RoamingProfile candidate;
    candidate.name = profile.name;
    candidate.ssid = profile.configuration.ssid;
    // Only a whole profile can be applied, and one that sets encryption on needs its key.
    candidate.automatic = profile.automatic && profile.complete;
    candidate.encrypts = encrypts(profile.encryption.encryptionLevel);
    candidate.keyUsable = profile.keyUsable || !candidate.encrypts;
    candidate.pinned = profile.pinned;
    candidate.known = &profile.accessPoints;
    candidate.refused = &profile.refusedAccessPoints;
    return candidate;
}

}  // namespace

bool AutoConnect::anyCandidate() {
    const std::vector<Profile>& stored = profiles_.currentProfiles();
    return std::any_of(stored.begin(), stored.end(), [](const Profile& profile) {
        return roamingCandidate(roamingProfile(profile));
    });
}

bool AutoConnect::tick() {
    const std::uint64_t now = system_.now().monotonicMs;
    if (learnTicksLeft_ > 0) {
        learn();
    }
    if (confirmTicksLeft_ > 0) {
        return confirm(now);
    }
    RoamingFacts facts;
    facts.adapterReady = session_.AdapterReady();
    facts.infrastructure = configuration_.infrastructureMode();
    // A tick that could not read the link counts as one with a link: nothing is done on a
    // guess.
    facts.connected = !link_.linkRead() || link_.linkUp();
    facts.browserScanning = survey_.ScanActive();
    facts.editsPending = configuration_.hasUnsavedEdits() || encryption_.hasUnsavedEdits();
    if (scanPending_) {
        scanPending_ = false;
        planner_.tried(now);
        // The link may have come back, the user started a scan of their own or began editing
        // meanwhile: the scan ends all the same.
        if (facts.adapterReady && facts.infrastructure && !facts.connected &&
            !facts.browserScanning && !facts.editsPending) {
            chooseAndApply(now);
        } else {
            survey_.endAutomaticScan();
        }
        return false;
    }
    // No scan while no profile could be applied.
    if (!planner_.shouldTry(facts, now) || !anyCandidate()) {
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

bool AutoConnect::confirm(std::uint64_t nowMs) {
    if (!session_.AdapterReady()) {
        confirmTicksLeft_ = 0;  // another adapter, or none: nothing to learn
        return false;
    }
    // The driver joins by SSID alone: a pinned profile's link counts only on an access point it
    // knows, not on a twin that answered instead.
    if (attempt_.linked(link_) &&
        (!attempt_.pinned || attempt_.known.contains(link_.reading().bssidBytes))) {
        confirmTicksLeft_ = 0;
        backOff_.connected(attempt_.name, attemptBssid_);
        applied_ = attempt_.name;
        return true;
    }
    if (--confirmTicksLeft_ == 0) {
        backOff_.failed(attempt_.name, attemptBssid_, nowMs);
        planner_.tried(nowMs);
    }
    return false;
}

void AutoConnect::chooseAndApply(std::uint64_t nowMs) {
    auto& list = StaticRecord<SiteSurveyList, struct AutoConnectSurvey>::get();
    if (!survey_.readAutomaticScan(list)) {
        return;
    }
    std::vector<RoamingAp> heard;
    const std::size_t listed = listedSurveyEntries(list);
    for (std::size_t entry = 0; entry < listed; ++entry) {
        RoamingAp ap;
        ap.ssid = surveySsid(list, entry);
        const std::uint8_t* bytes = list.data() + entry * kSiteSurveyEntrySize;
        std::copy_n(bytes + survey_entry::kBssid, ap.bssid.size(), ap.bssid.begin());
        ap.signal = bytes[survey_entry::kSignal];
        ap.privacy = bytes[survey_entry::kPrivacy] != 0;
        heard.push_back(ap);
    }
    // The profiles as they are stored now, in the user's order.
    const std::vector<Profile>& stored = profiles_.currentProfiles();
    std::vector<RoamingProfile> candidates;
    for (const Profile& profile : stored) {
        candidates.push_back(roamingProfile(profile));
    }
    const std::optional<RoamingChoice> choice =
        chooseRoamingTarget(candidates, heard, &backOff_, nowMs, !questionOpen_);
    if (!choice) {
        return;
    }
    if (choice->ask) {
        // Nothing is applied: the user decides (the shell shows the question).
        question_.profile = stored[choice->profile].name;
        question_.ssid = heard[choice->ap].ssid;
        question_.bssid = heard[choice->ap].bssid;
        questionOpen_ = true;
        questionNew_ = true;
        return;
    }
    // Copies: applying reads the list again.
    const Profile chosen = stored[choice->profile];
    const std::array<std::uint8_t, 6> bssid = heard[choice->ap].bssid;
    if (settings_.applyProfile(chosen, Actor::Program) != ApplyOutcome::Applied) {
        backOff_.failed(chosen.name, bssid, nowMs);
        return;
    }
    attempt_.take(chosen);
    attemptBssid_ = bssid;
    confirmTicksLeft_ = kConfirmTicks;
}

}  // namespace wlan
