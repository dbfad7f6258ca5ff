#pragma once
// The one path by which the program changes the adapter: Change, Modify, a join and a profile,
// whoever asks (the user on a page or in the tray, a command, the automatic connection). Each
// change begins by being recorded (who asked, what, and when by the system's clock) and heard by
// the listeners; it stores its values in the selected adapter's driver key, sends the records
// only when every value is stored, and ends with its outcome recorded. This is also where the
// settings pages read the driver key, and where the regulatory domain's channels are learnt.
//
// Nothing here shows anything: refusals and outcomes are returned, and the page or the shell
// that asked tells the user when it is the user who asked.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AdapterSession.h"
#include "app/Polling.h"
#include "core/SurveyMemory.h"
#include "core/SurveySession.h"
#include "platform/System.h"
#include "records/ConfigRecord.h"
#include "settings/ConfigurationSettings.h"
#include "settings/EncryptionSettings.h"
#include "settings/Profiles.h"
#include "settings/StoredSettings.h"

namespace wlan {

// What became of a change (see ApplyReport for what the user is told of each).
enum class ApplyOutcome : std::uint8_t {
    // Stored in the driver key and taken by the adapter.
    Applied,
    // Refused before anything was written.
    Refused,
    // The driver key refused a write: what had been written is put back, nothing was sent.
    NotStored,
    // Stored in the driver key, but the adapter refused the set request: the driver reads the
    // stored values when it next starts.
    RequestRefused,
};

// The combined outcome of two applies made one after the other: the worse of the two.
ApplyOutcome worseOutcome(ApplyOutcome first, ApplyOutcome second);

// Who asked for a change: the user (a page, the tray menu), a command (this start's command line
// or another start's, which the user typed), or the program on its own (automatic connection).
enum class Actor : std::uint8_t { User, Command, Program };
// What was asked.
enum class ChangeKind : std::uint8_t { Change, Modify, Join, Profile };

// The record of one change: who asked, what, when (the monotonic clock, ms), and how it ended.
struct ChangeRecord {
    Actor actor = Actor::User;
    ChangeKind kind = ChangeKind::Change;
    std::uint64_t atMs = 0;
    bool ended = false;
    ApplyOutcome outcome = ApplyOutcome::Refused;
};

// Why a profile cannot be applied; None when it can.
enum class ProfileRefusal : std::uint8_t {
    None,
    NoDriverKey,  // no adapter is selected: nothing to say, nothing done
    Incomplete,
    KeyUnusable,  // its key is there but cannot be unsealed
    NoKey,
    KeyIdInvalid,
    KeyInvalid,  // the key does not fit the level
    // Pinned to its access points, and its network is heard now only on others: a twin of
    // it, perhaps an impostor, which the profile does not join.
    PinnedElsewhere,
};

// Why stored encryption settings (as a profile holds them) cannot be sent, checked as Modify
// checks a choice: with encryption on, a key id 0..3 and a key in the level's stored form.
ProfileRefusal storedEncryptionRefusal(const EncryptionSettings& settings);

// What became of a join.
enum class JoinOutcome : std::uint8_t {
    Joined,
    // The access point has left the driver's list: nothing was stored or sent.
    Gone,
    NotStored,
    RequestRefused,
};

// Whether a store writes the four key values: Modify does; a profile without a usable key leaves
// the stored keys as they are.
enum class KeyValues : std::uint8_t { Written, Kept };

// What the shell hears of the changes, to wire the rest of the program to them.
class SettingsListener {
  public:
    // A change begins; `record` says who asked for what, and when.
    virtual void changeBegins([[maybe_unused]] const ChangeRecord& record) {}
    // A join has stored its network, in infrastructure mode (or had no driver key to store it
    // in), before its request goes out.
    virtual void networkJoined([[maybe_unused]] std::string_view ssid) {}
    // A profile's apply has ended, whatever came of it: the driver key may hold other values.
    virtual void profileApplied([[maybe_unused]] const Profile& profile,
                                [[maybe_unused]] ApplyOutcome outcome) {}

  protected:
    ~SettingsListener() = default;
};

class SettingsService {
  public:
    SettingsService(AdapterSession& session, SurveySession& survey, platform::System& system,
                    Polling& polling);
    SettingsService(const SettingsService&) = delete;
    SettingsService& operator=(const SettingsService&) = delete;

