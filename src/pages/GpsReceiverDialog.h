#pragma once
// The GPS receiver's dialog, "GPS receiver...": the serial port it is on (or none) and its
// speed, kept for the user and read from at once; and the line that tells the user what the
// receiver gives.
#include <array>
#include <cstdint>
#include <string>

#include "app/MessageCatalog.h"
#include "app/MessageRoute.h"
#include "app/Texts.h"
#include "core/GpsReceiver.h"
#include "platform/UserStore.h"
#include "records/FixedText.h"

namespace wlan {

// The ports the dialog offers: COM1 to COM16 (a USB receiver is given the next free number,
// seldom beyond that).
inline constexpr unsigned kGpsPortsOffered = 16;

// The user's choice as kept, or no receiver when none is kept; a port or speed the dialog
// would not offer (a value edited by hand) counts as none, or as the speed NMEA 0183 names.
GpsChoice storedGpsChoice(platform::UserStore& store);

struct GpsDialogServices {
    platform::Dialogs& dialogs;
    platform::UserStore& store;
    MessageRoute& messages;
    const Texts& texts;
};

// The dialog's one entry: asks for the port and the speed, showing the choice in use; on OK
// keeps them for the user (a store that refuses them is reported, and the choice is still used
// for this run) and has the receiver read from them. False when the user cancels.
bool GpsReceiverDialog(GpsReceiver& gps, const GpsDialogServices& services, std::uint64_t nowMs);

// "GPS: 48.137154, 11.576124", "GPS: no fix", "GPS: no data on COM1"...; empty while no port is
// chosen.
using GpsStatusText = FixedText<MessageCatalog::kMaxTextLength + 32>;
GpsStatusText gpsStatusText(const GpsReceiver& gps, const Texts& texts);

}  // namespace wlan
