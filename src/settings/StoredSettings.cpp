// Reading and writing the adapter's settings as named text values, and the run of writes that
// all land or leave the driver key as it was.
#include "settings/StoredSettings.h"

#include <utility>

#include "platform/AppError.h"

namespace wlan {

bool SettingsStore::readText(const char* name, std::string& value) {
    return hasKey() && ReadDriverParam(adapter_, position_, name, value);
}

bool SettingsStore::writeText(const char* name, std::string_view value) {
    if (!hasKey()) {
        return false;
    }
    // The registry layer throws for a refused write; here it is an outcome the caller reports.
    try {
        return WriteDriverParam(adapter_, position_, name, value);
    } catch (const AppError&) {
        return false;
    }
}

bool StoreWrites::writeText(const char* name, std::string_view value) {
    if (refused_) {
        return false;
    }
    Earlier earlier(name);
    try {
        earlier.existed = store_.readText(name, earlier.text);
    } catch (const AppError&) {
        // A value of a type the store cannot read has no text to put back.
    }
    earlier_.push_back(std::move(earlier));
    if (store_.writeText(name, value)) {
        return true;
    }
    // The refused value itself is put back too: the driver key may have taken it before its
    // description key refused it.
    refused_ = true;
    putBack();
    return false;
}

void StoreWrites::putBack() {
    for (auto earlier = earlier_.rbegin(); earlier != earlier_.rend(); ++earlier) {
        if (earlier->existed) {
            store_.writeText(earlier->name, earlier->text);
        }
    }
    earlier_.clear();
}

}  // namespace wlan
