// Network profiles: their stored form, its reading with defaults, and the user's list.
#include "settings/Profiles.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/Win32Codes.h"

namespace wlan {
namespace {

using platform::RegValueType;
using platform::UserValue;

// One stored number: its value name, its member (of the profile's Configuration settings or of
// the profile itself), the range a page can hold, and the page's default.
template <class Owner>
struct NumberRow {
    const char* valueName;
    StoredNumber Owner::*member;
    StoredNumber min;
    StoredNumber max;
    StoredNumber fallback;
};

// The Configuration page's values, then the Encryption page's, in the order Change and Modify
// store them.
constexpr NumberRow<ConfigurationSettings> kConfigurationNumbers[] = {
    {"Operating_Mode", &ConfigurationSettings::networkType, 0, 1, 0},
    {"Channel", &ConfigurationSettings::channel, 1, 14, 1},
};
constexpr NumberRow<ConfigurationSettings> kConfigurationNumbersAfterSsid[] = {
    {"Rate", &ConfigurationSettings::txRate, 0, 4, 0},
    {"PreambleType", &ConfigurationSettings::preamble, 0, 2, 0},
    {"RTS_Threshold", &ConfigurationSettings::rtsThreshold, kThresholdMin, kThresholdMax,
     kThresholdMax},
    {"Frag_Threshold", &ConfigurationSettings::fragThreshold, kThresholdMin, kThresholdMax,
     kThresholdMax},
};
constexpr NumberRow<Profile> kEncryptionNumbers[] = {
    {"WEP_KEY_INDEX", &Profile::keyIndex, 0, 3, 0},
    {"WEP_Mode", &Profile::wepMode, 0, 1, 0},
    {"AuthenticationType", &Profile::authenticationType, 0, 1, 0},
    {"EncryptionLevel", &Profile::encryptionLevel, 0, 2, 0},
};
constexpr const char* kSsidValue = "ESSID";
constexpr const char* kKeyValue = kProfileKeyValue;
constexpr std::size_t kMaxSsidBytes = 32;

UserValue stringValue(const char* name, std::string_view text) {
    return UserValue{name, RegValueType::String, {text.begin(), text.end()}};
}

UserValue numberValue(const char* name, StoredNumber number) {
    return stringValue(name, std::to_string(number));
}

const UserValue* findValue(const std::vector<UserValue>& values, const char* name) {
    for (const UserValue& value : values) {
        if (sameValueName(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

bool readString(const std::vector<UserValue>& values, const char* name, std::string& text) {
    const UserValue* value = findValue(values, name);
    if (value == nullptr ||
        (value->type != RegValueType::String && value->type != RegValueType::ExpandString)) {
        return false;
    }
    text.assign(value->bytes.begin(), value->bytes.end());
    return true;
}

// The number `text` holds, when it is one and lies in the row's range.
template <class Row>
bool numberInRange(const Row& row, std::string_view text, std::int32_t& number) {
    return parseStoredNumber(text, number) && number >= row.min && number <= row.max;
}

// Each row's number into `owner`; a value missing, mistyped or out of range takes the row's
// default and marks the profile incomplete.
template <class Owner, std::size_t N>
void readNumbers(const std::vector<UserValue>& values, const NumberRow<Owner> (&rows)[N],
                 Owner& owner, bool& complete) {
    for (const NumberRow<Owner>& row : rows) {
        std::string text;
        std::int32_t number = 0;
        if (readString(values, row.valueName, text) && numberInRange(row, text, number)) {
            owner.*row.member = number;
        } else {
            owner.*row.member = row.fallback;
            complete = false;
        }
    }
}

template <class Owner, std::size_t N>
void appendNumbers(std::vector<UserValue>& values, const NumberRow<Owner> (&rows)[N],
                   const Owner& owner) {
    for (const NumberRow<Owner>& row : rows) {
        values.push_back(numberValue(row.valueName, owner.*row.member));
    }
}

template <class Owner, std::size_t N>
void appendNames(std::vector<const char*>& names, const NumberRow<Owner> (&rows)[N]) {
    for (const NumberRow<Owner>& row : rows) {
        names.push_back(row.valueName);
    }
}

// Valid or Invalid when `name` is one of the rows', Unknown otherwise.
template <class Owner, std::size_t N>
ProfileValueCheck checkNumber(const NumberRow<Owner> (&rows)[N], std::string_view name,
                              std::string_view text) {
    for (const NumberRow<Owner>& row : rows) {
        if (sameValueName(name, row.valueName)) {
            std::int32_t number = 0;
            return numberInRange(row, text, number) ? ProfileValueCheck::Valid
                                                    : ProfileValueCheck::Invalid;
        }
    }
    return ProfileValueCheck::Unknown;
}

// ASCII letters folded to lower case; other bytes compare as they are.
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The stored form of a key at `level`: 10 or 26 upper-case hex digits with encryption on; any
// text a slot holds with it off.
bool keyFitsLevel(std::string_view key, StoredNumber level) {
    const std::size_t digits = level == kWepLevel64 ? 10 : level == kWepLevel128 ? 26 : 0;
    if (digits == 0) {
        return true;
    }
    return key.size() == digits && std::all_of(key.begin(), key.end(), isUpperHex);
}

}  // namespace

bool validProfileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxProfileNameLength) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

bool sameValueName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return folded(x) == folded(y);
           });
}

bool profileStorable(const Profile& profile) {
    platform::NoSecretSealer noKey;
    return profileFromValues(profile.name, profileValues(profile, noKey), noKey).complete;
}

std::vector<const char*> profileValueNames() {
    std::vector<const char*> names;
    appendNames(names, kConfigurationNumbers);
    names.push_back(kSsidValue);
    appendNames(names, kConfigurationNumbersAfterSsid);
    names.push_back(kKeyValue);
    appendNames(names, kEncryptionNumbers);
    return names;
}

ProfileValueCheck checkProfileValue(std::string_view name, std::string_view text) {
    if (sameValueName(name, kSsidValue)) {
        return text.size() <= kMaxSsidBytes ? ProfileValueCheck::Valid : ProfileValueCheck::Invalid;
    }
    if (sameValueName(name, kKeyValue)) {
        return ProfileValueCheck::Valid;
    }
    for (ProfileValueCheck check : {checkNumber(kConfigurationNumbers, name, text),
                                    checkNumber(kConfigurationNumbersAfterSsid, name, text),
                                    checkNumber(kEncryptionNumbers, name, text)}) {
        if (check != ProfileValueCheck::Unknown) {
            return check;
        }
    }
    return ProfileValueCheck::Unknown;
}

std::vector<UserValue> profileValues(const Profile& profile, platform::SecretSealer& sealer) {
    std::vector<UserValue> values;
    appendNumbers(values, kConfigurationNumbers, profile.configuration);
    values.push_back(stringValue(kSsidValue, profile.configuration.ssid));
    appendNumbers(values, kConfigurationNumbersAfterSsid, profile.configuration);
    // The key is never stored in the clear: a key that cannot be sealed is not stored at all,
    // and the profile reads back with its key unusable.
    UserValue key{kKeyValue, RegValueType::Binary, {}};
    if (profile.keyUsable && sealer.seal(profile.key.view(), key.bytes)) {
        values.push_back(std::move(key));
    }
    appendNumbers(values, kEncryptionNumbers, profile);
    return values;
}

Profile profileFromValues(std::string_view name, const std::vector<UserValue>& values,
                          platform::SecretSealer& sealer) {
    Profile profile;
    profile.name = name;
    ConfigurationSettings& configuration = profile.configuration;
    readNumbers(values, kConfigurationNumbers, configuration, profile.complete);
    if (!readString(values, kSsidValue, configuration.ssid) ||
        configuration.ssid.size() > kMaxSsidBytes) {
        configuration.ssid = kDefaultSsid;
        profile.complete = false;
    }
    readNumbers(values, kConfigurationNumbersAfterSsid, configuration, profile.complete);
    readNumbers(values, kEncryptionNumbers, profile, profile.complete);

    // A key that does not unseal, or unseals to no key of the profile's level, is unusable;
    // the rest of the profile stands.
    const UserValue* sealed = findValue(values, kKeyValue);
    profile.keyPresent = sealed != nullptr;
    std::string plain;
    if (sealed == nullptr || sealed->type != RegValueType::Binary ||
        !sealer.unseal(sealed->bytes, plain) || !keyFitsLevel(plain, profile.encryptionLevel) ||
        !profile.key.assign(plain)) {
        profile.key.clear();
        profile.keyUsable = false;
    }
    secureZero(std::span<char>(plain.data(), plain.size()));
    return profile;
}

std::string ProfileBook::pathOf(std::string_view name) const {
    return std::string(kProfilesKey) + "\\" + std::string(name);
}

void ProfileBook::load() {
    profiles_.clear();
    cut_ = false;
    std::vector<std::string> names;
    store_.subkeys(kProfilesKey, names);
    std::sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
        return store_.compareNames(a, b) < 0;
    });
    if (names.size() > kMaxListedProfiles) {
        names.resize(kMaxListedProfiles);
        cut_ = true;
    }
    std::vector<UserValue> values;
    for (const std::string& name : names) {
        store_.values(pathOf(name).c_str(), values);
        profiles_.push_back(profileFromValues(name, values, sealer_));
    }
}

