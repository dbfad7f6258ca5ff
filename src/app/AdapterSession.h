#pragma once
// What the shell and the pages share about the adapter: whether one is open and ready, which
// one, how many the registry lists, the adapter object itself, and which list position the
// selector names (the driver key the settings pages read and write).
#include <cstdint>

#include "adapter/Adapter.h"
#include "ui/Controls.h"

namespace wlan {

class AdapterSession {
  public:
    // `selector` is the window's adapter list: the user may choose another entry at any time,
    // so the selected position is read from it whenever a page asks.
    AdapterSession(CAdapter& adapterObject, const ui::ComboBox& selector)
        : adapter(adapterObject), selector_(selector) {}
    AdapterSession(const AdapterSession&) = delete;
    AdapterSession& operator=(const AdapterSession&) = delete;

    // The list position of the selected adapter, whose driver key the settings pages address;
    // -1 while the list is empty.
    int selectedPosition() const { return selector_.itemIndex(); }

    CAdapter& adapter;
    // An adapter is open (at list position 0) and has been set up by the pages.
    bool AdapterReady = false;
    // The open adapter's ordinal among the network class subkeys.
    std::int32_t CurrentAdapterIndex = 0;
    // Supported adapters the last discovery found.
    std::int32_t AdapterCount = 0;

  private:
    const ui::ComboBox& selector_;
};

}  // namespace wlan
