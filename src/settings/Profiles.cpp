// Network profiles: their stored form, its reading with defaults, and the user's list.
#include "settings/Profiles.h"

#include <algorithm>
#include <string>

#include "platform/Win32Codes.h"

namespace wlan {
namespace {

using platform::RegValueType;
using platform::UserValue;

// ASCII letters folded to lower case; other bytes compare as they are.
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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

const UserValue* findUserValue(const std::vector<UserValue>& values, std::string_view name) {
    for (const UserValue& value : values) {
        if (sameValueName(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

bool readUserString(const std::vector<UserValue>& values, std::string_view name,
                    std::string& text) {
    const UserValue* value = findUserValue(values, name);
    if (value == nullptr ||
        (value->type != RegValueType::String && value->type != RegValueType::ExpandString)) {
        return false;
    }
    text.assign(value->bytes.begin(), value->bytes.end());
    return true;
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
        profiles_.push_back(Profile::fromValues(name, values, sealer_));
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
        if (const Result result = writeNew(profile.name, profile.values(sealer_));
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
