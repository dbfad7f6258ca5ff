#pragma once
// The identifiers of the main window's controls. The Win32 binding gives each native control
// its identifier, and the end-to-end driver finds controls by these same numbers and names.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wlan::ids {

// The catalogue keys of a control's replaceable texts: its caption's; or a list's items', a
// grid's column headings' or a plot's legends', in order.
struct TextKeys {
    static constexpr std::size_t kMost = 9;

    constexpr TextKeys() = default;
    template <typename... More>
    constexpr TextKeys(const char* first, More... more)
        : keys{first, more...}, count(1 + sizeof...(More)) {
        static_assert(1 + sizeof...(More) <= kMost);
    }

    std::array<std::string_view, kMost> keys{};
    std::size_t count = 0;
};
// A control whose texts the catalogue does not replace.
inline constexpr TextKeys kNoText{};

// The built-in items of the two lists whose words also name stored settings elsewhere (the
// Profiles list names a profile's network type and encryption level in them).
inline constexpr std::array<std::string_view, 2> kNetworkTypeItems = {"Ad Hoc", "Infrastructure"};
inline constexpr std::array<std::string_view, 3> kEncryptionItems = {"Disable", "64 Bit",
                                                                     "128 Bit"};

// The one list of the main window's controls, pages and tray menu items, in creation order:
//   X(name, Type, page, bounds, texts, constructor arguments...)
// Each row gives the control's identifier (1001 on, in row order), its name for the end-to-end
// driver, its member (ui::Type name) of the object that owns it, the page it stands on
// (MainForm: on the window itself, or none), its place (read in wlan::layout; kNoBounds for what
// has none), the catalogue keys of its texts (TextKeys; kNoText), and the rest of its
// constructor's arguments, its built-in texts among them (read where its owner is built). The
// rows come in groups, one per owner: the shell (shell/MainForm) owns the window's controls, the
// tab sheets and the tray menu; each page class (views/, settings/) owns its page's group.
// Adding a control is one row in its page's group and its handlers in that page's class; a
// text the catalogue replaces is its key in the row. The identifiers are pinned: outside
// scripts name controls by them (ControlTableTest lists them all).
// clang-format off
// Above the pages, and the pages
#define WLAN_SHELL_CONTROLS(X) \
    X(AdapterLabel, Label, MainForm, (Rect{8, 11, 60, 20}), "ADAPTER_LABEL", "&Adapter") \
    X(AdapterComboBox, ComboBox, MainForm, (Rect{72, 8, 370, 200}), kNoText) \
    X(MainPageControl, PageControl, MainForm, (Rect{0, 38, 452, 328}), kNoText) \
    X(StatusTabSheet, TabSheet, MainForm, kNoBounds, "STATUS_TABSHEET", 0, "Status") \
    X(CounterTabSheet, TabSheet, MainForm, kNoBounds, "COUNTER_TABSHEET", 1, "Counter") \
    X(ApBrowserTabSheet, TabSheet, MainForm, kNoBounds, "APBROWSER_TABSHEET", 2, "AP Browser") \
    X(ConfigurationTabSheet, TabSheet, MainForm, kNoBounds, "CONFIGURATION_TABSHEET", 4, "Configuration") \
    X(EncryptionTabSheet, TabSheet, MainForm, kNoBounds, "ENCRYPTION_TABSHEET", 5, "Encryption") \
    X(ProfilesTabSheet, TabSheet, MainForm, kNoBounds, "PROFILES_TABSHEET", 6, "Profiles") \
    X(AboutTabSheet, TabSheet, MainForm, kNoBounds, "ABOUT_TABSHEET", 7, "About")

// Status page
#define WLAN_STATUS_PAGE_CONTROLS(X) \
    X(MacAddressLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 19, kStatusLabelW, 20}), "MAC_ADDRESS_LABEL", "&MAC Address") \
    X(ChannelLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 51, kStatusLabelW, 20}), "CHANNEL_LABEL", "&Channel") \
    X(SSIDLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 83, kStatusLabelW, 20}), "SSID_LABEL", "&SSID") \
    X(StatusLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 115, kStatusLabelW, 20}), "STATUS_LABEL", "S&tatus") \
    X(SignalLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 153, kStatusLabelW, 20}), "SIGNAL_LABEL", "Signal") \
    X(LinkQualityLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 187, kStatusLabelW, 20}), "LINK_QUALITY_LABEL", "Link Quality") \
    X(MacAddressEdit, Edit, StatusTabSheet, (Rect{kStatusValueX, 16, kStatusValueW, 24}), kNoText, true) \
    X(ChannelEdit, Edit, StatusTabSheet, (Rect{kStatusValueX, 48, kStatusValueW, 24}), kNoText, true) \
    X(SSIDEdit, Edit, StatusTabSheet, (Rect{kStatusValueX, 80, kStatusValueW, 24}), kNoText, true) \
    X(StatusEdit, Edit, StatusTabSheet, (Rect{kStatusValueX, 112, kStatusValueW, 24}), kNoText, true) \
    X(SignalProgressBar, ProgressBar, StatusTabSheet, (Rect{kStatusValueX, 154, kStatusBarW, 18}), kNoText, 0, 100) \
    X(LinkQualityProgressBar, ProgressBar, StatusTabSheet, (Rect{kStatusValueX, 188, kStatusBarW, 18}), kNoText, 0, 100)

