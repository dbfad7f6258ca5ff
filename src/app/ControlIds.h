#pragma once
// The identifiers of the main window's controls. The Win32 binding gives each native control
// its identifier, and the end-to-end driver finds controls by these same numbers and names.

namespace wlan::ids {

// The one list of the main window's controls, pages and tray menu items, in creation order:
//   X(name, Type, page, bounds, constructor arguments...)
// Each row gives the control's identifier (1001 on, in row order), its name for the end-to-end
// driver, its member (ui::Type name) of the object that owns it, the page it stands on
// (MainForm: on the window itself, or none), its place (read in wlan::layout; kNoBounds for what
// has none) and the rest of its constructor's arguments (read where its owner is built). The
// rows come in groups, one per owner: the shell (shell/MainForm) owns the window's controls, the
// tab sheets and the tray menu; each page class (views/, settings/) owns its page's group.
// Adding a control is one row in its page's group and its handlers in that page's class; a
// text the message catalogue replaces is one more row of kCatalogueTexts.
// clang-format off
// Above the pages, and the pages
#define WLAN_SHELL_CONTROLS(X) \
    X(AdapterLabel, Label, MainForm, (Rect{8, 11, 60, 20}), "Adapter") \
    X(AdapterComboBox, ComboBox, MainForm, (Rect{72, 8, 370, 200})) \
    X(MainPageControl, PageControl, MainForm, (Rect{0, 38, 452, 328})) \
    X(StatusTabSheet, TabSheet, MainForm, kNoBounds, 0, "Status") \
    X(CounterTabSheet, TabSheet, MainForm, kNoBounds, 1, "Counter") \
    X(ApBrowserTabSheet, TabSheet, MainForm, kNoBounds, 2, "AP Browser") \
    X(ConfigurationTabSheet, TabSheet, MainForm, kNoBounds, 3, "Configuration") \
    X(EncryptionTabSheet, TabSheet, MainForm, kNoBounds, 4, "Encryption") \
    X(ProfilesTabSheet, TabSheet, MainForm, kNoBounds, 5, "Profiles") \
    X(AboutTabSheet, TabSheet, MainForm, kNoBounds, 6, "About")

// Status page
#define WLAN_STATUS_PAGE_CONTROLS(X) \
    X(MacAddressLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 19, kStatusLabelW, 20}), "MAC Address") \
    X(ChannelLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 51, kStatusLabelW, 20}), "Channel") \
    X(SSIDLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 83, kStatusLabelW, 20}), "SSID") \
    X(StatusLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 115, kStatusLabelW, 20}), "Status") \
    X(SignalLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 153, kStatusLabelW, 20}), "Signal") \
    X(LinkQualityLabel, Label, StatusTabSheet, (Rect{kStatusLabelX, 187, kStatusLabelW, 20}), "Link Quality") \
    X(MacAddressEdit, Edit, StatusTabSheet, (Rect{kStatusValueX, 16, kStatusValueW, 24}), true) \
    X(ChannelEdit, Edit, StatusTabSheet, (Rect{kStatusValueX, 48, kStatusValueW, 24}), true) \
    X(SSIDEdit, Edit, StatusTabSheet, (Rect{kStatusValueX, 80, kStatusValueW, 24}), true) \
    X(StatusEdit, Edit, StatusTabSheet, (Rect{kStatusValueX, 112, kStatusValueW, 24}), true) \
    X(SignalProgressBar, ProgressBar, StatusTabSheet, (Rect{kStatusValueX, 154, kStatusValueW, 18}), 0, 100) \
    X(LinkQualityProgressBar, ProgressBar, StatusTabSheet, (Rect{kStatusValueX, 188, kStatusValueW, 18}), 0, 100)

