#pragma once
// What the shell, the core and the pages share about the adapter: whether one is open and ready,
// which one, how many the registry lists, the adapter object itself, and which list position the
// selector names (the driver key the settings are read from and written to).
#include <cstdint>
#include <functional>
#include <utility>

#include "adapter/Adapter.h"

namespace wlan {

class AdapterSession {
  public:
    // `selectedPosition` reads the window's adapter list: the user may choose another entry at
    // any time, so the selected position is asked for whenever it is needed.
    AdapterSession(CAdapter& adapter, std::function<int()> selectedPosition)
        : adapter_(adapter), selectedPosition_(std::move(selectedPosition)) {}
    AdapterSession(const AdapterSession&) = delete;
    AdapterSession& operator=(const AdapterSession&) = delete;

    CAdapter& adapter() const { return adapter_; }
    // The list position of the selected adapter, whose driver key the settings address; -1 while
    // the list is empty.
    int selectedPosition() const { return selectedPosition_(); }

    // An adapter is open (at list position 0) and has been set up by the pages.
    bool AdapterReady() const { return adapterReady_; }
    void setAdapterReady(bool ready) { adapterReady_ = ready; }
    // The open adapter's ordinal among the network class subkeys.
    std::int32_t CurrentAdapterIndex() const { return currentAdapterIndex_; }
    void setCurrentAdapterIndex(std::int32_t ordinal) { currentAdapterIndex_ = ordinal; }
    // Supported adapters the last discovery found.
    std::int32_t AdapterCount() const { return adapterCount_; }
    void setAdapterCount(std::int32_t count) { adapterCount_ = count; }

  private:
    CAdapter& adapter_;
    std::function<int()> selectedPosition_;
    bool adapterReady_ = false;
    std::int32_t currentAdapterIndex_ = 0;
    std::int32_t adapterCount_ = 0;
};

}  // namespace wlan
