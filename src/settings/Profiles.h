#pragma once
// Network profiles: the Configuration and Encryption settings under a name, kept per user below
// HKEY_CURRENT_USER\Software\wlanutil\Profiles\<name>, one value per setting in the driver
// key's own text forms, and the WEP key sealed with the user's Data Protection API.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UserStore.h"
#include "platform/Wipe.h"
#include "settings/ConfigurationSettings.h"
#include "settings/EncryptionSettings.h"
#include "settings/ProfileAccessPoints.h"

namespace wlan {

inline constexpr std::size_t kMaxProfileNameLength = 32;
// The list shows no more than this many profiles, the first by name.
inline constexpr std::size_t kMaxListedProfiles = 64;
// Below HKEY_CURRENT_USER\Software\wlanutil.
inline constexpr const char* kProfilesKey = "Profiles";
// Below HKEY_CURRENT_USER\Software\wlanutil: what the program did once per user, and the value
// that says the installed profiles were imported.
inline constexpr const char* kDeploymentKey = "Deployment";
inline constexpr const char* kDeployedProfilesValue = "DefaultProfilesImported";
// The value that holds the key in use, sealed.
inline constexpr const char* kProfileKeyValue = "WEP_KEY";
// "1" when the program may connect by the profile on its own, "0" (or missing, in profiles and
// files from before there was automatic connection) when only the user applies it. Profile
// files carry it.
inline constexpr const char* kProfileAutoValue = "AutoConnect";
// The profile's place in the user's order (a decimal number, lowest first). Only the store
// holds it: a file's sections stand in that order instead.
inline constexpr const char* kProfileOrderValue = "Order";
// "1" when the profile joins only the access points it knows (kProfileAccessPointsValue); "0"
// or missing when it may meet new ones, which the program asks about before it joins one on
// its own.
inline constexpr const char* kProfilePinnedValue = "PinnedToAccessPoints";
// The access points the profile was saved or joined with, and those the user refused for it
// (AccessPointList's text). Missing is none. Both are written only when they hold something
// (and the pin only when set), so that a profile without them is stored, and exported, as
// before they existed.
inline constexpr const char* kProfileAccessPointsValue = "AccessPoints";
inline constexpr const char* kProfileRefusedValue = "RefusedAccessPoints";

// 1..32 characters, none of them a backslash or a control character (a registry key name).
// Two names are the same profile's when the store says so (platform::KeyNameOrder).
bool validProfileName(std::string_view name);
// Value names compare without regard to ASCII case, as the registry compares them; the
// program's value names are ASCII.
bool sameValueName(std::string_view a, std::string_view b);

// What a text stored under a value name (compared without regard to case) is: Valid when the
// name's setting holds it (a number in the range its page can hold, an SSID of at most 32
// bytes), Invalid when it does not, Unknown for a name no setting has. Any key text is Valid
// here: whether it fits the level is a matter of the whole profile.
enum class ProfileValueCheck { Unknown, Invalid, Valid };

// One profile: the Configuration page's settings and the Encryption page's, the key in use among
// them, under a name. It is stored as one value per row of the two pages' tables, in their text
// forms, and the key sealed: `Configuration` and `Encryption` are the pages' settings structs,
// each naming its table, so that a row added to a page's table is a value of every profile.
template <typename Configuration, typename Encryption>
struct BasicProfile {
    std::string name;
    // The pages' defaults until set.
    Configuration configuration = defaultSettings<Configuration>();
    Encryption encryption = defaultSettings<Encryption>();
    // The stored key did not unseal (another user's copy, damage), does not fit the level or is
    // missing: the profile cannot set encryption on.
    bool keyUsable = true;
    // False when the profile holds no key at all (imported from a file written without keys,
    // or saved by an earlier version where sealing failed), as against one that is there but
    // does not unseal.
    bool keyPresent = true;
    // A value was missing, of the wrong type or out of range: its default stands in for it,
    // and the profile is never applied.
    bool complete = true;
    // The program may apply it on its own when its network is heard (kProfileAutoValue).
    bool automatic = false;
    // It joins only the access points of `accessPoints` (kProfilePinnedValue).
    bool pinned = false;
    AccessPointList accessPoints;
    // Access points the user told the program not to join by this profile.
    AccessPointList refusedAccessPoints;

