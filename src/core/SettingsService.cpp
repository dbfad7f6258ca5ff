// The settings service: each change recorded and heard, the driver key's writes all or none, the
// records sent once every value is stored, and the driver key read for the settings pages.
#include "core/SettingsService.h"

#include <algorithm>
#include <span>

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"
#include "platform/Wipe.h"
#include "settings/SettingsRecords.h"

namespace wlan {

ApplyOutcome worseOutcome(ApplyOutcome first, ApplyOutcome second) {
    auto rank = [](ApplyOutcome outcome) {
        switch (outcome) {
            case ApplyOutcome::Applied:
                return 0;
            case ApplyOutcome::RequestRefused:
                return 1;
            case ApplyOutcome::NotStored:
                return 2;
            case ApplyOutcome::Refused:
                return 3;
        }
        return 3;
    };
    return rank(first) >= rank(second) ? first : second;
}

ProfileRefusal storedEncryptionRefusal(const EncryptionSettings& settings) {
    if (!encrypts(settings.encryptionLevel)) {
        return ProfileRefusal::None;
    }
    if (settings.keyIndex < 0 ||
        settings.keyIndex >= static_cast<StoredNumber>(wep_record::kKeySlotCount)) {
        return ProfileRefusal::KeyIdInvalid;
    }
    if (!keyFitsLevel(settings.key.view(), settings.encryptionLevel)) {
        return ProfileRefusal::KeyInvalid;
    }
    return ProfileRefusal::None;
}

SettingsService::SettingsService(AdapterSession& session, SurveySession& survey,
                                 platform::System& system, Polling& polling)
    : session_(session), survey_(survey), system_(system), polling_(polling) {}

SettingsService::Change SettingsService::begin(Actor actor, ChangeKind kind) {
    last_ = ChangeRecord{actor, kind, system_.now().monotonicMs, false, ApplyOutcome::Refused};
    for (SettingsListener* listener : listeners_) {
        listener->changeBegins(last_);
    }
    return Change(*this);
}

ApplyOutcome SettingsService::Change::end(ApplyOutcome outcome) {
    service_.last_.ended = true;
    service_.last_.outcome = outcome;
    return outcome;
}

bool SettingsService::Change::hasDriverKey() const {
    return SettingsStore(service_.session_).hasKey();
}

ApplyOutcome SettingsService::Change::ApplyConfiguration(const ConfigurationSettings& settings) {
    return end(service_.storeAndSend(&settings, nullptr, KeyValues::Kept));
}

ApplyOutcome SettingsService::Change::encryption(const EncryptionSettings& settings,
                                                 KeyValues keys) {
    return end(service_.storeAndSend(nullptr, &settings, keys));
}

ProfileRefusal SettingsService::Change::profileRefusal(const Profile& profile) const {
    if (!hasDriverKey()) {
        return ProfileRefusal::NoDriverKey;
    }
    if (!profile.complete) {
        return ProfileRefusal::Incomplete;
    }
    if (encrypts(profile.encryption.encryptionLevel) && !profile.keyUsable) {
        return profile.keyPresent ? ProfileRefusal::KeyUnusable : ProfileRefusal::NoKey;
    }
    // The key is checked as Modify checks one, before the first write: a key that does not fit
    // the level leaves everything as it was.
    if (const ProfileRefusal refusal = storedEncryptionRefusal(profile.encryption);
        refusal != ProfileRefusal::None) {
        return refusal;
    }
    // The driver joins whichever access point carries the SSID: a pinned profile is not sent
    // while only strangers carry it.
    if (profile.pinned && service_.heardOnlyElsewhere(profile)) {
        return ProfileRefusal::PinnedElsewhere;
    }
    return ProfileRefusal::None;
}

ApplyOutcome SettingsService::Change::profile(const Profile& profile,
                                              const std::function<void(ApplyOutcome)>& report) {
    if (profileRefusal(profile) != ProfileRefusal::None) {
        return end(ApplyOutcome::Refused);
    }
    // A profile without a usable key (encryption is off here) leaves the stored keys as they
    // are: it has none to put there.
    const ApplyOutcome outcome =
        service_.storeAndSend(&profile.configuration, &profile.encryption,
                              profile.keyUsable ? KeyValues::Written : KeyValues::Kept);
    if (outcome != ApplyOutcome::NotStored) {
        service_.lastProfile_ = profile.name;
    }
    end(outcome);
    if (report) {
        report(outcome);
    }
    for (SettingsListener* listener : service_.listeners_) {
        listener->profileApplied(profile, outcome);
    }
    return outcome;
}

ApplyOutcome SettingsService::applyProfile(const Profile& profile, Actor actor) {
    Change change = begin(actor, ChangeKind::Profile);
    if (change.profileRefusal(profile) != ProfileRefusal::None) {
        return change.end(ApplyOutcome::Refused);
    }
    const PollingPause pause(polling_);
    return change.profile(profile);
}

// All or nothing across both settings: one run of writes, so that a write the driver key
// refuses in the encryption part puts back the configuration part's values too, and the records
// go out only once every value is stored; the configuration record first, as Change goes before
// Modify.
ApplyOutcome SettingsService::storeAndSend(const ConfigurationSettings* configuration,
                                           const EncryptionSettings* encryption, KeyValues keys) {
    SettingsStore driverKey(session_);
    if (!driverKey.hasKey()) {
        return ApplyOutcome::Refused;
    }
    StoreWrites writes(driverKey);
    if (configuration != nullptr && !storeSettings(writes, *configuration)) {
        return ApplyOutcome::NotStored;
    }
    if (encryption != nullptr) {
        if (keys == KeyValues::Written) {
            // All four stored keys, and all four slots of the record, get the one key in use.
            for (const char* name : kWepKeyValues) {
                if (!writes.writeText(name, encryption->key.view())) {
                    return ApplyOutcome::NotStored;
                }
            }
        }
        if (!storeSettings(writes, *encryption)) {
            return ApplyOutcome::NotStored;
        }
    }
    ApplyOutcome outcome = ApplyOutcome::Applied;
    if (configuration != nullptr) {
        outcome = sendConfiguration(*configuration);
    }
    if (encryption != nullptr) {
        outcome = worseOutcome(outcome, sendEncryption(*encryption));
    }
    return outcome;
}

ApplyOutcome SettingsService::sendConfiguration(const ConfigurationSettings& settings) {
    auto& record = StaticRecord<ConfigRecord, struct ConfigurationSet>::get();
    encodeConfigRecord(settings, record);
    return session_.adapter().SetOid(oid::kConfig, record) == 0 ? ApplyOutcome::Applied
                                                                : ApplyOutcome::RequestRefused;
}

ApplyOutcome SettingsService::sendEncryption(const EncryptionSettings& settings) {
    auto& record = StaticRecord<WepRecord, struct EncryptionSet>::get();
    encodeWepRecord(settings, record);
    const bool taken = session_.adapter().SetOid(oid::kWep, record) == 0;
    // The driver has the key, or has refused it; no copy stays behind in the record.
    secureZero(record);
    return taken ? ApplyOutcome::Applied : ApplyOutcome::RequestRefused;
}

JoinOutcome SettingsService::Change::join(const RememberedAp& ap) {
    SettingsService& service = service_;
    const std::uint8_t entry = ap.place;
    const bool standard = service.survey_.ProbeStandardOids();
    // The vendor join names the entry by its place in the driver's list, which moves as the
    // adapter hears access points come and go: the place it has now, in a list read afresh.
    // One that has left the list is not joined, and nothing is stored.
    std::uint8_t place = entry;
    if (!standard && !service.placeInFreshList(ap.ap.bssid, place)) {
        end(ApplyOutcome::Refused);
        return JoinOutcome::Gone;
    }
    // The driver starts with the joined network next time too. With no adapter selected there
    // is no driver key to write, and the join goes on without. A driver key that refuses the
    // choice gets no join either: the adapter and its stored settings stay in step.
    const std::string_view ssid = ap.ap.ssidView();
    SettingsStore driverKey(service.session_);
    if (driverKey.hasKey()) {
        ConfigurationSettings settings{};
        settings.networkType = kNetworkTypeInfrastructure;
        settings.ssid = ssid;
        StoreWrites writes(driverKey);
        if (!storeSetting(writes, settings, &ConfigurationSettings::networkType) ||
            !storeSetting(writes, settings, &ConfigurationSettings::ssid)) {
            end(ApplyOutcome::NotStored);
            return JoinOutcome::NotStored;
        }
    }
    for (SettingsListener* listener : service.listeners_) {
        listener->networkJoined(ssid);
    }
    std::uint8_t status = 0;
    if (standard) {
        SsidRecord record = encodeSsidRecord(service.survey_.SiteSurvey(), entry);
        status = service.session_.adapter().SetOid(oid::k80211Ssid, record);
    } else {
        JoinIndexRecord index = encodeJoinIndex(place);
        status = service.session_.adapter().SetOid(oid::kJoin, index);
    }
    if (status != 0) {
        end(ApplyOutcome::RequestRefused);
        return JoinOutcome::RequestRefused;
    }
    end(ApplyOutcome::Applied);
    return JoinOutcome::Joined;
}

// `place` comes in as the entry's place in the list as last read. The place it keeps while the
// fresh list still shows that BSSID there (the list did not move); else the first place that
// shows it. A driver can list one BSSID twice (a stale entry beside a new one), and the place
// the user saw is then the one to join.
bool SettingsService::placeInFreshList(const std::array<std::uint8_t, kMacAddressSize>& bssid,
                                       std::uint8_t& place) {
    auto& fresh = StaticRecord<SiteSurveyList, struct JoinLookup>::get();
    if (!survey_.ReadSiteSurvey(fresh)) {
        return false;
    }
    const std::size_t listed = listedSurveyEntries(fresh);
    const auto holds = [&](std::size_t n) {
        const std::uint8_t* entry = fresh.data() + n * kSiteSurveyEntrySize;
        return std::equal(bssid.begin(), bssid.end(), entry + survey_entry::kBssid);
    };
    if (place < listed && holds(place)) {
        return true;
    }
    for (std::size_t n = 0; n < listed; ++n) {
        if (holds(n)) {
            place = static_cast<std::uint8_t>(n);
            return true;
        }
    }
    return false;
}

bool SettingsService::heardOnlyElsewhere(const Profile& profile) {
    auto& list = StaticRecord<SiteSurveyList, struct PinLookup>::get();
    if (!survey_.ReadSiteSurvey(list)) {
        return false;
    }
    bool heard = false;
    const std::size_t listed = listedSurveyEntries(list);
    for (std::size_t n = 0; n < listed; ++n) {
        if (surveySsid(list, n) != std::string_view(profile.configuration.ssid)) {
            continue;
        }
        Bssid bssid{};
        std::copy_n(list.data() + n * kSiteSurveyEntrySize + survey_entry::kBssid, bssid.size(),
                    bssid.begin());
        if (profile.accessPoints.contains(bssid)) {
            return false;
        }
        heard = true;
    }
    return heard;
}

bool SettingsService::readConfiguration(ConfigurationSettings& settings,
                                        DefaultedSettings<ConfigurationSettings>& defaulted,
                                        ChannelList& channels) {
    SettingsStore driverKey(session_);
    if (!driverKey.hasKey()) {
        return false;
    }
    defaulted = loadSettings(driverKey, settings);
    auto& regDomain = StaticRecord<std::array<std::uint8_t, record_size::kRegDomain>,
                                   struct RegDomainQuery>::get();
    regDomain[0] = 0;
    const std::uint8_t code = session_.adapter().QueryOid(oid::kRegDomain, regDomain) == 0
                                  ? regDomain[0]
                                  : kRegDomainWhenQueryFails;
    channels = channelsForRegDomain(code);
    offered_ = channels;
    return true;
}

bool SettingsService::readEncryption(EncryptionSettings& settings,
                                     std::array<KeyText, wep_record::kKeySlotCount>& keys) {
    SettingsStore driverKey(session_);
    if (!driverKey.hasKey()) {
        return false;
    }
    // Every value is read before anything changes: one the store cannot read ends the read.
    std::array<KeyText, wep_record::kKeySlotCount> read = keys;
    for (std::size_t slot = 0; slot < read.size(); ++slot) {
        std::string text;
        if (driverKey.readText(kWepKeyValues[slot], text)) {
            read[slot].assign(text);
        }
        secureZero(std::span<char>(text.data(), text.size()));
    }
    loadSettings(driverKey, settings);
    keys = read;
    return true;
}

}  // namespace wlan