const Profile* ProfileBook::find(std::string_view name) const {
    for (const Profile& profile : profiles_) {
        if (sameName(profile.name, name)) {
            return &profile;
        }
    }
    return nullptr;
}

// The store writes a new key only, and takes back one it could not fill.
ProfileBook::Result ProfileBook::writeNew(std::string_view name,
                                          const std::vector<platform::UserValue>& values) {
    switch (store_.write(pathOf(name).c_str(), values)) {
        case platform::win32code::kSuccess:
            return Result::Done;
        case platform::win32code::kAlreadyExists:
            return Result::NameTaken;
        default:
            return Result::StoreRefused;
    }
}

bool ProfileBook::nameTaken(std::string_view name) {
    // Asked of the store, not the list: a profile beyond the listed 64 counts too, and one
    // deleted since the list was read does not.
    std::vector<platform::UserValue> existing;
    return store_.values(pathOf(name).c_str(), existing) == platform::win32code::kSuccess;
}

ProfileBook::Result ProfileBook::add(const Profile& profile) {
    std::size_t failed = 0;
    return addAll({profile}, failed);
}

ProfileBook::Result ProfileBook::addAll(const std::vector<Profile>& profiles, std::size_t& failed) {
    for (failed = 0; failed < profiles.size(); ++failed) {
        const std::string& name = profiles[failed].name;
        if (!validProfileName(name)) {
            return Result::BadName;
        }
        const auto earlier = profiles.begin() + static_cast<std::ptrdiff_t>(failed);
        if (nameTaken(name) || std::any_of(profiles.begin(), earlier, [&](const Profile& other) {
                return sameName(other.name, name);
            })) {
            return Result::NameTaken;
        }
    }
    for (failed = 0; failed < profiles.size(); ++failed) {
        const Profile& profile = profiles[failed];
        if (const Result result = writeNew(profile.name, profileValues(profile, sealer_));
            result != Result::Done) {
            for (std::size_t written = 0; written < failed; ++written) {
                store_.remove(pathOf(profiles[written].name).c_str());
            }
            return result;
        }
    }
    return Result::Done;
}