    // The values the profile is stored as: the Configuration settings, the key (sealed; none
    // when it cannot be sealed or is not usable), the Encryption settings.
    std::vector<platform::UserValue> values(platform::SecretSealer& sealer) const;
    // The profile read back from its values: unreadable values take their defaults and mark it
    // incomplete; a key that does not unseal, or unseals to no key of the level, is unusable.
    static BasicProfile fromValues(std::string_view name,
                                   const std::vector<platform::UserValue>& values,
                                   platform::SecretSealer& sealer);
    // The names of the values every profile has, in the order they are stored (without the
    // optional ones that follow them: kProfileAutoValue, the pin and the access points).
    static std::vector<const char*> valueNames();
    static ProfileValueCheck checkValue(std::string_view name, std::string_view text);
    // Every value lies in the range a page can hold, so that it reads back complete (the key
    // aside).
    bool storable() const;
};

using Profile = BasicProfile<ConfigurationSettings, EncryptionSettings>;

// The value of `name` among `values` (compared as sameValueName); null when there is none.
const platform::UserValue* findUserValue(const std::vector<platform::UserValue>& values,
                                         std::string_view name);
// The text of a string value of `name`; false when there is none.
bool readUserString(const std::vector<platform::UserValue>& values, std::string_view name,
                    std::string& text);

// Each setting of a page's table as a profile's value, and back.
namespace profile_settings {

template <typename Settings>
void append(const Settings& settings, std::vector<platform::UserValue>& values) {
    for (const Setting<Settings>& row : Settings::table()) {
        const std::string text = row.textOf(settings);
        values.push_back(
            {row.valueName, platform::RegValueType::String, {text.begin(), text.end()}});
    }
}

// False when a value was missing, of the wrong type or one the setting does not hold: it takes
// the setting's default.
template <typename Settings>
bool read(const std::vector<platform::UserValue>& values, Settings& settings) {
    bool complete = true;
    for (const Setting<Settings>& row : Settings::table()) {
        std::string text;
        if (!readUserString(values, row.valueName, text) || !row.take(text, settings)) {
            row.takeDefault(settings);
            complete = false;
        }
    }
    return complete;
}

template <typename Settings>
ProfileValueCheck check(std::string_view name, std::string_view text) {
    for (const Setting<Settings>& row : Settings::table()) {
        if (sameValueName(name, row.valueName)) {
            return row.holds(text) ? ProfileValueCheck::Valid : ProfileValueCheck::Invalid;
        }
    }
    return ProfileValueCheck::Unknown;
}

template <typename Settings>
void appendNames(std::vector<const char*>& names) {
    for (const Setting<Settings>& row : Settings::table()) {
        names.push_back(row.valueName);
    }
}

}  // namespace profile_settings

template <typename Configuration, typename Encryption>
std::vector<platform::UserValue> BasicProfile<Configuration, Encryption>::values(
    platform::SecretSealer& sealer) const {
    std::vector<platform::UserValue> stored;
    profile_settings::append(configuration, stored);
    // The key is never stored in the clear: a key that cannot be sealed is left out (a file
    // written without keys is made so), and ProfileBook refuses to store such a profile.
    platform::UserValue key{kProfileKeyValue, platform::RegValueType::Binary, {}};
    if (keyUsable && sealer.seal(encryption.key.view(), key.bytes)) {
        stored.push_back(std::move(key));
    }
    profile_settings::append(encryption, stored);
    const char* autoText = automatic ? "1" : "0";
    stored.push_back({kProfileAutoValue, platform::RegValueType::String, {autoText, autoText + 1}});
    const auto addText = [&stored](const char* name, const std::string& text) {
        stored.push_back({name, platform::RegValueType::String, {text.begin(), text.end()}});
    };
    if (pinned) {
        addText(kProfilePinnedValue, "1");
    }
    if (!accessPoints.empty()) {
        addText(kProfileAccessPointsValue, accessPoints.text());
    }
    if (!refusedAccessPoints.empty()) {
        addText(kProfileRefusedValue, refusedAccessPoints.text());
    }
    return stored;
}

template <typename Configuration, typename Encryption>
BasicProfile<Configuration, Encryption> BasicProfile<Configuration, Encryption>::fromValues(
    std::string_view name, const std::vector<platform::UserValue>& values,
    platform::SecretSealer& sealer) {
    BasicProfile profile;
    profile.name = name;
    const bool configurationRead = profile_settings::read(values, profile.configuration);
    const bool encryptionRead = profile_settings::read(values, profile.encryption);
    profile.complete = configurationRead && encryptionRead;
    // Optional: without it (or with anything but "1") the user alone applies the profile.
    std::string autoText;
    profile.automatic = readUserString(values, kProfileAutoValue, autoText) && autoText == "1";
    // Optional too. A damaged list reads as none: a pinned profile then joins nothing on its
    // own, which is the safe side.
    std::string text;
    profile.pinned = readUserString(values, kProfilePinnedValue, text) && text == "1";
    if (readUserString(values, kProfileAccessPointsValue, text)) {
        AccessPointList::parse(text, profile.accessPoints);
    }
    if (readUserString(values, kProfileRefusedValue, text)) {
        AccessPointList::parse(text, profile.refusedAccessPoints);
    }

    // A key that does not unseal, or unseals to no key of the profile's level, is unusable;
    // the rest of the profile stands.
    const platform::UserValue* sealed = findUserValue(values, kProfileKeyValue);
    profile.keyPresent = sealed != nullptr;
    std::string plain;
    KeyText& key = profile.encryption.key;
    if (sealed == nullptr || sealed->type != platform::RegValueType::Binary ||
        !sealer.unseal(sealed->bytes, plain) ||
        !keyFitsLevel(plain, profile.encryption.encryptionLevel) || !key.assign(plain)) {
        key.clear();
        profile.keyUsable = false;
    }
    secureZero(std::span<char>(plain.data(), plain.size()));
    return profile;
}

template <typename Configuration, typename Encryption>
std::vector<const char*> BasicProfile<Configuration, Encryption>::valueNames() {
    std::vector<const char*> names;
    profile_settings::appendNames<Configuration>(names);
    names.push_back(kProfileKeyValue);
    profile_settings::appendNames<Encryption>(names);
    return names;
}

template <typename Configuration, typename Encryption>
ProfileValueCheck BasicProfile<Configuration, Encryption>::checkValue(std::string_view name,
                                                                      std::string_view text) {
    if (sameValueName(name, kProfileKeyValue)) {
        return ProfileValueCheck::Valid;
    }
    if (sameValueName(name, kProfileAutoValue) || sameValueName(name, kProfilePinnedValue)) {
        return text == "0" || text == "1" ? ProfileValueCheck::Valid : ProfileValueCheck::Invalid;
    }
    if (sameValueName(name, kProfileAccessPointsValue) ||
        sameValueName(name, kProfileRefusedValue)) {
        AccessPointList list;
        return AccessPointList::parse(text, list) ? ProfileValueCheck::Valid
                                                  : ProfileValueCheck::Invalid;
    }
    const ProfileValueCheck check = profile_settings::check<Configuration>(name, text);
    return check != ProfileValueCheck::Unknown ? check
                                               : profile_settings::check<Encryption>(name, text);
}

template <typename Configuration, typename Encryption>
bool BasicProfile<Configuration, Encryption>::storable() const {
    platform::NoSecretSealer noKey;
    return fromValues(name, values(noKey), noKey).complete;
}

// The user's profiles as the store holds them.
class ProfileBook {
  public:
    ProfileBook(platform::UserStore& store, platform::SecretSealer& sealer)
        : store_(store), sealer_(sealer) {}