    void listen(SettingsListener& listener) { listeners_.push_back(&listener); }

    // One change of the adapter, recorded as it began; its functions store and send. Made by
    // begin() only, and used within the handler that began it.
    class Change {
      public:
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        // A driver key is there to store in (an adapter is selected).
        bool hasDriverKey() const;
        // The Configuration page's settings stored and sent as the configuration record.
        ApplyOutcome ApplyConfiguration(const ConfigurationSettings& settings);
        // The Encryption page's settings stored (the key in all four key values when
        // KeyValues::Written) and sent as the WEP record.
        ApplyOutcome encryption(const EncryptionSettings& settings, KeyValues keys);
        // Why `profile` cannot be applied, checked before anything is written.
        ProfileRefusal profileRefusal(const Profile& profile) const;
        // A profile, checked, applied as Change followed by Modify would apply its values, but
        // every write of both goes first and the records are sent only when all of them went
        // through; a profile without a usable key writes no key value. Refused (profileRefusal
        // says why) with nothing written when it cannot be applied. `report`, when given, tells
        // the user the outcome before the listeners hear of it (and show the driver key again).
        ApplyOutcome profile(const Profile& profile,
                             const std::function<void(ApplyOutcome)>& report = {});
        // Joins access point `ap` of the latest read: its SSID and infrastructure mode stored
        // for the driver's next start, then the join request of the driver's flavour (the
        // standard SSID record, or the vendor join by the entry's place in the list as it is
        // now).
        JoinOutcome join(const RememberedAp& ap);

      private:
        friend class SettingsService;
        explicit Change(SettingsService& service) : service_(service) {}
        ApplyOutcome end(ApplyOutcome outcome);

        SettingsService& service_;
    };
    // Records that `actor` asks for `kind` now, and tells the listeners.
    [[nodiscard]] Change begin(Actor actor, ChangeKind kind);

    // A profile applied by a command or by the program on its own: checked, stored and sent with
    // the tick held, and nothing shown.
    ApplyOutcome applyProfile(const Profile& profile, Actor actor);

    // The last change asked for (none yet: a record that never ended, at time 0).
    const ChangeRecord& lastChange() const { return last_; }
    // The profile last applied in this run (empty: none); a rename or a deletion of it on the
    // Profiles page is told here.
    const std::string& lastProfile() const { return lastProfile_; }
    void setLastProfile(std::string_view name) { lastProfile_ = name; }

    // The Configuration page's settings as the selected adapter's driver key holds them, and the
    // channels its regulatory domain allows (asked whether or not an adapter is ready: a closed
    // adapter fails the query, and then every channel is offered). False, with nothing read,
    // when no adapter is selected. A value the store cannot read throws, before anything is
    // changed.
    bool readConfiguration(ConfigurationSettings& settings,
                           DefaultedSettings<ConfigurationSettings>& defaulted,
                           ChannelList& channels);
    // The channels the last read found allowed.
    ChannelList offeredChannels() const { return offered_; }
    // The Encryption page's settings and the four stored keys (a slot whose value cannot be
    // read, or whose text is longer than a slot, keeps what `keys` held). False when no adapter
    // is selected.
    bool readEncryption(EncryptionSettings& settings,
                        std::array<KeyText, wep_record::kKeySlotCount>& keys);

  private:
    ApplyOutcome storeAndSend(const ConfigurationSettings* configuration,
                              const EncryptionSettings* encryption, KeyValues keys);
    ApplyOutcome sendConfiguration(const ConfigurationSettings& settings);
    ApplyOutcome sendEncryption(const EncryptionSettings& settings);
    // The place of the entry with `bssid` in the driver's list as it is now (`place`: in, its
    // place as last read; out, its place now); false when the list cannot be read or holds it
    // no more.
    bool placeInFreshList(const std::array<std::uint8_t, kMacAddressSize>& bssid,
                          std::uint8_t& place);
    // The driver's list as it is now holds the profile's SSID, and only on access points the
    // profile does not know. False when the list cannot be read or does not hold the SSID.
    bool heardOnlyElsewhere(const Profile& profile);

    AdapterSession& session_;
    SurveySession& survey_;
    platform::System& system_;
    Polling& polling_;
    std::vector<SettingsListener*> listeners_;
    ChangeRecord last_;
    std::string lastProfile_;
    ChannelList offered_;
};

}  // namespace wlan
