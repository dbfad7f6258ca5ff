#pragma once
// The replaceable wording of the main window: key/value pairs read once from "messages.txt".
//
// File format, as the shipped catalogues are written:
//   KEY<spaces>value text      ** a comment runs from "**" to the end of the line
// The value keeps everything after the run of spaces up to the end of the line, its line feed
// included, so a caption may end in "\n". Lines are read in pieces of at most 254 characters
// (each piece counts as a line), carriage returns are dropped, a Ctrl-Z byte ends the file, and
// only the first 200 lines are read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/ControlIds.h"

namespace wlan {

class MessageCatalog {
  public:
    static constexpr int kMaxEntries = 200;
    static constexpr int kMaxLines = 200;
    // A line is what one read into a 255-byte buffer returns: 254 characters and a NUL.
    static constexpr std::size_t kMaxLineLength = 254;
    // Key and value each live in a 60-byte slot: 59 characters and a NUL.
    static constexpr std::size_t kSlotSize = 60;
    static constexpr std::size_t kMaxTextLength = kSlotSize - 1;

    struct Entry {
        std::array<char, kSlotSize> key{};
        std::array<char, kSlotSize> value{};

        std::string_view keyText() const { return slotText(key); }
        std::string_view valueText() const { return slotText(value); }

      private:
        static std::string_view slotText(const std::array<char, kSlotSize>& slot);
    };

    // Empties the table, then reads the catalogue file. A missing or unreadable file (or a
    // directory of that name) leaves the table empty; nothing is reported.
    void load(const char* path = "messages.txt");
    // Same, from an already open stream; reads no further than the 200th line needs.
    void loadFromStream(std::FILE* stream);
    // Same, from the file's bytes.
    void loadFromBytes(std::string_view bytes);

    // The value of the first entry whose key equals `key` byte for byte.
    std::optional<std::string_view> find(std::string_view key) const;
    // On a hit copies the value into `out` and returns true; on a miss `out` is untouched.
    bool lookup(std::string_view key, std::string& out) const;

    int count() const { return count_; }
    std::span<const Entry> entries() const { return {entries_.data(), std::size_t(count_)}; }

  private:
    template <class Source>
    void parse(Source& source);
    void addLine(const char* line, std::size_t length);

