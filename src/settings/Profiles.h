#pragma once
// Network profiles: the Configuration and Encryption settings under a name, kept per user below
// HKEY_CURRENT_USER\Software\wlanutil\Profiles\<name>, one value per setting in the driver
// key's own text forms, and the WEP key sealed with the user's Data Protection API.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UserStore.h"
#include "settings/ConfigurationPage.h"
#include "settings/StoredSettings.h"
#include "settings/WepRecord.h"

namespace wlan {

inline constexpr std::size_t kMaxProfileNameLength = 32;
// The list shows no more than this many profiles, the first by name.
inline constexpr std::size_t kMaxListedProfiles = 64;
// Below HKEY_CURRENT_USER\Software\wlanutil.
inline constexpr const char* kProfilesKey = "Profiles";

// One profile: what Change and Modify store, with the channel as its number and the key in
// use in its stored form (10 or 26 upper-case hex digits with encryption on).
struct Profile {
    Profile() = default;
    Profile(const Profile&) = default;
    Profile& operator=(const Profile&) = default;
    ~Profile() { key.clear(); }

    std::string name;
    // What Change stores: the Configuration page's defaults until set.
    ConfigurationSettings configuration{.networkType = 0,
                                        .channel = 1,
                                        .ssid = std::string(kDefaultSsid),
                                        .txRate = 0,
                                        .preamble = 0,
                                        .rtsThreshold = kThresholdMax,
                                        .fragThreshold = kThresholdMax};
    // What Modify stores besides the key: the Encryption page's list positions.
    StoredNumber keyIndex = 0;
    StoredNumber wepMode = 0;
    StoredNumber authenticationType = 0;
    StoredNumber encryptionLevel = 0;
    KeyText key;
    // The stored key did not unseal (another user's copy, damage) or is missing: the profile
    // cannot set encryption on.
    bool keyUsable = true;
    // False when the profile holds no key at all (saved where sealing failed, or imported from
    // a file written without keys), as against one that is there but does not unseal.
    bool keyPresent = true;
    // A value was missing, of the wrong type or out of range: its default stands in for it,
    // and the profile is never applied.
    bool complete = true;
};

// 1..32 characters, none of them a backslash or a control character (a registry key name).
// Two names are the same profile's when the store says so (platform::KeyNameOrder).
bool validProfileName(std::string_view name);
// Value names compare without regard to ASCII case, as the registry compares them; the
// program's value names are ASCII.
bool sameValueName(std::string_view a, std::string_view b);

// The values a profile is stored as, key and all (the key sealed), and the profile read back
// from them: unreadable values take their defaults and mark it incomplete.
std::vector<platform::UserValue> profileValues(const Profile& profile,
                                               platform::SecretSealer& sealer);
Profile profileFromValues(std::string_view name, const std::vector<platform::UserValue>& values,
                          platform::SecretSealer& sealer);

// True when every value of `profile` lies in the range a page can hold, so that it reads back
// complete (the key aside).
bool profileStorable(const Profile& profile);

// The value names, in the order they are stored; the key's value is "WEP_KEY".
std::vector<const char*> profileValueNames();
inline constexpr const char* kProfileKeyValue = "WEP_KEY";

// What a text stored under a value name (compared without regard to case) can be: a known
// name whose number lies in the range a page can hold, or an SSID of at most 32 bytes. Any
// key text is Valid here: whether it fits the level is a matter of the whole profile.
enum class ProfileValueCheck { Unknown, Invalid, Valid };
ProfileValueCheck checkProfileValue(std::string_view name, std::string_view text);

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
    enum class Result { Done, BadName, NameTaken, NotFound, StoreRefused };
    // Adds a new profile (its name must be free).
    Result add(const Profile& profile);
    // Adds several new profiles, all or none: every name must be free, and when a write is
    // refused the ones written before it are removed again. `failed` is the index of the
    // profile whose name is taken or bad, or whose write was refused. A name that only the
    // store finds taken (it folds case by rules of its own) is NameTaken too.
    Result addAll(const std::vector<Profile>& profiles, std::size_t& failed);
    // The name is that of a stored profile, listed or not.
    bool nameTaken(std::string_view name);
    Result remove(std::string_view name);
    Result rename(std::string_view name, std::string_view newName);

  private:
    std::string pathOf(std::string_view name) const;
    Result writeNew(std::string_view name, const std::vector<platform::UserValue>& values);

    platform::UserStore& store_;
    platform::SecretSealer& sealer_;
    std::vector<Profile> profiles_;
    bool cut_ = false;
};

}  // namespace wlan