// Counter page: group boxes before the controls they frame
#define WLAN_COUNTER_PAGE_CONTROLS(X) \
    X(CounterTxLabel, Label, CounterTabSheet, (Rect{kTxX, 6, kValueW, 20}), "COUNTER_TX_LABEL", "Tx", Alignment::Right) \
    X(CounterRxLabel, Label, CounterTabSheet, (Rect{kRxX, 6, kValueW, 20}), "COUNTER_RX_LABEL", "Rx", Alignment::Right) \
    X(DataPacketsGroupBox, GroupBox, CounterTabSheet, (Rect{8, 26, 424, 78}), "DATA_PACKETS_GROUPBOX", "Data Packets") \
    X(DataSuccessfulLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 50, kCounterCaptionW, 20}), "DATA_SUCCESSFUL_LABEL", "Successful") \
    X(DataUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 76, kCounterCaptionW, 20}), "DATA_UNSUCCESSFUL_LABEL", "Unsuccessful") \
    X(DataTxSuccessfulLabel, Label, CounterTabSheet, (Rect{kTxX, 50, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(DataRxSuccessfulLabel, Label, CounterTabSheet, (Rect{kRxX, 50, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(DataTxUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kTxX, 76, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(DataRxUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kRxX, 76, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(MgmtPacketsGroupBox, GroupBox, CounterTabSheet, (Rect{8, 108, 424, 78}), "MGMT_PACKETS_GROUPBOX", "Mgmt Packets") \
    X(MgmtSuccessfulLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 132, kCounterCaptionW, 20}), "MGMT_SUCCESSFUL_LABEL", "Successful") \
    X(MgmtUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 158, kCounterCaptionW, 20}), "MGMT_UNSUCCESSFUL_LABEL", "Unsuccessful") \
    X(MgmtTxSuccessfulLabel, Label, CounterTabSheet, (Rect{kTxX, 132, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(MgmtRxSuccessfulLabel, Label, CounterTabSheet, (Rect{kRxX, 132, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(MgmtTxUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kTxX, 158, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(MgmtRxUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kRxX, 158, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(RejectedPacketsGroupBox, GroupBox, CounterTabSheet, (Rect{8, 190, 424, 46}), kNoText, "") \
    X(RejectedPacketsLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 210, kCounterCaptionW, 20}), "REJECTED_PACKETS_LABEL", "Rejected Packets") \
    X(RejectedTxLabel, Label, CounterTabSheet, (Rect{kTxX, 210, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(RejectedRxLabel, Label, CounterTabSheet, (Rect{kRxX, 210, kValueW, 20}), kNoText, "0", Alignment::Right) \
    X(ClearButton, Button, CounterTabSheet, (Rect{342, 246, 90, 28}), "CLEAR_BUTTON", "&Clear")

// AP Browser page
#define WLAN_AP_BROWSER_PAGE_CONTROLS(X) \
    X(APSStringGrid, Grid, ApBrowserTabSheet, (Rect{8, 36, 424, 170}), (TextKeys{"APSSTRINGGRID_BSSID", "APSSTRINGGRID_SSID", "APSSTRINGGRID_CHANNEL", "APSSTRINGGRID_SIGNAL", "APSSTRINGGRID_ENCRYPTION", "APSSTRINGGRID_FIRST_SEEN", "APSSTRINGGRID_LAST_SEEN", "APSSTRINGGRID_BEST", "APSSTRINGGRID_VENDOR"}), (Widths{98, 100, 64, 64, 64, 64, 64, 40, 110}), 2, 16, (Headings{"BSSID", "SSID", "Ch.", "Signal", "WEP", "First seen", "Last seen", "Best", "Vendor"})) \
    X(ScanButton, Button, ApBrowserTabSheet, (Rect{244, 264, 90, 28}), "SCAN_BUTTON", "&Scan") \
    X(StopButton, Button, ApBrowserTabSheet, (Rect{342, 264, 90, 28}), "STOP_BUTTON", "S&top")

// Configuration page. RTSSizeLabel and FragmentationSizeLabel are the number fields beside the
// track bars: edits that keep the names and numbers of the labels they once were.
#define WLAN_CONFIGURATION_PAGE_CONTROLS(X) \
    X(NetworkTypeLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 13, kConfigLabelW, 20}), "NETWORK_TYPE_LABEL", "&Network Type") \
    X(NetworkTypeComboBox, ComboBox, ConfigurationTabSheet, (Rect{kConfigFieldX, 10, kConfigFieldW, 160}), (TextKeys{"NETWORK_TYPE_SELECT1", "NETWORK_TYPE_SELECT2"}), (Items(ids::kNetworkTypeItems.begin(), ids::kNetworkTypeItems.end()))) \
    X(CChannelLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 43, kConfigLabelW, 20}), "CCHANNEL_LABEL", "&Channel") \
    X(ChannelComboBox, ComboBox, ConfigurationTabSheet, (Rect{kConfigFieldX, 40, kConfigFieldW, 240}), kNoText, channelItems()) \
    X(CSSIDLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 73, kConfigLabelW, 20}), "CSSID_LABEL", "&SSID") \
    X(CSSIDEdit, Edit, ConfigurationTabSheet, (Rect{kConfigFieldX, 70, kConfigFieldW, 24}), kNoText, false, kMaxSsidLength) \
    X(TxRateLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 103, kConfigLabelW, 20}), "TX_RATE_LABEL", "Tx &Rate") \
    X(TxRateComboBox, ComboBox, ConfigurationTabSheet, (Rect{kConfigFieldX, 100, kConfigFieldW, 180}), kNoText, (Items{"1 Mbps", "2 Mbps", "5.5 Mbps", "11 Mbps", "Auto"})) \
    X(PreambleLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 133, kConfigLabelW, 20}), "PREAMBLE_LABEL", "&Preamble Type") \
    X(PreambleComboBox, ComboBox, ConfigurationTabSheet, (Rect{kConfigFieldX, 130, kConfigFieldW, 160}), kNoText, (Items{"Long", "Short", "Auto"})) \
    X(RTSThresholdLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 168, kConfigLabelW, 20}), "RTS_THRESHOLD_LABEL", "R&TS/CTS Threshold") \
    X(RTSTrackBar, TrackBar, ConfigurationTabSheet, (Rect{kConfigFieldX - 4, 164, 170, 28}), kNoText, kThresholdMin, kThresholdMax, kThresholdMin, kThresholdPageStep) \
    X(RTSSizeLabel, Edit, ConfigurationTabSheet, (Rect{kThresholdFieldX, 166, kThresholdFieldW, 24}), kNoText, false, kThresholdFieldLength, "0") \
    X(FragThresholdLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 204, kConfigLabelW, 20}), "FRAGMENTATION_THRESHOLD_LABEL", "&Fragmentation Threshold") \
    X(FragmentationTrackBar, TrackBar, ConfigurationTabSheet, (Rect{kConfigFieldX - 4, 200, 170, 28}), kNoText, kThresholdMin, kThresholdMax, kThresholdMin, kThresholdPageStep) \
    X(FragmentationSizeLabel, Edit, ConfigurationTabSheet, (Rect{kThresholdFieldX, 202, kThresholdFieldW, 24}), kNoText, false, kThresholdFieldLength, "0") \
    X(ChangeButton, Button, ConfigurationTabSheet, (Rect{342, 246, 90, 28}), "CHANGE_BUTTON", "C&hange")

