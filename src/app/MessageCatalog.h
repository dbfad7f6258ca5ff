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
    // The window's text buffers (connected / not connected wording) are this size.
    static constexpr std::size_t kLookupBufferSize = 256;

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
    // As above into a caller's NUL-terminated text buffer. A buffer too small for the value
    // and its NUL is left untouched and the call returns false; the window's 256-byte buffers
    // always fit, since a value is at most 59 characters.
    bool lookup(std::string_view key, std::span<char> out) const;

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
// the keys up at start-up: the 72 texts of the window and, after them, the tray tip's text for
// a missing adapter. The window applies them from this table, and the test of the shipped
// catalogues checks the files against it.
enum class WindowText : std::uint8_t {
    UtilityName,
    StatusTabSheet,
    MacAddressLabel,
    ChannelLabel,
    SsidLabel,
    StatusLabel,
    SignalLabel,
    LinkQualityLabel,
    ConnectWithMessage,
    DisconnectWithMessage,
    CounterTabSheet,
    CounterTxLabel,
    CounterRxLabel,
    DataPacketsGroupBox,
    DataSuccessfulLabel,
    DataUnsuccessfulLabel,
    MgmtPacketsGroupBox,
    MgmtSuccessfulLabel,
    MgmtUnsuccessfulLabel,
    RejectedPacketsLabel,
    ClearButton,
    ApBrowserTabSheet,
    GridBssidHeading,
    GridSsidHeading,
    GridChannelHeading,
    GridSignalHeading,
    GridEncryptionHeading,
    ScanButton,
    StopButton,
    ConfigurationTabSheet,
    NetworkTypeLabel,
    NetworkTypeItem1,
    NetworkTypeItem2,
    CChannelLabel,
    CSsidLabel,
    TxRateLabel,
    PreambleLabel,
    RtsThresholdLabel,
    FragThresholdLabel,
    ChangeButton,
    EncryptionTabSheet,
    EncryptionLabel,
    EncryptionItem1,
    EncryptionItem2,
    EncryptionItem3,
    Key1Label,
    Key2Label,
    Key3Label,
    Key4Label,
    WepIdLabel,
    WepIdItem1,
    WepIdItem2,
    WepIdItem3,
    WepIdItem4,
    WepModeLabel,
    WepModeItem1,
    WepModeItem2,
    AuthenticationLabel,
    AuthenticationItem1,
    AuthenticationItem2,
    ModifyButton,
    AdapterLabel,
    ErrorKeyMessage,
    AboutTabSheet,
    CopyrightLine1,
    CopyrightLine2,
    CopyrightLine3,
    DriverLabel,
    FirmwareLabel,
    ApplicationLabel,
    MenuRestoreLabel,
    MenuExitLabel,
    NoAdapterMessage,
};

struct WindowTextKey {
    WindowText text;
    std::string_view key;
};

