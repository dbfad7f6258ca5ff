// The command line's commands as the window carries them out.
#include "shell/Commands.h"

#include "app/FileReport.h"
#include "records/HexEscape.h"
#include "settings/Profiles.h"
#include "shell/MainForm.h"

namespace wlan {

// The kind decides which rule the argument must meet; CommandKind::None has no argument to check
// and passes. RunCommand asks this again before it acts, so a command built elsewhere meets the
// same rules.
CommandLineError commandArgumentError(const Command& command) {
    switch (command.kind) {
        case CommandKind::Apply:
            return validProfileName(command.argument) ? CommandLineError::None
                                                      : CommandLineError::BadName;
        case CommandKind::Import:
        case CommandKind::Export:
        case CommandKind::Status:
            return validCommandPath(command.argument) ? CommandLineError::None
                                                      : CommandLineError::BadPath;
        case CommandKind::None:
            break;
    }
    return CommandLineError::None;
}

std::string commandUsage(const Texts& texts, std::string_view word) {
    std::string text = texts[TextId::CommandLineWrong];
    // The word as typed, cut so that a long one cannot push the rest out of the box.
    constexpr std::size_t kMostShown = 80;
    if (!word.empty()) {
        text += " ";
        text += word.substr(0, kMostShown);
        // The dots appear only when something was cut: a word of exactly 80 characters is shown
        // whole, one of 81 loses its last and gets them.
        if (word.size() > kMostShown) {
            text += "...";
        }
    }
    // The switches are the program's own words, the same in every language.
    text +=
        "\n\nwlanutil.exe /apply NAME\n"
        "wlanutil.exe /import FILE\n"
        "wlanutil.exe /export FILE [/keys]\n"
        "wlanutil.exe /status FILE\n"
        "wlanutil.exe /tray [/apply NAME | /import FILE]";
    return text;
}

namespace {
void appendField(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += '=';
    appendHexEscaped(out, value, Backslashes::Doubled);
    out += "\r\n";
}
}  // namespace

std::string statusFileText(const StatusFields& fields) {
    std::string out;
    appendField(out, "Adapter", fields.adapter);
    appendField(out, "MACAddress", fields.macAddress);
    appendField(out, "Channel", fields.channel);
    appendField(out, "SSID", fields.ssid);
    appendField(out, "Status", fields.status);
    // A negative reading keeps its line with nothing after the equals sign, so the file has the
    // same seven lines in the same order. A measured 0 is written as "0".
    appendField(out, "Signal", fields.signal >= 0 ? std::to_string(fields.signal) : "");
    appendField(out, "LinkQuality",
                fields.linkQuality >= 0 ? std::to_string(fields.linkQuality) : "");
    return out;
}

int TMainForm::RunCommand(const Command& command) {
    if (commandArgumentError(command) != CommandLineError::None) {
        return kCommandRefused;
    }
    switch (command.kind) {
        case CommandKind::None:
            return kCommandDone;
        case CommandKind::Apply: {
            if (!session.AdapterReady()) {
                return kCommandRefused;
            }
            profiles.refreshList();
            const Profile* profile = profiles.book().find(command.argument);
            if (profile == nullptr) {
                return kCommandRefused;
            }
            const Profile chosen = *profile;
            // A command is the user's own apply (the automatic connection holds off for it),
            // carried out without a box.
            return settings.applyProfile(chosen, Actor::Command) == ApplyOutcome::Applied
                       ? kCommandDone
                       : kCommandRefused;
        }
        case CommandKind::Import:
            return profiles.importProfilesFile(command.argument) ? kCommandDone : kCommandRefused;
        case CommandKind::Export:
            return profiles.exportEveryProfile(command.argument, command.keys) ? kCommandDone
                                                                               : kCommandRefused;
        case CommandKind::Status:
            return writeStatusFile(command.argument) ? kCommandDone : kCommandRefused;
    }
    return kCommandRefused;
}

bool TMainForm::writeStatusFile(const std::string& path) {
    if (!session.AdapterReady() || profileServices_ == nullptr) {
        return false;
    }
    // Read now, not as the last tick left it (the page shows the same reading).
    status.StatusTabSheetShow();
    if (!link.linkRead()) {
        return false;
    }
    const StatusReading& reading = link.reading();
    const int position = AdapterComboBox.itemIndex();
    StatusFields fields;
    fields.adapter =
        position >= 0 && position < AdapterComboBox.count()
            ? std::string_view(AdapterComboBox.items()[static_cast<std::size_t>(position)])
            : std::string_view();
    const AddressText mac = formatAddress(link.macAddress());
    const ConnectionText connection = connectionText(reading, texts);
    fields.macAddress = mac.view();
    fields.channel = reading.channel;
    fields.ssid = reading.ssid;
    fields.status = connection;
    fields.signal = link.signalPercent();
    fields.linkQuality = link.linkQualityPercent();
    // The file is replaced whole or left as it was. The command shows nothing, except where the
    // file that was there or the new one is left under another name: nobody else could say.
    const platform::WriteResult written =
        profileServices_->files.write(path.c_str(), statusFileText(fields));
    if (written.leftElsewhere()) {
        messages.show(writeFailureText(texts, TextId::ProfileNotWritten, written),
                      platform::MessageIcon::Warning);
    }
    return written.ok();
}

}  // namespace wlan