// Encryption page
#define WLAN_ENCRYPTION_PAGE_CONTROLS(X) \
    X(EncryptionGroupBox, GroupBox, EncryptionTabSheet, (Rect{8, 2, 424, 52}), kNoText, "") \
    X(EncryptionLabel, Label, EncryptionTabSheet, (Rect{20, 25, 170, 20}), "ENCRYPTION_LABEL", "&Encryption") \
    X(EncryptionComboBox, ComboBox, EncryptionTabSheet, (Rect{200, 22, 220, 120}), (TextKeys{"ENCRYPTION_SELECT1", "ENCRYPTION_SELECT2", "ENCRYPTION_SELECT3"}), (Items(ids::kEncryptionItems.begin(), ids::kEncryptionItems.end()))) \
    X(WEPKeyGroupBox, GroupBox, EncryptionTabSheet, (Rect{8, 56, 424, 124}), kNoText, "") \
    X(Key1Label, Label, EncryptionTabSheet, (KeyLabel(0)), "KEY1_LABEL", "Key &1") \
    X(Key2Label, Label, EncryptionTabSheet, (KeyLabel(1)), "KEY2_LABEL", "Key &2") \
    X(Key3Label, Label, EncryptionTabSheet, (KeyLabel(2)), "KEY3_LABEL", "Key &3") \
    X(Key4Label, Label, EncryptionTabSheet, (KeyLabel(3)), "KEY4_LABEL", "Key &4") \
    X(Key1Edit, Edit, EncryptionTabSheet, (KeyEdit(0)), kNoText, false, kMaxKeyLength) \
    X(Key2Edit, Edit, EncryptionTabSheet, (KeyEdit(1)), kNoText, false, kMaxKeyLength) \
    X(Key3Edit, Edit, EncryptionTabSheet, (KeyEdit(2)), kNoText, false, kMaxKeyLength) \
    X(Key4Edit, Edit, EncryptionTabSheet, (KeyEdit(3)), kNoText, false, kMaxKeyLength) \
    X(WEPConfigGroupBox, GroupBox, EncryptionTabSheet, (Rect{8, 182, 324, 106}), kNoText, "") \
    X(WEPIDLabel, Label, EncryptionTabSheet, (Rect{20, 203, 146, 20}), "WEP_ID_LABEL", "WEP &key to use") \
    X(WEPIDComboBox, ComboBox, EncryptionTabSheet, (Rect{170, 200, 152, 140}), (TextKeys{"WEP_ID_SELECT1", "WEP_ID_SELECT2", "WEP_ID_SELECT3", "WEP_ID_SELECT4"}), (Items{"Key 1", "Key 2", "Key 3", "Key 4"})) \
    X(WEPModeLabel, Label, EncryptionTabSheet, (Rect{20, 231, 146, 20}), "WEP_MODE_LABEL", "WEP &Mode") \
    X(WEPModeComboBox, ComboBox, EncryptionTabSheet, (Rect{170, 228, 152, 100}), (TextKeys{"WEP_MODE_SELECT1", "WEP_MODE_SELECT2"}), (Items{"Mandatory", "Optional"})) \
    X(AuthenticationLabel, Label, EncryptionTabSheet, (Rect{20, 259, 146, 20}), "AUTHENTICATION_LABEL", "A&uthentication Type") \
    X(AuthenticationComboBox, ComboBox, EncryptionTabSheet, (Rect{170, 256, 152, 100}), (TextKeys{"AUTHENTICATION_SELECT1", "AUTHENTICATION_SELECT2"}), (Items{"Open System", "Share Key"})) \
    X(WEPModifyButton, Button, EncryptionTabSheet, (Rect{342, 258, 90, 28}), "MODIFY_BUTTON", "M&odify")

