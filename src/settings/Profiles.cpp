// Network profiles: their stored form, its reading with defaults, and the user's list.
#include "settings/Profiles.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Win32Codes.h"
#include "records/HexEscape.h"

namespace wlan {
namespace {

using platform::RegValueType;
using platform::UserValue;
// A profile's key stands before one of its values changes: never made by the change.
constexpr auto kRefuse = platform::UserStore::KeyMissing::Refuse;

// ASCII letters folded to lower case; other bytes compare as they are.
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool validProfileName(std::string_view name) {
    if (name.empty() || name.size() > kMaxProfileNameLength) {
        return false;
    }
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '\\' || isControlByte(c); });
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

namespace {

// A stored place: a decimal number of at most nine digits; anything else is no place.
long placeOf(const std::vector<UserValue>& values) {
    std::string text;
    if (!readUserString(values, kProfileOrderValue, text) || text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    long place = 0;
    for (char digit : text) {
        place = place * 10 + (digit - '0');
    }
    return place;
}

UserValue placeValue(long place) {
    const std::string text = std::to_string(place);
    return {kProfileOrderValue, RegValueType::String, {text.begin(), text.end()}};
}

}  // namespace

std::vector<std::string> ProfileBook::orderedNames(std::vector<long>& places) {
    std::vector<std::string> names;
    store_.subkeys(kProfilesKey, names);
    std::vector<std::pair<long, std::string>> placed;
    std::vector<UserValue> values;
    for (std::string& name : names) {
        store_.values(pathOf(name).c_str(), values);
        placed.emplace_back(placeOf(values), std::move(name));
    }
    std::sort(placed.begin(), placed.end(), [this](const auto& a, const auto& b) {
        // A profile without a place was stored before there was an order: those come first,
        // as they were listed then, and every profile added since after them.
        const bool aPlaced = a.first >= 0;
        const bool bPlaced = b.first >= 0;
        if (aPlaced != bPlaced) {
            return bPlaced;
        }
        if (a.first != b.first) {
            return a.first < b.first;
        }
        return store_.compareNames(a.second, b.second) < 0;
    });
    names.clear();
    places.clear();
    for (auto& [place, name] : placed) {
        places.push_back(place);
        names.push_back(std::move(name));
    }
    return names;
}

long ProfileBook::nextPlace() {
    std::vector<long> places;
    orderedNames(places);
    long next = static_cast<long>(places.size());
    for (long place : places) {
        next = std::max(next, place + 1);
    }
    return next;
}

void ProfileBook::load() {
    profiles_.clear();
    cut_ = false;
    std::vector<long> places;
    std::vector<std::string> names = orderedNames(places);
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
    // New profiles join the end of the user's order, in the order given.
    const long first = nextPlace();
    std::vector<std::vector<UserValue>> stored;
    stored.reserve(profiles.size());
    Result result = Result::Done;
    for (failed = 0; failed < profiles.size(); ++failed) {
        const Profile& profile = profiles[failed];
        stored.push_back(profile.values(sealer_));
        // values() leaves out a key it could not seal: that is a refusal here.
        if (profile.keyUsable && findUserValue(stored.back(), kProfileKeyValue) == nullptr) {
            result = Result::KeyNotSealed;
            break;
        }
        stored.back().push_back(placeValue(first + static_cast<long>(failed)));
    }
    if (result == Result::Done) {
        for (failed = 0; failed < profiles.size(); ++failed) {
            result = writeNew(profiles[failed].name, stored[failed]);
            if (result != Result::Done) {
                for (std::size_t written = 0; written < failed; ++written) {
                    store_.remove(pathOf(profiles[written].name).c_str());
                }
                break;
            }
        }
    }
    for (std::vector<UserValue>& values : stored) {
        for (UserValue& value : values) {
            secureZero(std::span<std::uint8_t>(value.bytes));
        }
    }
    return result;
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

ProfileBook::Result ProfileBook::move(std::string_view name, int step) {
    std::vector<long> places;
    std::vector<std::string> names = orderedNames(places);
    const auto at = std::find_if(names.begin(), names.end(),
                                 [&](const std::string& stored) { return sameName(stored, name); });
    if (at == names.end()) {
        return Result::NotFound;
    }
    const auto index = static_cast<std::size_t>(at - names.begin());
    if ((step < 0 && index == 0) || (step > 0 && index + 1 >= names.size())) {
        return Result::Done;
    }
    const std::vector<std::string> oldNames = names;
    std::swap(names[index], names[step < 0 ? index - 1 : index + 1]);
    // Each profile's place is its index now; a place written before a refused one goes back.
    std::vector<std::size_t> written;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const auto old = std::find(oldNames.begin(), oldNames.end(), names[n]);
        const long before = places[static_cast<std::size_t>(old - oldNames.begin())];
        if (before == static_cast<long>(n)) {
            continue;
        }
        if (store_.update(pathOf(names[n]).c_str(), placeValue(static_cast<long>(n)), kRefuse) !=
            platform::win32code::kSuccess) {
            for (std::size_t undo : written) {
                const auto was = std::find(oldNames.begin(), oldNames.end(), names[undo]);
                const auto oldIndex = static_cast<long>(was - oldNames.begin());
                const long place = places[static_cast<std::size_t>(oldIndex)];
                // One that had no place gets its old turn as its place (a value cannot be taken
                // away through the store): the order reads as it did, up to ties by name.
                store_.update(pathOf(names[undo]).c_str(),
                              placeValue(place >= 0 ? place : oldIndex), kRefuse);
            }
            return Result::StoreRefused;
        }
        written.push_back(n);
    }
    return Result::Done;
}

ProfileBook::Result ProfileBook::setFlag(std::string_view name, const char* valueName, bool on) {
    if (find(name) == nullptr) {
        return Result::NotFound;
    }
    const char* text = on ? "1" : "0";
    const UserValue value{valueName, RegValueType::String, {text, text + 1}};
    return store_.update(pathOf(name).c_str(), value, kRefuse) == platform::win32code::kSuccess
               ? Result::Done
               : Result::StoreRefused;
}

ProfileBook::Result ProfileBook::setAutomatic(std::string_view name, bool automatic) {
    return setFlag(name, kProfileAutoValue, automatic);
}

ProfileBook::Result ProfileBook::setPinned(std::string_view name, bool pinned) {
    return setFlag(name, kProfilePinnedValue, pinned);
}

ProfileBook::Result ProfileBook::rememberAccessPoint(std::string_view name, const Bssid& bssid,
                                                     Answer answer) {
    std::vector<UserValue> values;
    if (store_.values(pathOf(name).c_str(), values) != platform::win32code::kSuccess) {
        return Result::NotFound;
    }
    const auto listOf = [&values](const char* valueName) {
        AccessPointList list;
        std::string text;
        if (readUserString(values, valueName, text)) {
            AccessPointList::parse(text, list);
        }
        return list;
    };
    const bool known = answer == Answer::Known;
    const char* gainingName = known ? kProfileAccessPointsValue : kProfileRefusedValue;
    const char* losingName = known ? kProfileRefusedValue : kProfileAccessPointsValue;
    AccessPointList gaining = listOf(gainingName);
    AccessPointList losing = listOf(losingName);
    const auto write = [&](const char* valueName, const AccessPointList& list) {
        const std::string text = list.text();
        return store_.update(pathOf(name).c_str(),
                             {valueName, RegValueType::String, {text.begin(), text.end()}},
                             kRefuse) == platform::win32code::kSuccess;
    };
    // The gain first: a refused second write leaves the access point in both lists, where
    // the known one counts.
    if (!gaining.contains(bssid)) {
        gaining.add(bssid);
        if (!write(gainingName, gaining)) {
            return Result::StoreRefused;
        }
    }
    if (losing.remove(bssid) && !write(losingName, losing)) {
        return Result::StoreRefused;
    }
    return Result::Done;
}

}  // namespace wlan
