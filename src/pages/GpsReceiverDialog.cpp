// The GPS receiver's dialog and its status line.
#include "pages/GpsReceiverDialog.h"

#include <algorithm>
#include <vector>

#include "core/SurveyLog.h"
#include "core/UserValues.h"
#include "platform/Win32Codes.h"

namespace wlan {
namespace {

// COMn, from a number the program chose.
FixedText<8> portName(unsigned port) {
    FixedText<8> name("COM");
    name.appendDecimal(port);
    return name;
}

// Turns a speed into its position in `kSerialSpeeds`, which is also its position in the dialog's
// speed list. A speed the table lacks gives position 0, so the result can index the table without
// a further check.
std::size_t speedPosition(unsigned baud) {
    const auto* found =
        std::find(std::begin(platform::kSerialSpeeds), std::end(platform::kSerialSpeeds), baud);
    return found == std::end(platform::kSerialSpeeds)
               ? 0
               : static_cast<std::size_t>(found - std::begin(platform::kSerialSpeeds));
}

}  // namespace

GpsChoice storedGpsChoice(platform::UserStore& store) {
    const UserValueKey key(store, userValueRow(UserValueId::GpsPort).key);
    std::int32_t port = 0;
    std::int32_t speed = 0;
    GpsChoice choice;
    // Port and speed are checked apart: a refused port leaves the default port in `choice` but
    // does not stop a stored speed from being used. The upper bound is inclusive, so 16 is taken
    // and 17 is not.
    if (key.number(UserValueId::GpsPort, port) && port > 0 &&
        port <= static_cast<std::int32_t>(kGpsPortsOffered)) {
        choice.port = static_cast<unsigned>(port);
    }
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one.
    if (key.number(UserValueId::GpsSpeed, speed) && speed > 0) {
        choice.baud = platform::kSerialSpeeds[speedPosition(static_cast<unsigned>(speed))];
    }
    return choice;
}

bool GpsReceiverDialog(GpsReceiver& gps, const GpsDialogServices& services, std::uint64_t nowMs) {
    const Texts& texts = services.texts;
    // The entry for no receiver takes position 0, so that a position in this list is the port
    // number itself: position 3 is COM3. An entry put in front or left out would shift every port.
    std::vector<std::string> ports{texts[TextId::GpsOff]};
    for (unsigned port = 1; port <= kGpsPortsOffered; ++port) {
        ports.emplace_back(portName(port).view());
    }
    std::vector<std::string> speeds;
    // Kept in the table's order, because the position that comes back indexes `kSerialSpeeds`
    // below.
    for (const unsigned baud : platform::kSerialSpeeds) {
        speeds.push_back(std::to_string(baud));
    }
    const platform::ChoiceQuestion question{
        texts[TextId::GpsTitle].c_str(),
        {texts[TextId::GpsPortLabel].c_str(), ports},
        {texts[TextId::GpsSpeedLabel].c_str(), speeds},
        texts[TextId::ProfilePromptOk].c_str(),
        texts[TextId::ProfilePromptCancel].c_str(),
    };
    const GpsChoice current = gps.choice();
    // A port in use beyond the offered ones has no entry, so the dialog opens on position 0, no
    // receiver.
    std::size_t port = current.port <= kGpsPortsOffered ? current.port : 0;
    std::size_t speed = speedPosition(current.baud);
    if (!services.dialogs.askChoices(question, port, speed)) {
        return false;
    }
    // Both positions are capped at their list's last entry before use: a port position of 17 would
    // become 16, and a speed position past the table its last speed.
    const GpsChoice chosen{static_cast<unsigned>(std::min<std::size_t>(port, kGpsPortsOffered)),
                           platform::kSerialSpeeds[std::min<std::size_t>(
                               speed, std::size(platform::kSerialSpeeds) - 1)]};
    // The speed first: a port is kept only with its speed, so that a store that fails half-way
    // leaves the receiver of the next start as it was.
    const bool kept =
        storeUserValue(services.store, UserValueId::GpsSpeed,
                       static_cast<std::int32_t>(chosen.baud)) == platform::win32code::kSuccess &&
        storeUserValue(services.store, UserValueId::GpsPort,
                       static_cast<std::int32_t>(chosen.port)) == platform::win32code::kSuccess;
    gps.choose(chosen, nowMs);
    if (!kept) {
        services.messages.show(texts[TextId::GpsNotKept], platform::MessageIcon::Warning);
    }
    // True says that the user confirmed a choice, even when the store refused to keep it.
    return true;
}

GpsStatusText gpsStatusText(const GpsReceiver& gps, const Texts& texts) {
    GpsStatusText line;
    // For the states whose text ends in the port, such as "GPS: no data on COM1".
    const auto onPort = [&](TextId id) {
        line.append(texts[id]).append(' ').append(portName(gps.choice().port).view());
    };
    // With no default case, a status not listed here would give an empty line, as Off does.
    switch (gps.status()) {
        case GpsStatus::Off:
            break;
        case GpsStatus::PortFailed:
            onPort(TextId::GpsPortFailed);
            break;
        case GpsStatus::NoData:
            onPort(TextId::GpsNoData);
            break;
        case GpsStatus::Unreadable:
            onPort(TextId::GpsUnreadable);
            break;
        case GpsStatus::NoFix:
            line.append(texts[TextId::GpsNoFix]);
            break;
        case GpsStatus::Fix:
            line.append(texts[TextId::GpsPosition])
                .append(' ')
                .append(surveyDegreesText(gps.fix().latitudeE6).view())
                .append(", ")
                .append(surveyDegreesText(gps.fix().longitudeE6).view());
            break;
    }
    return line;
}

}  // namespace wlan