// Profiles page
#define WLAN_PROFILES_PAGE_CONTROLS(X) \
    X(ProfilesStringGrid, Grid, ProfilesTabSheet, (Rect{8, 6, 424, 106}), (TextKeys{"PROFILESGRID_NAME", "PROFILESGRID_SSID", "PROFILESGRID_NETWORK_TYPE", "PROFILESGRID_ENCRYPTION", "PROFILESGRID_AUTO"}), (Widths{104, 100, 84, 84, 44}), 2, 16, (Headings{"Name", "SSID", "Network type", "Encryption", "Auto"})) \
    X(ProfilesNoteLabel, Label, ProfilesTabSheet, (Rect{8, 194, 424, 20}), kNoText, "") \
    X(SaveProfileButton, Button, ProfilesTabSheet, (Rect{8, 216, 112, 28}), "SAVE_PROFILE_BUTTON", "&Save current...") \
    X(ApplyProfileButton, Button, ProfilesTabSheet, (Rect{128, 216, 96, 28}), "APPLY_PROFILE_BUTTON", "A&pply") \
    X(RenameProfileButton, Button, ProfilesTabSheet, (Rect{232, 216, 100, 28}), "RENAME_PROFILE_BUTTON", "&Rename...") \
    X(DeleteProfileButton, Button, ProfilesTabSheet, (Rect{340, 216, 92, 28}), "DELETE_PROFILE_BUTTON", "&Delete") \
    X(ExportProfilesButton, Button, ProfilesTabSheet, (Rect{8, 252, 112, 28}), "EXPORT_PROFILES_BUTTON", "&Export...") \
    X(ImportProfilesButton, Button, ProfilesTabSheet, (Rect{128, 252, 96, 28}), "IMPORT_PROFILES_BUTTON", "&Import...")

// About page
#define WLAN_ABOUT_PAGE_CONTROLS(X) \
    X(AboutGroupBox, GroupBox, AboutTabSheet, (Rect{4, 2, 428, 290}), kNoText, "") \
    X(CompanyImage, Image, AboutTabSheet, (Rect{202, 16, 32, 32}), kNoText) \
    X(CopyRightLabel1, Label, AboutTabSheet, (CopyRightLabel(0)), "COPYRIGHT_LABEL1", "", Alignment::Center) \
    X(CopyRightLabel2, Label, AboutTabSheet, (CopyRightLabel(1)), "COPYRIGHT_LABEL2", "", Alignment::Center) \
    X(CopyRightLabel3, Label, AboutTabSheet, (CopyRightLabel(2)), "COPYRIGHT_LABEL3", "", Alignment::Center) \
    X(DriverGroupBox, GroupBox, AboutTabSheet, (Rect{16, 120, 404, 52}), kNoText, "") \
    X(DriverLabel, Label, AboutTabSheet, (Rect{30, 143, 170, 20}), "DRIVER_LABEL", "Driver") \
    X(DriverVersionLabel, Label, AboutTabSheet, (Rect{210, 143, 196, 20}), kNoText, "0.0.0.0") \
    X(FirmwareGroupBox, GroupBox, AboutTabSheet, (Rect{16, 176, 404, 52}), kNoText, "") \
    X(FirmwareLabel, Label, AboutTabSheet, (Rect{30, 199, 170, 20}), "FIRMWARE_LABEL", "Firmware") \
    X(FirmwareVersionLabel, Label, AboutTabSheet, (Rect{210, 199, 196, 20}), kNoText, "0.0.0.0") \
    X(ApplicationGroupBox, GroupBox, AboutTabSheet, (Rect{16, 232, 404, 52}), kNoText, "") \
    X(ApplicationLabel, Label, AboutTabSheet, (Rect{30, 255, 170, 20}), "APPLICATION_LABEL", "Application") \
    X(ApplicationVersionLabel, Label, AboutTabSheet, (Rect{210, 255, 196, 20}), kNoText, "0.0.0.1")

// The tray menu
#define WLAN_TRAY_MENU_CONTROLS(X) \
    X(Restore1, MenuItem, MainForm, kNoBounds, "MENU_RESTORE_LABEL", "Restore") \
    X(MenuSeparator, MenuItem, MainForm, kNoBounds, kNoText, "-", true) \
    X(Exit2, MenuItem, MainForm, kNoBounds, "MENU_EXIT_LABEL", "Exit")