    // Reads every profile: the first kMaxListedProfiles by name.
    void load();
    const std::vector<Profile>& profiles() const { return profiles_; }
    // More profiles are stored than the list holds.
    bool cut() const { return cut_; }
    const Profile* find(std::string_view name) const;
    // Two names name the same profile: the store's rule.
    bool sameName(std::string_view a, std::string_view b) const { return store_.sameName(a, b); }

    // The changes below write the store only; the list stays as load() last read it until the
    // caller loads it again (the page does so after each change, for the list it shows).
    // KeyNotSealed: the sealer refused a profile's key (add and addAll only).
    enum class Result { Done, BadName, NameTaken, NotFound, StoreRefused, KeyNotSealed };
    // Adds a new profile (its name must be free).
    Result add(const Profile& profile);
    // Adds several new profiles, all or none: every name must be free, and when a write is
    // refused the ones written before it are removed again. `failed` is the index of the
    // profile whose name is taken or bad, or whose write was refused. A name that only the
    // store finds taken (it folds case by rules of its own) is NameTaken too. Every key is
    // sealed before the first write: a key that cannot be sealed is KeyNotSealed, with nothing
    // written, so that a key is neither stored in the clear nor left out of a profile saved or
    // imported with it.
    Result addAll(const std::vector<Profile>& profiles, std::size_t& failed);
    // The name is that of a stored profile, listed or not.
    bool nameTaken(std::string_view name);
    Result remove(std::string_view name);
    Result rename(std::string_view name, std::string_view newName);
    // Moves a listed profile one place up (step -1) or down (+1) in the user's order; a profile
    // already at that end stays (Done). Every stored profile is given its place anew, so that
    // profiles stored before there was an order, or with equal places, get distinct ones; a
    // write the store refuses puts back the places written before it.
    Result move(std::string_view name, int step);
    // Ticks or unticks a profile for automatic connection.
    Result setAutomatic(std::string_view name, bool automatic);
    // Pins a profile to the access points it knows, or lets it meet new ones.
    Result setPinned(std::string_view name, bool pinned);
    // The user's answer for a profile and an access point: joined (known from now on) or
    // refused. Either list loses the access point when the other gains it. Read from the store
    // afresh, so that a list loaded earlier does not write over an answer given since.
    enum class Answer : std::uint8_t { Known, Refused };
    Result rememberAccessPoint(std::string_view name, const Bssid& bssid, Answer answer);

  private:
    // Every stored profile's name in the user's order: the ones without a place (stored before
    // there was an order) by name, then the others by their place. `places` receives the
    // place each one has stored (-1: none).
    std::vector<std::string> orderedNames(std::vector<long>& places);
    // The place after the last stored one.
    long nextPlace();
    std::string pathOf(std::string_view name) const;
    Result writeNew(std::string_view name, const std::vector<platform::UserValue>& values);
    // A listed profile's "1" or "0" value.
    Result setFlag(std::string_view name, const char* valueName, bool on);

    platform::UserStore& store_;
    platform::SecretSealer& sealer_;
    std::vector<Profile> profiles_;
    bool cut_ = false;
};

}  // namespace wlan
