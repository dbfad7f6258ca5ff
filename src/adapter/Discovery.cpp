// Finding the adapters: the access library's census of the class key, then the list of marked
// adapters that really open.
#include <string>
#include <vector>

#include "adapter/Adapter.h"
#include "platform/AppError.h"

namespace wlan {

namespace {

// The census walks the class key with the same 16-character buffer the open uses.
constexpr std::uint32_t kCensusNameCapacity = 16;
// Registry key names are at most 255 characters.
constexpr std::uint32_t kKeyNameCapacity = 256;

// A freshly plugged adapter may still be starting when its key shows up: about a second
// before each probe, with the window kept responsive.
constexpr int kSettleRounds = 100;
constexpr int kMessagePumpsPerRound = 100;
constexpr std::uint32_t kSettleSleepMs = 10;

std::vector<std::string> subkeyNames(platform::Registry& registry, platform::RegHandle key) {
    std::vector<std::string> names;
    char name[kKeyNameCapacity];
    for (std::uint32_t index = 0;; ++index) {
        if (registry.enumSubkey(key, index, name, kKeyNameCapacity) != 0) {
            return names;
        }
        names.emplace_back(name);
    }
}

// The "DriverDesc" text the adapter selector shows; empty when the value is absent.
std::string readDescription(platform::Registry& registry, platform::RegHandle key) {
    platform::RegValueType type{};
    std::uint32_t size = 0;
    if (registry.valueInfo(key, kDescriptionValue, type, size) != 0) {
        return {};
    }
    if (type != platform::RegValueType::String && type != platform::RegValueType::ExpandString) {
        throw AppError(std::string("Invalid data type for '") + kDescriptionValue + "'");
    }
    std::string text;
    if (registry.readString(key, kDescriptionValue, text) != 0) {
        throw AppError(std::string("Failed to get data for '") + kDescriptionValue + "'");
    }
    return text;
}

}  // namespace

void CAdapter::PrepareDiscovery() {
    classKey_ = selectClassKey();
    platform::RegKey key = platform::RegKey::open(registry_, classKey_, platform::RegAccess::Read);
    if (!key) {
        return;
    }
    libraryAdapterCount_ = 0;
    char name[kCensusNameCapacity];
    for (std::uint32_t index = 0;; ++index) {
        if (registry_.enumSubkey(key.get(), index, name, kCensusNameCapacity) != 0) {
            return;
        }
        platform::RegistryInfoRecord record{};
        if (library_.getAdapterRegistryInfo(record, name) != 0) {
            return;
        }
        if (libraryAdapterCount_ < kMaxAdapters) {
            ++libraryAdapterCount_;
        } else {
            system_.writeStdout("over range 20 !! ");
        }
    }
}

bool CAdapter::FindAdapters() {
    listCount_ = 0;
    if (classKey_ == nullptr) {
        classKey_ = selectClassKey();
    }
    std::vector<std::string> names;
    {
        platform::RegKey key =
            platform::RegKey::open(registry_, classKey_, platform::RegAccess::AllAccess);
        if (!key) {
            return false;
        }
        names = subkeyNames(registry_, key.get());
    }

    for (std::size_t i = 0; i < names.size() && listCount_ < kMaxAdapters; ++i) {
        std::string& path = keyPath_[listCount_];
        path.assign(classKey_).append("\\").append(names[i]);
        platform::RegKey key =
            platform::RegKey::open(registry_, path.c_str(), platform::RegAccess::AllAccess);
        if (!key) {
            continue;
        }
        platform::RegValueType markerType{};
        std::uint32_t markerSize = 0;
        if (registry_.valueInfo(key.get(), kMarkerValue, markerType, markerSize) != 0) {
            continue;
        }
        description_[listCount_] = readDescription(registry_, key.get());
        key.reset();
        auto candidate = static_cast<std::int32_t>(i);
        ordinal_[listCount_] = candidate;

        for (int round = 0; round < kSettleRounds; ++round) {
            for (int pump = 0; pump < kMessagePumpsPerRound; ++pump) {
                system_.processMessages();
            }
            system_.sleep(kSettleSleepMs);
        }

        // An accepted adapter stays open until the next probe closes it.
        if (Open(candidate)) {
            ++listCount_;
        }
    }
    return listCount_ > 0;
}

}  // namespace wlan