// Controls added to pages after the first release stand after all others, so that every earlier
// control keeps its identifier; each page lists its later group after its first one.
#define WLAN_STATUS_PAGE_LATER_CONTROLS(X) \
    X(SignalHistoryPlot, HistoryPlot, StatusTabSheet, (Rect{kStatusLabelX, 214, 284, 76}), (TextKeys{"SIGNAL_HISTORY_SIGNAL", "SIGNAL_HISTORY_QUALITY"}), (Legends{"Signal", "Link quality"}))
#define WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(X) \
    X(WepKeyNeededLabel, Label, EncryptionTabSheet, (Rect{342, 186, 90, 68}), "WEP_KEY_NEEDED_LABEL", "This network needs a WEP key.")
// The Status page's survey tools: the tone and the recording.
#define WLAN_STATUS_PAGE_SURVEY_CONTROLS(X) \
    X(ToneCheckBox, CheckBox, StatusTabSheet, (Rect{kStatusSideX, 153, kStatusSideW, 20}), "TONE_CHECKBOX", "T&one") \
    X(RecordButton, Button, StatusTabSheet, (Rect{kStatusSideX, 182, kStatusSideW, 28}), "RECORD_BUTTON", "&Record...")
#define WLAN_PROFILES_PAGE_LATER_CONTROLS(X) \
    X(AutoConnectTickBox, CheckBox, ProfilesTabSheet, (Rect{8, 114, 424, 20}), "AUTO_CONNECT_TICKBOX", "Connect a&utomatically when its network is heard") \
    X(MoveUpProfileButton, Button, ProfilesTabSheet, (Rect{232, 252, 100, 28}), "MOVE_UP_PROFILE_BUTTON", "&Move up") \
    X(MoveDownProfileButton, Button, ProfilesTabSheet, (Rect{340, 252, 92, 28}), "MOVE_DOWN_PROFILE_BUTTON", "Move do&wn")
// The Channels tab stands after AP Browser (its page index is 3) though its row comes later.
#define WLAN_SHELL_LATER_CONTROLS(X) \
    X(ChannelsTabSheet, TabSheet, MainForm, kNoBounds, "CHANNELS_TABSHEET", 3, "Channels")
#define WLAN_AP_BROWSER_PAGE_LATER_CONTROLS(X) \
    X(ApSummaryLabel, Label, ApBrowserTabSheet, (Rect{8, 232, 300, 30}), kNoText, "") \
    X(ExportApsButton, Button, ApBrowserTabSheet, (Rect{8, 264, 100, 28}), "EXPORT_APS_BUTTON", "&Export...") \
    X(JoinButton, Button, ApBrowserTabSheet, (Rect{116, 264, 90, 28}), "JOIN_BUTTON", "&Join")
// The AP Browser's filters above the list, kept per user, and Hide not heard under it. The line
// under that is two lines high: with the filters' count it can need them.
#define WLAN_AP_BROWSER_PAGE_FILTER_CONTROLS(X) \
    X(SsidFilterLabel, Label, ApBrowserTabSheet, (Rect{8, 9, 96, 20}), "SSID_FILTER_LABEL", "SSID &contains") \
    X(SsidFilterEdit, Edit, ApBrowserTabSheet, (Rect{106, 6, 108, 24}), kNoText, false, kMaxSsidLength) \
    X(MinSignalLabel, Label, ApBrowserTabSheet, (Rect{222, 9, 116, 20}), "MIN_SIGNAL_LABEL", "&Minimum signal") \
    X(MinSignalComboBox, ComboBox, ApBrowserTabSheet, (Rect{342, 6, 90, 160}), kNoText, (Items{"0 %", "20 %", "40 %", "60 %", "80 %"})) \
    X(HideGoneCheckBox, CheckBox, ApBrowserTabSheet, (Rect{8, 208, 124, 22}), "HIDE_GONE_CHECKBOX", "&Hide not heard")
// The time the Status page's plot spans, beside it.
#define WLAN_STATUS_PAGE_SPAN_CONTROLS(X) \
    X(HistorySpanLabel, Label, StatusTabSheet, (Rect{kStatusSideX, 216, kStatusSideW, 20}), "HISTORY_SPAN_LABEL", "Plot s&pan") \
    X(HistorySpanComboBox, ComboBox, StatusTabSheet, (Rect{kStatusSideX, 238, kStatusSideW, 200}), kNoText, (Items{"2 min", "10 min", "30 min", "1 h", "2 h", "4 h", "8 h"}))
// Channels page
#define WLAN_CHANNELS_PAGE_CONTROLS(X) \
    X(ChannelLoadChart, ChannelChart, ChannelsTabSheet, (Rect{8, 6, 424, 170}), kNoText) \
    X(ChannelsNoteLabel, Label, ChannelsTabSheet, (Rect{8, 236, 424, 20}), "CHANNELS_NOTE_LABEL", "Outline: own network, not counted. Hatched: not allowed.") \
    X(SuggestionLabel, Label, ChannelsTabSheet, (Rect{8, 270, 164, 20}), kNoText, "") \
    X(SuggestChannelButton, Button, ChannelsTabSheet, (Rect{180, 264, 100, 28}), "SUGGEST_CHANNEL_BUTTON", "&Suggest") \
    X(UseForAdHocButton, Button, ChannelsTabSheet, (Rect{288, 264, 144, 28}), "USE_FOR_AD_HOC_BUTTON", "&Use for ad hoc")