inline constexpr std::array<WindowTextKey, 73> kWindowTextKeys = {{
    {WindowText::UtilityName, "UTILITY_NAME"},
    {WindowText::StatusTabSheet, "STATUS_TABSHEET"},
    {WindowText::MacAddressLabel, "MAC_ADDRESS_LABEL"},
    {WindowText::ChannelLabel, "CHANNEL_LABEL"},
    {WindowText::SsidLabel, "SSID_LABEL"},
    {WindowText::StatusLabel, "STATUS_LABEL"},
    {WindowText::SignalLabel, "SIGNAL_LABEL"},
    {WindowText::LinkQualityLabel, "LINK_QUALITY_LABEL"},
    {WindowText::ConnectWithMessage, "CONNECT_WITH_MESSAGE"},
    {WindowText::DisconnectWithMessage, "DISCONNECT_WITH_MESSAGE"},
    {WindowText::CounterTabSheet, "COUNTER_TABSHEET"},
    {WindowText::CounterTxLabel, "COUNTER_TX_LABEL"},
    {WindowText::CounterRxLabel, "COUNTER_RX_LABEL"},
    {WindowText::DataPacketsGroupBox, "DATA_PACKETS_GROUPBOX"},
    {WindowText::DataSuccessfulLabel, "DATA_SUCCESSFUL_LABEL"},
    {WindowText::DataUnsuccessfulLabel, "DATA_UNSUCCESSFUL_LABEL"},
    {WindowText::MgmtPacketsGroupBox, "MGMT_PACKETS_GROUPBOX"},
    {WindowText::MgmtSuccessfulLabel, "MGMT_SUCCESSFUL_LABEL"},
    {WindowText::MgmtUnsuccessfulLabel, "MGMT_UNSUCCESSFUL_LABEL"},
    {WindowText::RejectedPacketsLabel, "REJECTED_PACKETS_LABEL"},
    {WindowText::ClearButton, "CLEAR_BUTTON"},
    {WindowText::ApBrowserTabSheet, "APBROWSER_TABSHEET"},
    {WindowText::GridBssidHeading, "APSSTRINGGRID_BSSID"},
    {WindowText::GridSsidHeading, "APSSTRINGGRID_SSID"},
    {WindowText::GridChannelHeading, "APSSTRINGGRID_CHANNEL"},
    {WindowText::GridSignalHeading, "APSSTRINGGRID_SIGNAL"},
    {WindowText::GridEncryptionHeading, "APSSTRINGGRID_ENCRYPTION"},
    {WindowText::ScanButton, "SCAN_BUTTON"},
    {WindowText::StopButton, "STOP_BUTTON"},
    {WindowText::ConfigurationTabSheet, "CONFIGURATION_TABSHEET"},
    {WindowText::NetworkTypeLabel, "NETWORK_TYPE_LABEL"},
    {WindowText::NetworkTypeItem1, "NETWORK_TYPE_SELECT1"},
    {WindowText::NetworkTypeItem2, "NETWORK_TYPE_SELECT2"},
    {WindowText::CChannelLabel, "CCHANNEL_LABEL"},
    {WindowText::CSsidLabel, "CSSID_LABEL"},
    {WindowText::TxRateLabel, "TX_RATE_LABEL"},
    {WindowText::PreambleLabel, "PREAMBLE_LABEL"},
    {WindowText::RtsThresholdLabel, "RTS_THRESHOLD_LABEL"},
    {WindowText::FragThresholdLabel, "FRAGMENTATION_THRESHOLD_LABEL"},
    {WindowText::ChangeButton, "CHANGE_BUTTON"},
    {WindowText::EncryptionTabSheet, "ENCRYPTION_TABSHEET"},
    {WindowText::EncryptionLabel, "ENCRYPTION_LABEL"},
    {WindowText::EncryptionItem1, "ENCRYPTION_SELECT1"},
    {WindowText::EncryptionItem2, "ENCRYPTION_SELECT2"},
    {WindowText::EncryptionItem3, "ENCRYPTION_SELECT3"},
    {WindowText::Key1Label, "KEY1_LABEL"},
    {WindowText::Key2Label, "KEY2_LABEL"},
    {WindowText::Key3Label, "KEY3_LABEL"},
    {WindowText::Key4Label, "KEY4_LABEL"},
    {WindowText::WepIdLabel, "WEP_ID_LABEL"},
    {WindowText::WepIdItem1, "WEP_ID_SELECT1"},
    {WindowText::WepIdItem2, "WEP_ID_SELECT2"},
    {WindowText::WepIdItem3, "WEP_ID_SELECT3"},
    {WindowText::WepIdItem4, "WEP_ID_SELECT4"},
    {WindowText::WepModeLabel, "WEP_MODE_LABEL"},
    {WindowText::WepModeItem1, "WEP_MODE_SELECT1"},
    {WindowText::WepModeItem2, "WEP_MODE_SELECT2"},
    {WindowText::AuthenticationLabel, "AUTHENTICATION_LABEL"},
    {WindowText::AuthenticationItem1, "AUTHENTICATION_SELECT1"},
    {WindowText::AuthenticationItem2, "AUTHENTICATION_SELECT2"},
    {WindowText::ModifyButton, "MODIFY_BUTTON"},
    {WindowText::AdapterLabel, "ADAPTER_LABEL"},
    {WindowText::ErrorKeyMessage, "ERROR_KEY_MESSAGE"},
    {WindowText::AboutTabSheet, "ABOUT_TABSHEET"},
    {WindowText::CopyrightLine1, "COPYRIGHT_LABEL1"},
    {WindowText::CopyrightLine2, "COPYRIGHT_LABEL2"},
    {WindowText::CopyrightLine3, "COPYRIGHT_LABEL3"},
    {WindowText::DriverLabel, "DRIVER_LABEL"},
    {WindowText::FirmwareLabel, "FIRMWARE_LABEL"},
    {WindowText::ApplicationLabel, "APPLICATION_LABEL"},
    {WindowText::MenuRestoreLabel, "MENU_RESTORE_LABEL"},
    {WindowText::MenuExitLabel, "MENU_EXIT_LABEL"},
    {WindowText::NoAdapterMessage, "NO_ADAPTER_MESSAGE"},
}};

// Each row sits at the position of its text, so the table can be indexed by WindowText.
static_assert(
    [] {
        for (std::size_t i = 0; i < kWindowTextKeys.size(); ++i) {
            if (static_cast<std::size_t>(kWindowTextKeys[i].text) != i) {
                return false;
            }
        }
        return true;
    }(),
    "kWindowTextKeys lists the texts in their enum order");

}  // namespace wlan