// Counter page: group boxes before the controls they frame
#define WLAN_COUNTER_PAGE_CONTROLS(X) \
    X(CounterTxLabel, Label, CounterTabSheet, (Rect{kTxX, 6, kValueW, 20}), "Tx", Alignment::Right) \
    X(CounterRxLabel, Label, CounterTabSheet, (Rect{kRxX, 6, kValueW, 20}), "Rx", Alignment::Right) \
    X(DataPacketsGroupBox, GroupBox, CounterTabSheet, (Rect{8, 26, 424, 78}), "Data Packets") \
    X(DataSuccessfulLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 50, kCounterCaptionW, 20}), "Successful") \
    X(DataUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 76, kCounterCaptionW, 20}), "Unsuccessful") \
    X(DataTxSuccessfulLabel, Label, CounterTabSheet, (Rect{kTxX, 50, kValueW, 20}), "0", Alignment::Right) \
    X(DataRxSuccessfulLabel, Label, CounterTabSheet, (Rect{kRxX, 50, kValueW, 20}), "0", Alignment::Right) \
    X(DataTxUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kTxX, 76, kValueW, 20}), "0", Alignment::Right) \
    X(DataRxUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kRxX, 76, kValueW, 20}), "0", Alignment::Right) \
    X(MgmtPacketsGroupBox, GroupBox, CounterTabSheet, (Rect{8, 108, 424, 78}), "Mgmt Packets") \
    X(MgmtSuccessfulLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 132, kCounterCaptionW, 20}), "Successful") \
    X(MgmtUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 158, kCounterCaptionW, 20}), "Unsuccessful") \
    X(MgmtTxSuccessfulLabel, Label, CounterTabSheet, (Rect{kTxX, 132, kValueW, 20}), "0", Alignment::Right) \
    X(MgmtRxSuccessfulLabel, Label, CounterTabSheet, (Rect{kRxX, 132, kValueW, 20}), "0", Alignment::Right) \
    X(MgmtTxUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kTxX, 158, kValueW, 20}), "0", Alignment::Right) \
    X(MgmtRxUnsuccessfulLabel, Label, CounterTabSheet, (Rect{kRxX, 158, kValueW, 20}), "0", Alignment::Right) \
    X(RejectedPacketsGroupBox, GroupBox, CounterTabSheet, (Rect{8, 190, 424, 46}), "") \
    X(RejectedPacketsLabel, Label, CounterTabSheet, (Rect{kCounterCaptionX, 210, kCounterCaptionW, 20}), "Rejected Packets") \
    X(RejectedTxLabel, Label, CounterTabSheet, (Rect{kTxX, 210, kValueW, 20}), "0", Alignment::Right) \
    X(RejectedRxLabel, Label, CounterTabSheet, (Rect{kRxX, 210, kValueW, 20}), "0", Alignment::Right) \
    X(ClearButton, Button, CounterTabSheet, (Rect{342, 246, 90, 28}), "Clear")

// AP Browser page
#define WLAN_AP_BROWSER_PAGE_CONTROLS(X) \
    X(APSStringGrid, Grid, ApBrowserTabSheet, (Rect{8, 6, 424, 252}), (Widths{98, 100, 64, 64, 64}), 2, 16) \
    X(ScanButton, Button, ApBrowserTabSheet, (Rect{244, 264, 90, 28}), "Scan") \
    X(StopButton, Button, ApBrowserTabSheet, (Rect{342, 264, 90, 28}), "Stop")

// Configuration page. RTSSizeLabel and FragmentationSizeLabel are the number fields beside the
// track bars: edits that keep the names and numbers of the labels they once were.
#define WLAN_CONFIGURATION_PAGE_CONTROLS(X) \
    X(NetworkTypeLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 13, kConfigLabelW, 20}), "Network Type") \
    X(NetworkTypeComboBox, ComboBox, ConfigurationTabSheet, (Rect{kConfigFieldX, 10, kConfigFieldW, 160}), (Items{"Ad Hoc", "Infrastructure"})) \
    X(CChannelLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 43, kConfigLabelW, 20}), "Channel") \
    X(ChannelComboBox, ComboBox, ConfigurationTabSheet, (Rect{kConfigFieldX, 40, kConfigFieldW, 240}), channelItems()) \
    X(CSSIDLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 73, kConfigLabelW, 20}), "SSID") \
    X(CSSIDEdit, Edit, ConfigurationTabSheet, (Rect{kConfigFieldX, 70, kConfigFieldW, 24}), false, kMaxSsidLength) \
    X(TxRateLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 103, kConfigLabelW, 20}), "Tx Rate") \
    X(TxRateComboBox, ComboBox, ConfigurationTabSheet, (Rect{kConfigFieldX, 100, kConfigFieldW, 180}), (Items{"1 Mbps", "2 Mbps", "5.5 Mbps", "11 Mbps", "Auto"})) \
    X(PreambleLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 133, kConfigLabelW, 20}), "Preamble Type") \
    X(PreambleComboBox, ComboBox, ConfigurationTabSheet, (Rect{kConfigFieldX, 130, kConfigFieldW, 160}), (Items{"Long", "Short", "Auto"})) \
    X(RTSThresholdLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 168, kConfigLabelW, 20}), "RTS/CTS Threshold") \
    X(RTSTrackBar, TrackBar, ConfigurationTabSheet, (Rect{kConfigFieldX - 4, 164, 170, 28}), kThresholdMin, kThresholdMax, kThresholdMin, kThresholdPageStep) \
    X(RTSSizeLabel, Edit, ConfigurationTabSheet, (Rect{kThresholdFieldX, 166, kThresholdFieldW, 24}), false, kThresholdFieldLength, "0") \
    X(FragThresholdLabel, Label, ConfigurationTabSheet, (Rect{kConfigLabelX, 204, kConfigLabelW, 20}), "Fragmentation Threshold") \
    X(FragmentationTrackBar, TrackBar, ConfigurationTabSheet, (Rect{kConfigFieldX - 4, 200, 170, 28}), kThresholdMin, kThresholdMax, kThresholdMin, kThresholdPageStep) \
    X(FragmentationSizeLabel, Edit, ConfigurationTabSheet, (Rect{kThresholdFieldX, 202, kThresholdFieldW, 24}), false, kThresholdFieldLength, "0") \
    X(ChangeButton, Button, ConfigurationTabSheet, (Rect{342, 246, 90, 28}), "Change")