// The AP Browser's survey session to a file, beside the line under the list.
#define WLAN_AP_BROWSER_PAGE_SESSION_CONTROLS(X) \
    X(SessionButton, Button, ApBrowserTabSheet, (Rect{316, 234, 116, 26}), "SESSION_BUTTON", "Sess&ion...")
// The Profiles page's pin to known access points, and the question before a new one is joined.
#define WLAN_PROFILES_PAGE_PIN_CONTROLS(X) \
    X(PinTickBox, CheckBox, ProfilesTabSheet, (Rect{8, 136, 204, 20}), "PIN_TICKBOX", "Pi&n to its access points") \
    X(KnownApsLabel, Label, ProfilesTabSheet, (Rect{216, 138, 216, 18}), kNoText, "") \
    X(JoinQuestionLabel, Label, ProfilesTabSheet, (Rect{8, 160, 244, 32}), kNoText, "") \
    X(ConnectQuestionButton, Button, ProfilesTabSheet, (Rect{256, 162, 86, 26}), "CONNECT_QUESTION_BUTTON", "&Connect") \
    X(IgnoreQuestionButton, Button, ProfilesTabSheet, (Rect{346, 162, 86, 26}), "IGNORE_QUESTION_BUTTON", "I&gnore")
// The alignment view, its tab after About: one access point's signal in large digits, its peak,
// the difference from a reference, its plot, and the tone's threshold.
#define WLAN_ALIGN_SHELL_CONTROLS(X) \
    X(AlignTabSheet, TabSheet, MainForm, kNoBounds, "ALIGN_TABSHEET", 8, "Align")
#define WLAN_ALIGN_PAGE_CONTROLS(X) \
    X(AlignApLabel, Label, AlignTabSheet, (Rect{8, 6, 424, 20}), "ALIGN_AP_LABEL", "Right-click an access point on the AP Browser to align.") \
    X(AlignSignalLabel, Label, AlignTabSheet, (Rect{8, 28, 160, 52}), kNoText, "", Alignment::Right) \
    X(AlignPeakLabel, Label, AlignTabSheet, (Rect{184, 32, 248, 20}), kNoText, "") \
    X(AlignDifferenceLabel, Label, AlignTabSheet, (Rect{184, 56, 248, 20}), kNoText, "") \
    X(AlignHistoryPlot, HistoryPlot, AlignTabSheet, (Rect{8, 86, 424, 126}), (TextKeys{"ALIGN_HISTORY_SIGNAL", "ALIGN_HISTORY_AVERAGE"}), (Legends{"Signal", "Average"})) \
    X(AlignThresholdLabel, Label, AlignTabSheet, (Rect{8, 226, 150, 20}), "ALIGN_THRESHOLD_LABEL", "Silent &below") \
    X(AlignThresholdTrackBar, TrackBar, AlignTabSheet, (Rect{160, 222, 200, 28}), kNoText, 0, 100, AlignmentMeter::kDefaultThreshold, 10) \
    X(AlignThresholdValueLabel, Label, AlignTabSheet, (Rect{364, 226, 68, 20}), kNoText, "") \
    X(AlignToneCheckBox, CheckBox, AlignTabSheet, (Rect{8, 262, 110, 22}), "ALIGN_TONE_CHECKBOX", "T&one") \
    X(AlignResetPeakButton, Button, AlignTabSheet, (Rect{126, 258, 112, 28}), "ALIGN_RESET_PEAK_BUTTON", "Reset &peak") \
    X(AlignReferenceButton, Button, AlignTabSheet, (Rect{246, 258, 186, 28}), "ALIGN_REFERENCE_BUTTON", "Set &reference (R)")
// The Channels page's way into the alignment view, under the chart: an access point heard now.
#define WLAN_CHANNELS_PAGE_ALIGN_CONTROLS(X) \
    X(ChannelsApLabel, Label, ChannelsTabSheet, (Rect{8, 180, 324, 20}), "CHANNELS_AP_LABEL", "Access &point") \
    X(ChannelsApComboBox, ComboBox, ChannelsTabSheet, (Rect{8, 200, 324, 200}), kNoText) \
    X(ChannelsAlignButton, Button, ChannelsTabSheet, (Rect{340, 199, 92, 26}), "CHANNELS_ALIGN_BUTTON", "Ali&gn")
// The plot of one access point's signal over a session file's span, in the list's place.
#define WLAN_AP_BROWSER_PAGE_SESSION_FILE_CONTROLS(X) \
    X(SessionPlot, HistoryPlot, ApBrowserTabSheet, (Rect{8, 36, 424, 170}), (TextKeys{"SESSION_PLOT_SIGNAL"}), (Legends{"Best signal", ""}))
