#pragma once
// The identifiers of the main window's controls. The Win32 binding gives each native control
// its identifier, and the end-to-end driver finds controls by these same numbers and names.

namespace wlan::ids {

// X(name): every control of the main window, pages included, in creation order.
#define WLAN_MAIN_FORM_CONTROLS(X)                                                              \
    X(AdapterLabel) X(AdapterComboBox) X(MainPageControl)                                       \
    X(StatusTabSheet) X(CounterTabSheet) X(ApBrowserTabSheet) X(ConfigurationTabSheet)          \
    X(EncryptionTabSheet) X(AboutTabSheet)                                                      \
    X(MacAddressLabel) X(ChannelLabel) X(SSIDLabel) X(StatusLabel) X(SignalLabel)               \
    X(LinkQualityLabel) X(MacAddressEdit) X(ChannelEdit) X(SSIDEdit) X(StatusEdit)              \
    X(SignalProgressBar) X(LinkQualityProgressBar)                                              \
    X(CounterTxLabel) X(CounterRxLabel) X(DataPacketsGroupBox) X(DataSuccessfulLabel)           \
    X(DataUnsuccessfulLabel) X(DataTxSuccessfulLabel) X(DataRxSuccessfulLabel)                  \
    X(DataTxUnsuccessfulLabel) X(DataRxUnsuccessfulLabel) X(MgmtPacketsGroupBox)                \
    X(MgmtSuccessfulLabel) X(MgmtUnsuccessfulLabel) X(MgmtTxSuccessfulLabel)                    \
    X(MgmtRxSuccessfulLabel) X(MgmtTxUnsuccessfulLabel) X(MgmtRxUnsuccessfulLabel)              \
    X(RejectedPacketsGroupBox) X(RejectedPacketsLabel) X(RejectedTxLabel) X(RejectedRxLabel)    \
    X(ClearButton)                                                                              \
    X(APSStringGrid) X(ScanButton) X(StopButton)                                                \
    X(NetworkTypeLabel) X(NetworkTypeComboBox) X(CChannelLabel) X(ChannelComboBox)              \
    X(CSSIDLabel) X(CSSIDEdit) X(TxRateLabel) X(TxRateComboBox) X(PreambleLabel)                \
    X(PreambleComboBox) X(RTSThresholdLabel) X(RTSTrackBar) X(RTSSizeLabel)                     \
    X(FragThresholdLabel) X(FragmentationTrackBar) X(FragmentationSizeLabel) X(ChangeButton)    \
    X(EncryptionGroupBox) X(EncryptionLabel) X(EncryptionComboBox) X(WEPKeyGroupBox)            \
    X(Key1Label) X(Key2Label) X(Key3Label) X(Key4Label) X(Key1Edit) X(Key2Edit) X(Key3Edit)     \
    X(Key4Edit) X(WEPConfigGroupBox) X(WEPIDLabel) X(WEPIDComboBox) X(WEPModeLabel)             \
    X(WEPModeComboBox) X(AuthenticationLabel) X(AuthenticationComboBox) X(WEPModifyButton)      \
    X(AboutGroupBox) X(CompanyImage) X(CopyRightLabel1) X(CopyRightLabel2) X(CopyRightLabel3)   \
    X(DriverGroupBox) X(DriverLabel) X(DriverVersionLabel) X(FirmwareGroupBox)                  \
    X(FirmwareLabel) X(FirmwareVersionLabel) X(ApplicationGroupBox) X(ApplicationLabel)         \
    X(ApplicationVersionLabel)                                                                  \
    X(Restore1) X(Exit1) X(Exit2)

enum ControlId : int {
    kFirstControlId = 1000,
#define WLAN_CONTROL_ID(name) name,
    WLAN_MAIN_FORM_CONTROLS(WLAN_CONTROL_ID)
#undef WLAN_CONTROL_ID
    kControlIdEnd
};

struct ControlName {
    const char* name;
    int id;
};

inline constexpr ControlName kControlNames[] = {
#define WLAN_CONTROL_NAME(name) {#name, name},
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
enum QueryStateItem : int {
    kQueryTrayIconIndex = 0,    // IconIndex of the tray icon (0, 1 or 2)
    kQueryRestoreEnabled = 1,   // 1 when the tray menu's Restore item is enabled
    kQueryTimerEnabled = 2,     // 1 while the poll timer runs
    kQueryAdapterReady = 3,     // 1 while an adapter is open and ready
    kQueryActivePage = 4,       // index of the active page (0 Status .. 5 About)
    kQueryTrayIconShown = 5,    // 1 while the icon is registered with the shell
    kQueryMinimizedToTray = 6,  // 1 while the window is minimized and off the taskbar
    kQueryFontHeight = 7,       // the window font's height in pixels (negative: char height)
    kQueryPollTicks = 8,        // poll ticks run since start, modulo 2^31
};

}  // namespace wlan::ids