// Encryption page
#define WLAN_ENCRYPTION_PAGE_CONTROLS(X) \
    X(EncryptionGroupBox, GroupBox, EncryptionTabSheet, (Rect{8, 2, 424, 52}), "") \
    X(EncryptionLabel, Label, EncryptionTabSheet, (Rect{20, 25, 170, 20}), "Encryption") \
    X(EncryptionComboBox, ComboBox, EncryptionTabSheet, (Rect{200, 22, 220, 120}), (Items{"Disable", "64 Bit", "128 Bit"})) \
    X(WEPKeyGroupBox, GroupBox, EncryptionTabSheet, (Rect{8, 56, 424, 124}), "") \
    X(Key1Label, Label, EncryptionTabSheet, (KeyLabel(0)), "Key 1") \
    X(Key2Label, Label, EncryptionTabSheet, (KeyLabel(1)), "Key 2") \
    X(Key3Label, Label, EncryptionTabSheet, (KeyLabel(2)), "Key 3") \
    X(Key4Label, Label, EncryptionTabSheet, (KeyLabel(3)), "Key 4") \
    X(Key1Edit, Edit, EncryptionTabSheet, (KeyEdit(0)), false, kMaxKeyLength) \
    X(Key2Edit, Edit, EncryptionTabSheet, (KeyEdit(1)), false, kMaxKeyLength) \
    X(Key3Edit, Edit, EncryptionTabSheet, (KeyEdit(2)), false, kMaxKeyLength) \
    X(Key4Edit, Edit, EncryptionTabSheet, (KeyEdit(3)), false, kMaxKeyLength) \
    X(WEPConfigGroupBox, GroupBox, EncryptionTabSheet, (Rect{8, 182, 324, 106}), "") \
    X(WEPIDLabel, Label, EncryptionTabSheet, (Rect{20, 203, 146, 20}), "WEP key to use") \
    X(WEPIDComboBox, ComboBox, EncryptionTabSheet, (Rect{170, 200, 152, 140}), (Items{"Key 1", "Key 2", "Key 3", "Key 4"})) \
    X(WEPModeLabel, Label, EncryptionTabSheet, (Rect{20, 231, 146, 20}), "WEP Mode") \
    X(WEPModeComboBox, ComboBox, EncryptionTabSheet, (Rect{170, 228, 152, 100}), (Items{"Mandatory", "Optional"})) \
    X(AuthenticationLabel, Label, EncryptionTabSheet, (Rect{20, 259, 146, 20}), "Authentication Type") \
    X(AuthenticationComboBox, ComboBox, EncryptionTabSheet, (Rect{170, 256, 152, 100}), (Items{"Open System", "Share Key"})) \
    X(WEPModifyButton, Button, EncryptionTabSheet, (Rect{342, 258, 90, 28}), "Modify")