// The AP Browser's GPS receiver: the line beside Hide not heard that says what it gives (its
// port and speed are chosen from the Session... menu).
#define WLAN_AP_BROWSER_PAGE_GPS_CONTROLS(X) \
    X(GpsStatusLabel, Label, ApBrowserTabSheet, (Rect{132, 211, 300, 20}), kNoText, "")

#define WLAN_MAIN_FORM_CONTROLS(X) \
    WLAN_SHELL_CONTROLS(X) \
    WLAN_STATUS_PAGE_CONTROLS(X) \
    WLAN_COUNTER_PAGE_CONTROLS(X) \
    WLAN_AP_BROWSER_PAGE_CONTROLS(X) \
    WLAN_CONFIGURATION_PAGE_CONTROLS(X) \
    WLAN_ENCRYPTION_PAGE_CONTROLS(X) \
    WLAN_PROFILES_PAGE_CONTROLS(X) \
    WLAN_ABOUT_PAGE_CONTROLS(X) \
    WLAN_TRAY_MENU_CONTROLS(X) \
    WLAN_STATUS_PAGE_LATER_CONTROLS(X) \
    WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(X) \
    WLAN_STATUS_PAGE_SURVEY_CONTROLS(X) \
    WLAN_PROFILES_PAGE_LATER_CONTROLS(X) \
    WLAN_SHELL_LATER_CONTROLS(X) \
    WLAN_AP_BROWSER_PAGE_LATER_CONTROLS(X) \
    WLAN_CHANNELS_PAGE_CONTROLS(X) \
    WLAN_AP_BROWSER_PAGE_SESSION_CONTROLS(X) \
    WLAN_AP_BROWSER_PAGE_FILTER_CONTROLS(X) \
    WLAN_STATUS_PAGE_SPAN_CONTROLS(X) \
    WLAN_PROFILES_PAGE_PIN_CONTROLS(X) \
    WLAN_ALIGN_SHELL_CONTROLS(X) \
    WLAN_ALIGN_PAGE_CONTROLS(X) \
    WLAN_CHANNELS_PAGE_ALIGN_CONTROLS(X) \
    WLAN_AP_BROWSER_PAGE_SESSION_FILE_CONTROLS(X) \
    WLAN_AP_BROWSER_PAGE_GPS_CONTROLS(X)
// clang-format on

enum ControlId : int {
    kFirstControlId = 1000,
#define WLAN_CONTROL_ID(name, ...) name,
    WLAN_MAIN_FORM_CONTROLS(WLAN_CONTROL_ID)
#undef WLAN_CONTROL_ID
        kControlIdEnd
};

struct ControlName {
    const char* name;
    int id;
};

inline constexpr ControlName kControlNames[] = {
#define WLAN_CONTROL_NAME(name, ...) {#name, name},
    WLAN_MAIN_FORM_CONTROLS(WLAN_CONTROL_NAME)
#undef WLAN_CONTROL_NAME
};

// Each control with the catalogue keys of its texts, in row order, as the rows give them. Only
// the compiler reads this table (80 bytes a row): the program keeps the compact one below.
struct ControlTexts {
    int id;
    TextKeys keys;
};

inline constexpr ControlTexts kControlTextsAsWritten[] = {
#define WLAN_CONTROL_TEXTS(name, Type, page, bounds, texts, ...) {name, texts},
    WLAN_MAIN_FORM_CONTROLS(WLAN_CONTROL_TEXTS)
#undef WLAN_CONTROL_TEXTS
};

// Every control's keys in one list, in row order.
inline constexpr std::size_t kControlTextKeyCount = [] {
    std::size_t count = 0;
    for (const ControlTexts& control : kControlTextsAsWritten) {
        count += control.keys.count;
    }
    return count;
}();
inline constexpr std::array<const char*, kControlTextKeyCount> kControlTextKeys = [] {
    std::array<const char*, kControlTextKeyCount> keys{};
    std::size_t next = 0;
    for (const ControlTexts& control : kControlTextsAsWritten) {
        for (std::size_t part = 0; part < control.keys.count; ++part) {
            keys[next++] = control.keys.keys[part].data();
        }
    }
    return keys;
}();

// A control that has texts the catalogue replaces, with the place of its keys in the list.
struct ControlTextRow {
    std::uint16_t id;
    std::uint16_t first;
    std::uint16_t count;

    // The key of text `part` (below count).
    constexpr std::string_view key(std::size_t part) const;
};
static_assert(kControlIdEnd <= UINT16_MAX && kControlTextKeyCount <= UINT16_MAX);

// The controls with texts, in row order.
inline constexpr std::size_t kTextedControlCount = [] {
    std::size_t count = 0;
    for (const ControlTexts& control : kControlTextsAsWritten) {
        count += control.keys.count > 0 ? 1 : 0;
    }
    return count;
}();
inline constexpr std::array<ControlTextRow, kTextedControlCount> kControlTexts = [] {
    std::array<ControlTextRow, kTextedControlCount> rows{};
    std::size_t next = 0;
    std::size_t first = 0;
    for (const ControlTexts& control : kControlTextsAsWritten) {
        if (control.keys.count > 0) {
            rows[next++] = {static_cast<std::uint16_t>(control.id),
                            static_cast<std::uint16_t>(first),
                            static_cast<std::uint16_t>(control.keys.count)};
            first += control.keys.count;
        }
    }
    return rows;
}();