    std::array<Entry, kMaxEntries> entries_{};
    int count_ = 0;
};

// Every text of the program that the catalogue can replace, in the order the main window looks
// the keys up at start-up: the 72 texts of the window, the tray tip's text for a missing
// adapter, the texts of the signal history and of the WEP key hint, the texts of the report of
// settings that did not all go through, the Profiles page's, and the refused join of an access
// point that is gone. Each row names its key once with the text it
// replaces (the built-in wording is the control table's); the window applies them from this
// table, and the test of the shipped catalogues checks the files against it.
enum class TextPart : std::uint8_t {
    Caption,  // the caption of control `target` (ids::ControlId; kWindowTarget: the window)
    Item,     // item `index` of list `target`
    Heading,  // the heading of column `index` of grid `target`
    Message,  // a text kept outside the controls, `target` a CatalogueMessage
};
enum class CatalogueMessage : std::uint8_t {
    ConnectWith,
    DisconnectWith,
    ErrorKey,
    NoAdapter,
    AdHocHistory,
    SettingsRefused,
    JoinRefused,
    SavedForNextStart,
    NotSaved,
    Profile,  // the Profiles page's text `index` (ProfileText)
    JoinGone,
};
inline constexpr int kWindowTarget = 0;

struct CatalogueText {
    std::string_view key;
    TextPart part;
    int target;
    int index = 0;
};

inline constexpr std::array<CatalogueText, 130> kCatalogueTexts = {{
    {"UTILITY_NAME", TextPart::Caption, kWindowTarget},
    {"STATUS_TABSHEET", TextPart::Caption, ids::StatusTabSheet},
    {"MAC_ADDRESS_LABEL", TextPart::Caption, ids::MacAddressLabel},
    {"CHANNEL_LABEL", TextPart::Caption, ids::ChannelLabel},
    {"SSID_LABEL", TextPart::Caption, ids::SSIDLabel},
    {"STATUS_LABEL", TextPart::Caption, ids::StatusLabel},
    {"SIGNAL_LABEL", TextPart::Caption, ids::SignalLabel},
    {"LINK_QUALITY_LABEL", TextPart::Caption, ids::LinkQualityLabel},
    {"CONNECT_WITH_MESSAGE", TextPart::Message, int(CatalogueMessage::ConnectWith)},
    {"DISCONNECT_WITH_MESSAGE", TextPart::Message, int(CatalogueMessage::DisconnectWith)},
    {"COUNTER_TABSHEET", TextPart::Caption, ids::CounterTabSheet},
    {"COUNTER_TX_LABEL", TextPart::Caption, ids::CounterTxLabel},
    {"COUNTER_RX_LABEL", TextPart::Caption, ids::CounterRxLabel},
    {"DATA_PACKETS_GROUPBOX", TextPart::Caption, ids::DataPacketsGroupBox},
    {"DATA_SUCCESSFUL_LABEL", TextPart::Caption, ids::DataSuccessfulLabel},
    {"DATA_UNSUCCESSFUL_LABEL", TextPart::Caption, ids::DataUnsuccessfulLabel},
    {"MGMT_PACKETS_GROUPBOX", TextPart::Caption, ids::MgmtPacketsGroupBox},
    {"MGMT_SUCCESSFUL_LABEL", TextPart::Caption, ids::MgmtSuccessfulLabel},
    {"MGMT_UNSUCCESSFUL_LABEL", TextPart::Caption, ids::MgmtUnsuccessfulLabel},
    {"REJECTED_PACKETS_LABEL", TextPart::Caption, ids::RejectedPacketsLabel},
    {"CLEAR_BUTTON", TextPart::Caption, ids::ClearButton},
    {"APBROWSER_TABSHEET", TextPart::Caption, ids::ApBrowserTabSheet},
    {"APSSTRINGGRID_BSSID", TextPart::Heading, ids::APSStringGrid, 0},
    {"APSSTRINGGRID_SSID", TextPart::Heading, ids::APSStringGrid, 1},
    {"APSSTRINGGRID_CHANNEL", TextPart::Heading, ids::APSStringGrid, 2},
    {"APSSTRINGGRID_SIGNAL", TextPart::Heading, ids::APSStringGrid, 3},
    {"APSSTRINGGRID_ENCRYPTION", TextPart::Heading, ids::APSStringGrid, 4},
    {"SCAN_BUTTON", TextPart::Caption, ids::ScanButton},
    {"STOP_BUTTON", TextPart::Caption, ids::StopButton},
    {"CONFIGURATION_TABSHEET", TextPart::Caption, ids::ConfigurationTabSheet},
    {"NETWORK_TYPE_LABEL", TextPart::Caption, ids::NetworkTypeLabel},
    {"NETWORK_TYPE_SELECT1", TextPart::Item, ids::NetworkTypeComboBox, 0},
    {"NETWORK_TYPE_SELECT2", TextPart::Item, ids::NetworkTypeComboBox, 1},
    {"CCHANNEL_LABEL", TextPart::Caption, ids::CChannelLabel},
    {"CSSID_LABEL", TextPart::Caption, ids::CSSIDLabel},
    {"TX_RATE_LABEL", TextPart::Caption, ids::TxRateLabel},
    {"PREAMBLE_LABEL", TextPart::Caption, ids::PreambleLabel},
    {"RTS_THRESHOLD_LABEL", TextPart::Caption, ids::RTSThresholdLabel},
    {"FRAGMENTATION_THRESHOLD_LABEL", TextPart::Caption, ids::FragThresholdLabel},
    {"CHANGE_BUTTON", TextPart::Caption, ids::ChangeButton},
    {"ENCRYPTION_TABSHEET", TextPart::Caption, ids::EncryptionTabSheet},
    {"ENCRYPTION_LABEL", TextPart::Caption, ids::EncryptionLabel},
    {"ENCRYPTION_SELECT1", TextPart::Item, ids::EncryptionComboBox, 0},
    {"ENCRYPTION_SELECT2", TextPart::Item, ids::EncryptionComboBox, 1},
    {"ENCRYPTION_SELECT3", TextPart::Item, ids::EncryptionComboBox, 2},
    {"KEY1_LABEL", TextPart::Caption, ids::Key1Label},
    {"KEY2_LABEL", TextPart::Caption, ids::Key2Label},
    {"KEY3_LABEL", TextPart::Caption, ids::Key3Label},
    {"KEY4_LABEL", TextPart::Caption, ids::Key4Label},
    {"WEP_ID_LABEL", TextPart::Caption, ids::WEPIDLabel},
    {"WEP_ID_SELECT1", TextPart::Item, ids::WEPIDComboBox, 0},
    {"WEP_ID_SELECT2", TextPart::Item, ids::WEPIDComboBox, 1},
    {"WEP_ID_SELECT3", TextPart::Item, ids::WEPIDComboBox, 2},
    {"WEP_ID_SELECT4", TextPart::Item, ids::WEPIDComboBox, 3},
    {"WEP_MODE_LABEL", TextPart::Caption, ids::WEPModeLabel},
    {"WEP_MODE_SELECT1", TextPart::Item, ids::WEPModeComboBox, 0},
    {"WEP_MODE_SELECT2", TextPart::Item, ids::WEPModeComboBox, 1},
    {"AUTHENTICATION_LABEL", TextPart::Caption, ids::AuthenticationLabel},
    {"AUTHENTICATION_SELECT1", TextPart::Item, ids::AuthenticationComboBox, 0},
    {"AUTHENTICATION_SELECT2", TextPart::Item, ids::AuthenticationComboBox, 1},
    {"MODIFY_BUTTON", TextPart::Caption, ids::WEPModifyButton},
    {"ADAPTER_LABEL", TextPart::Caption, ids::AdapterLabel},
    {"ERROR_KEY_MESSAGE", TextPart::Message, int(CatalogueMessage::ErrorKey)},
    {"ABOUT_TABSHEET", TextPart::Caption, ids::AboutTabSheet},
    {"COPYRIGHT_LABEL1", TextPart::Caption, ids::CopyRightLabel1},
    {"COPYRIGHT_LABEL2", TextPart::Caption, ids::CopyRightLabel2},
    {"COPYRIGHT_LABEL3", TextPart::Caption, ids::CopyRightLabel3},
    {"DRIVER_LABEL", TextPart::Caption, ids::DriverLabel},
    {"FIRMWARE_LABEL", TextPart::Caption, ids::FirmwareLabel},
    {"APPLICATION_LABEL", TextPart::Caption, ids::ApplicationLabel},
    {"MENU_RESTORE_LABEL", TextPart::Caption, ids::Restore1},
    {"MENU_EXIT_LABEL", TextPart::Caption, ids::Exit2},
    {"NO_ADAPTER_MESSAGE", TextPart::Message, int(CatalogueMessage::NoAdapter)},
    {"SIGNAL_HISTORY_SIGNAL", TextPart::Item, ids::SignalHistoryPlot, 0},
    {"SIGNAL_HISTORY_QUALITY", TextPart::Item, ids::SignalHistoryPlot, 1},
    {"SIGNAL_HISTORY_AD_HOC_MESSAGE", TextPart::Message, int(CatalogueMessage::AdHocHistory)},
    {"WEP_KEY_NEEDED_LABEL", TextPart::Caption, ids::WepKeyNeededLabel},
    {"SETTINGS_REFUSED_MESSAGE", TextPart::Message, int(CatalogueMessage::SettingsRefused)},
    {"JOIN_REFUSED_MESSAGE", TextPart::Message, int(CatalogueMessage::JoinRefused)},
    {"SAVED_FOR_NEXT_START_MESSAGE", TextPart::Message, int(CatalogueMessage::SavedForNextStart)},
    {"NOT_SAVED_MESSAGE", TextPart::Message, int(CatalogueMessage::NotSaved)},
    {"PROFILES_TABSHEET", TextPart::Caption, ids::ProfilesTabSheet},
    {"PROFILESGRID_NAME", TextPart::Heading, ids::ProfilesStringGrid, 0},
    {"PROFILESGRID_SSID", TextPart::Heading, ids::ProfilesStringGrid, 1},
    {"PROFILESGRID_NETWORK_TYPE", TextPart::Heading, ids::ProfilesStringGrid, 2},
    {"PROFILESGRID_ENCRYPTION", TextPart::Heading, ids::ProfilesStringGrid, 3},
    {"SAVE_PROFILE_BUTTON", TextPart::Caption, ids::SaveProfileButton},
    {"APPLY_PROFILE_BUTTON", TextPart::Caption, ids::ApplyProfileButton},
    {"RENAME_PROFILE_BUTTON", TextPart::Caption, ids::RenameProfileButton},
    {"DELETE_PROFILE_BUTTON", TextPart::Caption, ids::DeleteProfileButton},
    {"PROFILE_NAME_PROMPT", TextPart::Message, int(CatalogueMessage::Profile), 0},
    {"PROFILE_BAD_NAME_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 1},
    {"PROFILE_NAME_TAKEN_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 2},
    {"PROFILE_NOT_SAVED_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 3},
    {"PROFILE_INCOMPLETE_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 4},
    {"PROFILE_KEY_UNUSABLE_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 5},
    {"PROFILE_INCOMPLETE_MARK", TextPart::Message, int(CatalogueMessage::Profile), 6},
    {"PROFILE_KEY_UNREADABLE_MARK", TextPart::Message, int(CatalogueMessage::Profile), 7},
    {"PROFILE_LIST_CUT_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 8},
    {"PROFILE_NONE_SELECTED_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 9},
    {"EXPORT_PROFILES_BUTTON", TextPart::Caption, ids::ExportProfilesButton},
    {"IMPORT_PROFILES_BUTTON", TextPart::Caption, ids::ImportProfilesButton},
    {"PROFILE_NO_KEY_MARK", TextPart::Message, int(CatalogueMessage::Profile), 10},
    {"PROFILE_NO_KEY_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 11},
    {"PROFILE_PROMPT_OK", TextPart::Message, int(CatalogueMessage::Profile), 12},
    {"PROFILE_PROMPT_CANCEL", TextPart::Message, int(CatalogueMessage::Profile), 13},
    {"PROFILE_EXPORT_TITLE", TextPart::Message, int(CatalogueMessage::Profile), 14},
    {"PROFILE_IMPORT_TITLE", TextPart::Message, int(CatalogueMessage::Profile), 15},
    {"PROFILE_FILE_TYPE", TextPart::Message, int(CatalogueMessage::Profile), 16},
    {"PROFILE_INCLUDE_KEYS", TextPart::Message, int(CatalogueMessage::Profile), 17},
    {"PROFILE_KEYS_IN_CLEAR_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 18},
    {"PROFILE_NOT_WRITTEN_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 19},
    {"PROFILE_NOT_READ_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 20},
    {"PROFILE_NOT_IMPORTED_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 21},
    {"PROFILE_FILE_LINE", TextPart::Message, int(CatalogueMessage::Profile), 22},
    {"PROFILE_NOT_PROFILES_FILE", TextPart::Message, int(CatalogueMessage::Profile), 23},
    {"PROFILE_FILE_BAD_LINE", TextPart::Message, int(CatalogueMessage::Profile), 24},
    {"PROFILE_FILE_UNKNOWN_VALUE", TextPart::Message, int(CatalogueMessage::Profile), 25},
    {"PROFILE_FILE_BAD_VALUE", TextPart::Message, int(CatalogueMessage::Profile), 26},
    {"PROFILE_FILE_REPEATED_VALUE", TextPart::Message, int(CatalogueMessage::Profile), 27},
    {"PROFILE_FILE_MISSING_VALUE", TextPart::Message, int(CatalogueMessage::Profile), 28},
    {"PROFILE_FILE_REPEATED_NAME", TextPart::Message, int(CatalogueMessage::Profile), 29},
    {"PROFILE_FILE_KEY_MISFIT", TextPart::Message, int(CatalogueMessage::Profile), 30},
    {"PROFILE_FILE_NO_PROFILES", TextPart::Message, int(CatalogueMessage::Profile), 31},
    {"PROFILE_FILE_TOO_LARGE", TextPart::Message, int(CatalogueMessage::Profile), 32},
    {"PROFILE_DELETE_ONE_QUESTION", TextPart::Message, int(CatalogueMessage::Profile), 33},
    {"PROFILE_DELETE_MANY_QUESTION", TextPart::Message, int(CatalogueMessage::Profile), 34},
    {"PROFILE_AND", TextPart::Message, int(CatalogueMessage::Profile), 35},
    {"PROFILE_CANNOT_HOLD_MESSAGE", TextPart::Message, int(CatalogueMessage::Profile), 36},
    {"JOIN_GONE_MESSAGE", TextPart::Message, int(CatalogueMessage::JoinGone)},
}};

}  // namespace wlan