// Profiles page
#define WLAN_PROFILES_PAGE_CONTROLS(X) \
    X(ProfilesStringGrid, Grid, ProfilesTabSheet, (Rect{8, 6, 424, 176}), (Widths{112, 124, 90, 90}), 2, 16) \
    X(ProfilesNoteLabel, Label, ProfilesTabSheet, (Rect{8, 188, 424, 20}), "") \
    X(SaveProfileButton, Button, ProfilesTabSheet, (Rect{8, 216, 112, 28}), "Save current...") \
    X(ApplyProfileButton, Button, ProfilesTabSheet, (Rect{128, 216, 96, 28}), "Apply") \
    X(RenameProfileButton, Button, ProfilesTabSheet, (Rect{232, 216, 100, 28}), "Rename...") \
    X(DeleteProfileButton, Button, ProfilesTabSheet, (Rect{340, 216, 92, 28}), "Delete") \
    X(ExportProfilesButton, Button, ProfilesTabSheet, (Rect{8, 252, 112, 28}), "Export...") \
    X(ImportProfilesButton, Button, ProfilesTabSheet, (Rect{128, 252, 96, 28}), "Import...")

// About page
#define WLAN_ABOUT_PAGE_CONTROLS(X) \
    X(AboutGroupBox, GroupBox, AboutTabSheet, (Rect{4, 2, 428, 290}), "") \
    X(CompanyImage, Image, AboutTabSheet, (Rect{202, 16, 32, 32})) \
    X(CopyRightLabel1, Label, AboutTabSheet, (CopyRightLabel(0)), "", Alignment::Center) \
    X(CopyRightLabel2, Label, AboutTabSheet, (CopyRightLabel(1)), "", Alignment::Center) \
    X(CopyRightLabel3, Label, AboutTabSheet, (CopyRightLabel(2)), "", Alignment::Center) \
    X(DriverGroupBox, GroupBox, AboutTabSheet, (Rect{16, 120, 404, 52}), "") \
    X(DriverLabel, Label, AboutTabSheet, (Rect{30, 143, 170, 20}), "Driver") \
    X(DriverVersionLabel, Label, AboutTabSheet, (Rect{210, 143, 196, 20}), "0.0.0.0") \
    X(FirmwareGroupBox, GroupBox, AboutTabSheet, (Rect{16, 176, 404, 52}), "") \
    X(FirmwareLabel, Label, AboutTabSheet, (Rect{30, 199, 170, 20}), "Firmware") \
    X(FirmwareVersionLabel, Label, AboutTabSheet, (Rect{210, 199, 196, 20}), "0.0.0.0") \
    X(ApplicationGroupBox, GroupBox, AboutTabSheet, (Rect{16, 232, 404, 52}), "") \
    X(ApplicationLabel, Label, AboutTabSheet, (Rect{30, 255, 170, 20}), "Application") \
    X(ApplicationVersionLabel, Label, AboutTabSheet, (Rect{210, 255, 196, 20}), "0.0.0.1")

// The tray menu
#define WLAN_TRAY_MENU_CONTROLS(X) \
    X(Restore1, MenuItem, MainForm, kNoBounds, "Restore") \
    X(Exit1, MenuItem, MainForm, kNoBounds, "-", true) \
    X(Exit2, MenuItem, MainForm, kNoBounds, "Exit")

// Controls added to pages after the first release stand after all others, so that every earlier
// control keeps its identifier; each page lists its later group after its first one.
#define WLAN_STATUS_PAGE_LATER_CONTROLS(X) \
    X(SignalHistoryPlot, HistoryPlot, StatusTabSheet, (Rect{kStatusLabelX, 214, 404, 76}))
#define WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(X) \
    X(WepKeyNeededLabel, Label, EncryptionTabSheet, (Rect{342, 186, 90, 68}), "This network needs a WEP key.")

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
    WLAN_ENCRYPTION_PAGE_LATER_CONTROLS(X)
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
    kQueryActivePage = 4,       // index of the active page (0 Status .. 6 About)
    kQueryTrayIconShown = 5,    // 1 while the icon is registered with the shell
    kQueryMinimizedToTray = 6,  // 1 while the window is minimized and off the taskbar
    kQueryFontHeight = 7,       // the window font's height in pixels (negative: char height)
    kQueryPollTicks = 8,        // poll ticks run since start, modulo 2^31
    kQueryHistoryPoints = 9,    // points the signal history holds
    kQueryHistorySignal = 10,   // the newest point's signal in percent (-1: none)
    kQueryHistoryQuality = 11,  // the newest point's link quality in percent (-1: none)
};

}  // namespace wlan::ids