constexpr std::string_view ControlTextRow::key(std::size_t part) const {
    return kControlTextKeys[first + part];
}

// The main window's class name and the private window messages it understands.
inline constexpr const char* kMainWindowClass = "TMainForm";
// WM_APP + 1: the notification-area icon's callback (lParam holds the mouse message).
inline constexpr unsigned kTrayCallbackMessage = 0x8001;
// WM_APP + 2: a read-only state query for diagnostics and the end-to-end tests; wParam
// selects the item, the result is its value.
inline constexpr unsigned kQueryStateMessage = 0x8002;
// WM_APP + 3: the room a control's text needs, measured in the program, whose fonts another
// process cannot use: wParam is the control's identifier, lParam which text (-1: the control's
// own; else an item of a drop-down list, a column heading of a grid, a tab's caption). The
// result holds the width in its low word and the height in its high word, in pixels of the
// control's font as the control lays the text out (a label's wrapped at the label's width);
// 0 when there is no such text.
inline constexpr unsigned kMeasureTextMessage = 0x8003;
enum QueryStateItem : int {
    kQueryTrayIconIndex = 0,    // IconIndex of the tray icon (0, 1 or 2)
    kQueryRestoreEnabled = 1,   // 1 when the tray menu's Restore item is enabled
    kQueryTimerEnabled = 2,     // 1 while the poll timer runs
    kQueryAdapterReady = 3,     // 1 while an adapter is open and ready
    kQueryActivePage = 4,       // index of the active page (0 Status, 3 Channels .. 8 Align)
    kQueryTrayIconShown = 5,    // 1 while the icon is registered with the shell
    kQueryMinimizedToTray = 6,  // 1 while the window is minimized and off the taskbar
    kQueryFontHeight = 7,       // the window font's height in pixels (negative: char height)
    kQueryPollTicks = 8,        // poll ticks run since start, modulo 2^31
    kQueryHistoryPoints = 9,    // points the signal history holds
    kQueryHistorySignal = 10,   // the newest point's signal in percent (-1: none)
    kQueryHistoryQuality = 11,  // the newest point's link quality in percent (-1: none)
    kQueryHistoryGaps = 12,     // points the signal history holds without a reading
    kQueryBalloons = 13,        // tray balloons shown since start
    kQueryToneChecked = 14,     // 1 while the Status page's Tone box is ticked
    kQueryNotifySwitches = 15,  // bit k set while balloons of kind k are on (connected,
                                // disconnected, roamed, weak signal)
    kQueryToneTracking = 16,    // 1 while the AP Browser tracks an access point with the tone
    kQueryDimmedApRows = 17,    // bit r - 1 set: AP Browser row r (1..31) is dimmed, not heard now
    kQueryAlignSignal = 18,     // the alignment view's signal in percent (-1: none)
    kQueryAlignPeak = 19,       // its peak (-1: none)
    kQueryAlignReference = 20,  // its reference (-1: none)
    kQueryAlignReadings = 21,   // readings it has taken since it was last opened, modulo 2^31
    kQueryAlignToneHz = 22,     // the pitch its latest reading calls for (0: silence)
    kQueryPlotReadings = 23,    // places of the AP Browser's session plot with a reading
    kQueryPlotBest = 24,        // the best signal the session plot shows (-1: none)
};
// WM_APP + 4: a text for diagnostics and the end-to-end tests. wParam names a window of the
// caller's own (a top-level or message-only one; not a control, nor a window of the program's),
// lParam selects the text. The answer goes to that window as WM_COPYDATA (wParam: the main
// window; dwData kQueryTextReply; the text's bytes, no NUL, at most kQueryTextMost of them),
// which the system copies into the caller's process; the program writes at no address anyone
// names. The result is the text's length once the caller's window took the answer (answered
// TRUE), else -1.
inline constexpr unsigned kQueryTextMessage = 0x8004;
inline constexpr std::uint32_t kQueryTextReply = 0x58544C57;  // "WLTX" read as LE
inline constexpr unsigned kQueryTextMost = 511;
enum QueryTextItem : int {
    kQueryTextBalloonTitle = 0,   // the last tray balloon's title
    kQueryTextBalloonText = 1,    // and its text
    kQueryTextToneTip = 2,        // the Tone box's tip
    kQueryTextHistorySpan = 3,    // the time span the signal history shows, e.g. "2 min"
    kQueryTextRecordingPath = 4,  // the file being recorded to (empty: none)
    kQueryTextPlotSpan = 5,       // the AP Browser's session plot's scale, "8 h from ..."
};

// A property of the program's main window (SetProp; its value the window's own handle), set
// when the window is made and removed when it is destroyed. Other programs' main windows have
// the class name too (it is the default of a common application framework), and one of them
// would answer a start's command record with 0, "done": a start hands its command only to a
// window that carries the mark.
inline constexpr const char* kMainWindowMark = "wlanutil.MainWindow";
// The named event that marks a running copy for as long as its process lives.
inline constexpr const char* kInstanceEventName = "ZR615Utility";

}  // namespace wlan::ids