ProfileBook::Result ProfileBook::remove(std::string_view name) {
    if (find(name) == nullptr) {
        return Result::NotFound;
    }
    if (store_.remove(pathOf(name).c_str()) != platform::win32code::kSuccess) {
        return Result::StoreRefused;
    }
    return Result::Done;
}

ProfileBook::Result ProfileBook::rename(std::string_view name, std::string_view newName) {
    if (find(name) == nullptr) {
        return Result::NotFound;
    }
    if (!validProfileName(newName)) {
        return Result::BadName;
    }
    // A change of case only is a rename to the same key.
    const bool sameKey = sameName(name, newName);
    if (!sameKey && nameTaken(newName)) {
        return Result::NameTaken;
    }
    // The stored values are copied as they are, so an unusable key stays exactly as stored.
    std::vector<platform::UserValue> values;
    if (store_.values(pathOf(name).c_str(), values) != platform::win32code::kSuccess) {
        return Result::StoreRefused;
    }
    if (sameKey) {
        if (store_.remove(pathOf(name).c_str()) != platform::win32code::kSuccess) {
            return Result::StoreRefused;
        }
        if (store_.write(pathOf(newName).c_str(), values) != platform::win32code::kSuccess) {
            store_.write(pathOf(name).c_str(), values);
            return Result::StoreRefused;
        }
    } else {
        if (const Result result = writeNew(newName, values); result != Result::Done) {
            return result;
        }
        if (store_.remove(pathOf(name).c_str()) != platform::win32code::kSuccess) {
            store_.remove(pathOf(newName).c_str());
            return Result::StoreRefused;
        }
    }
    return Result::Done;
}

}  // namespace wlan
