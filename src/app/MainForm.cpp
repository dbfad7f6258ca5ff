#include "app/MainForm.h"

#include "app/ControlIds.h"
#include "app/Layout.h"
#include "platform/AppError.h"

namespace wlan {
namespace {

std::vector<std::string> channelItems() {
    std::vector<std::string> items;
    for (int channel = 1; channel <= 14; ++channel) {
        // One-digit channels are padded to the width of two, as the form lists them.
        std::string item = std::to_string(channel);
        if (item.size() < 2) {
            item.insert(item.begin(), ' ');
        }
        items.push_back(std::move(item));
    }
    return items;
}

constexpr int kMaxSsidLength = 32;
constexpr int kMaxKeyLength = 28;
constexpr int kThresholdMin = 64;
constexpr int kThresholdMax = 2346;
constexpr std::uint32_t kPollInterval = 1000;
constexpr int kTrayPictureNoAdapter = 2;

using ui::Alignment;
namespace L = layout;

}  // namespace

TMainForm::TMainForm(ui::Application& app, platform::System& sys, CAdapter& adapterObject)
    : application(app),
      system(sys),
      adapter(adapterObject),
      MainForm(0, "Wireless USB utility", kWidth, kHeight),
      AdapterLabel(ids::AdapterLabel, nullptr, L::AdapterLabel, "Adapter"),
      AdapterComboBox(ids::AdapterComboBox, nullptr, L::AdapterComboBox),
      MainPageControl(ids::MainPageControl, L::MainPageControl),
      StatusTabSheet(ids::StatusTabSheet, 0, "Status"),
      CounterTabSheet(ids::CounterTabSheet, 1, "Counter"),
      ApBrowserTabSheet(ids::ApBrowserTabSheet, 2, "AP Browser"),
      ConfigurationTabSheet(ids::ConfigurationTabSheet, 3, "Configuration"),
      EncryptionTabSheet(ids::EncryptionTabSheet, 4, "Encryption"),
      AboutTabSheet(ids::AboutTabSheet, 5, "About"),
      // Status page.
      MacAddressLabel(ids::MacAddressLabel, &StatusTabSheet, L::MacAddressLabel, "MAC Address"),
      ChannelLabel(ids::ChannelLabel, &StatusTabSheet, L::ChannelLabel, "Channel"),
      SSIDLabel(ids::SSIDLabel, &StatusTabSheet, L::SSIDLabel, "SSID"),
      StatusLabel(ids::StatusLabel, &StatusTabSheet, L::StatusLabel, "Status"),
      SignalLabel(ids::SignalLabel, &StatusTabSheet, L::SignalLabel, "Signal"),
      LinkQualityLabel(ids::LinkQualityLabel, &StatusTabSheet, L::LinkQualityLabel, "Link Quality"),
      MacAddressEdit(ids::MacAddressEdit, &StatusTabSheet, L::MacAddressEdit, true),
      ChannelEdit(ids::ChannelEdit, &StatusTabSheet, L::ChannelEdit, true),
      SSIDEdit(ids::SSIDEdit, &StatusTabSheet, L::SSIDEdit, true),
      StatusEdit(ids::StatusEdit, &StatusTabSheet, L::StatusEdit, true),
      SignalProgressBar(ids::SignalProgressBar, &StatusTabSheet, L::SignalProgressBar, 0, 100),
      LinkQualityProgressBar(ids::LinkQualityProgressBar, &StatusTabSheet,
                             L::LinkQualityProgressBar, 0, 100),
      // Counter page.
      CounterTxLabel(ids::CounterTxLabel, &CounterTabSheet, L::CounterTxLabel, "Tx",
                     Alignment::Right),
      CounterRxLabel(ids::CounterRxLabel, &CounterTabSheet, L::CounterRxLabel, "Rx",
                     Alignment::Right),
      DataPacketsGroupBox(ids::DataPacketsGroupBox, &CounterTabSheet, L::DataPacketsGroupBox,
                          "Data Packets"),
      DataSuccessfulLabel(ids::DataSuccessfulLabel, &CounterTabSheet, L::DataSuccessfulLabel,
                          "Successful"),
      DataUnsuccessfulLabel(ids::DataUnsuccessfulLabel, &CounterTabSheet, L::DataUnsuccessfulLabel,
                            "Unsuccessful"),
      DataTxSuccessfulLabel(ids::DataTxSuccessfulLabel, &CounterTabSheet, L::DataTxSuccessfulLabel,
                            "0", Alignment::Right),
      DataRxSuccessfulLabel(ids::DataRxSuccessfulLabel, &CounterTabSheet, L::DataRxSuccessfulLabel,
                            "0", Alignment::Right),
      DataTxUnsuccessfulLabel(ids::DataTxUnsuccessfulLabel, &CounterTabSheet,
                              L::DataTxUnsuccessfulLabel, "0", Alignment::Right),
      DataRxUnsuccessfulLabel(ids::DataRxUnsuccessfulLabel, &CounterTabSheet,
                              L::DataRxUnsuccessfulLabel, "0", Alignment::Right),
      MgmtPacketsGroupBox(ids::MgmtPacketsGroupBox, &CounterTabSheet, L::MgmtPacketsGroupBox,
                          "Mgmt Packets"),
      MgmtSuccessfulLabel(ids::MgmtSuccessfulLabel, &CounterTabSheet, L::MgmtSuccessfulLabel,
                          "Successful"),
      MgmtUnsuccessfulLabel(ids::MgmtUnsuccessfulLabel, &CounterTabSheet, L::MgmtUnsuccessfulLabel,
                            "Unsuccessful"),
      MgmtTxSuccessfulLabel(ids::MgmtTxSuccessfulLabel, &CounterTabSheet, L::MgmtTxSuccessfulLabel,
                            "0", Alignment::Right),
      MgmtRxSuccessfulLabel(ids::MgmtRxSuccessfulLabel, &CounterTabSheet, L::MgmtRxSuccessfulLabel,
                            "0", Alignment::Right),
      MgmtTxUnsuccessfulLabel(ids::MgmtTxUnsuccessfulLabel, &CounterTabSheet,
                              L::MgmtTxUnsuccessfulLabel, "0", Alignment::Right),
      MgmtRxUnsuccessfulLabel(ids::MgmtRxUnsuccessfulLabel, &CounterTabSheet,
                              L::MgmtRxUnsuccessfulLabel, "0", Alignment::Right),
      RejectedPacketsGroupBox(ids::RejectedPacketsGroupBox, &CounterTabSheet,
                              L::RejectedPacketsGroupBox, ""),
      RejectedPacketsLabel(ids::RejectedPacketsLabel, &CounterTabSheet, L::RejectedPacketsLabel,
                           "Rejected Packets"),
      RejectedTxLabel(ids::RejectedTxLabel, &CounterTabSheet, L::RejectedTxLabel, "0",
                      Alignment::Right),
      RejectedRxLabel(ids::RejectedRxLabel, &CounterTabSheet, L::RejectedRxLabel, "0",
                      Alignment::Right),
      ClearButton(ids::ClearButton, &CounterTabSheet, L::ClearButton, "Clear"),
      // AP Browser page.
      APSStringGrid(ids::APSStringGrid, &ApBrowserTabSheet, L::APSStringGrid, {98, 100, 64, 64, 64},
                    2, 16),
      ScanButton(ids::ScanButton, &ApBrowserTabSheet, L::ScanButton, "Scan"),
      StopButton(ids::StopButton, &ApBrowserTabSheet, L::StopButton, "Stop"),
      // Configuration page.
      NetworkTypeLabel(ids::NetworkTypeLabel, &ConfigurationTabSheet, L::NetworkTypeLabel,
                       "Network Type"),
      NetworkTypeComboBox(ids::NetworkTypeComboBox, &ConfigurationTabSheet, L::NetworkTypeComboBox,
                          {"Ad Hoc", "Infrastructure"}),
      CChannelLabel(ids::CChannelLabel, &ConfigurationTabSheet, L::CChannelLabel, "Channel"),
      ChannelComboBox(ids::ChannelComboBox, &ConfigurationTabSheet, L::ChannelComboBox,
                      channelItems()),
      CSSIDLabel(ids::CSSIDLabel, &ConfigurationTabSheet, L::CSSIDLabel, "SSID"),
      CSSIDEdit(ids::CSSIDEdit, &ConfigurationTabSheet, L::CSSIDEdit, false, kMaxSsidLength),
      TxRateLabel(ids::TxRateLabel, &ConfigurationTabSheet, L::TxRateLabel, "Tx Rate"),
      TxRateComboBox(ids::TxRateComboBox, &ConfigurationTabSheet, L::TxRateComboBox,
                     {"1 Mbps", "2 Mbps", "5.5 Mbps", "11 Mbps", "Auto"}),
      PreambleLabel(ids::PreambleLabel, &ConfigurationTabSheet, L::PreambleLabel, "Preamble Type"),
      PreambleComboBox(ids::PreambleComboBox, &ConfigurationTabSheet, L::PreambleComboBox,
                       {"Long", "Short", "Auto"}),
      RTSThresholdLabel(ids::RTSThresholdLabel, &ConfigurationTabSheet, L::RTSThresholdLabel,
                        "RTS/CTS Threshold"),
      RTSTrackBar(ids::RTSTrackBar, &ConfigurationTabSheet, L::RTSTrackBar, kThresholdMin,
                  kThresholdMax, kThresholdMin),
      RTSSizeLabel(ids::RTSSizeLabel, &ConfigurationTabSheet, L::RTSSizeLabel, "0"),
      FragThresholdLabel(ids::FragThresholdLabel, &ConfigurationTabSheet, L::FragThresholdLabel,
                         "Fragmentation Threshold"),
      FragmentationTrackBar(ids::FragmentationTrackBar, &ConfigurationTabSheet,
                            L::FragmentationTrackBar, kThresholdMin, kThresholdMax, kThresholdMin),
      FragmentationSizeLabel(ids::FragmentationSizeLabel, &ConfigurationTabSheet,
                             L::FragmentationSizeLabel, "0"),
      ChangeButton(ids::ChangeButton, &ConfigurationTabSheet, L::ChangeButton, "Change"),
      // Encryption page.
      EncryptionGroupBox(ids::EncryptionGroupBox, &EncryptionTabSheet, L::EncryptionGroupBox, ""),
      EncryptionLabel(ids::EncryptionLabel, &EncryptionTabSheet, L::EncryptionLabel, "Encryption"),
      EncryptionComboBox(ids::EncryptionComboBox, &EncryptionTabSheet, L::EncryptionComboBox,
                         {"Disable", "64 Bit", "128 Bit"}),
      WEPKeyGroupBox(ids::WEPKeyGroupBox, &EncryptionTabSheet, L::WEPKeyGroupBox, ""),
      Key1Label(ids::Key1Label, &EncryptionTabSheet, L::KeyLabel(0), "Key 1"),
      Key2Label(ids::Key2Label, &EncryptionTabSheet, L::KeyLabel(1), "Key 2"),
      Key3Label(ids::Key3Label, &EncryptionTabSheet, L::KeyLabel(2), "Key 3"),
      Key4Label(ids::Key4Label, &EncryptionTabSheet, L::KeyLabel(3), "Key 4"),
      Key1Edit(ids::Key1Edit, &EncryptionTabSheet, L::KeyEdit(0), false, kMaxKeyLength),
      Key2Edit(ids::Key2Edit, &EncryptionTabSheet, L::KeyEdit(1), false, kMaxKeyLength),
      Key3Edit(ids::Key3Edit, &EncryptionTabSheet, L::KeyEdit(2), false, kMaxKeyLength),
      Key4Edit(ids::Key4Edit, &EncryptionTabSheet, L::KeyEdit(3), false, kMaxKeyLength),
      WEPConfigGroupBox(ids::WEPConfigGroupBox, &EncryptionTabSheet, L::WEPConfigGroupBox, ""),
      WEPIDLabel(ids::WEPIDLabel, &EncryptionTabSheet, L::WEPIDLabel, "WEP key to use"),
      WEPIDComboBox(ids::WEPIDComboBox, &EncryptionTabSheet, L::WEPIDComboBox,
                    {"Key 1", "Key 2", "Key 3", "Key 4"}),
      WEPModeLabel(ids::WEPModeLabel, &EncryptionTabSheet, L::WEPModeLabel, "WEP Mode"),
      WEPModeComboBox(ids::WEPModeComboBox, &EncryptionTabSheet, L::WEPModeComboBox,
                      {"Mandatory", "Optional"}),
      AuthenticationLabel(ids::AuthenticationLabel, &EncryptionTabSheet, L::AuthenticationLabel,
                          "Authentication Type"),
      AuthenticationComboBox(ids::AuthenticationComboBox, &EncryptionTabSheet,
                             L::AuthenticationComboBox, {"Open System", "Share Key"}),
      WEPModifyButton(ids::WEPModifyButton, &EncryptionTabSheet, L::WEPModifyButton, "Modify"),
      // About page.
      AboutGroupBox(ids::AboutGroupBox, &AboutTabSheet, L::AboutGroupBox, ""),
      CompanyImage(ids::CompanyImage, &AboutTabSheet, L::CompanyImage),
      CopyRightLabel1(ids::CopyRightLabel1, &AboutTabSheet, L::CopyRightLabel(0), "",
                      Alignment::Center),
      CopyRightLabel2(ids::CopyRightLabel2, &AboutTabSheet, L::CopyRightLabel(1), "",
                      Alignment::Center),
      CopyRightLabel3(ids::CopyRightLabel3, &AboutTabSheet, L::CopyRightLabel(2), "",
                      Alignment::Center),
      DriverGroupBox(ids::DriverGroupBox, &AboutTabSheet, L::DriverGroupBox, ""),
      DriverLabel(ids::DriverLabel, &AboutTabSheet, L::DriverLabel, "Driver"),
      DriverVersionLabel(ids::DriverVersionLabel, &AboutTabSheet, L::DriverVersionLabel, "0.0.0.0"),
      FirmwareGroupBox(ids::FirmwareGroupBox, &AboutTabSheet, L::FirmwareGroupBox, ""),
      FirmwareLabel(ids::FirmwareLabel, &AboutTabSheet, L::FirmwareLabel, "Firmware"),
      FirmwareVersionLabel(ids::FirmwareVersionLabel, &AboutTabSheet, L::FirmwareVersionLabel,
                           "0.0.0.0"),
      ApplicationGroupBox(ids::ApplicationGroupBox, &AboutTabSheet, L::ApplicationGroupBox, ""),
      ApplicationLabel(ids::ApplicationLabel, &AboutTabSheet, L::ApplicationLabel, "Application"),
      ApplicationVersionLabel(ids::ApplicationVersionLabel, &AboutTabSheet,
                              L::ApplicationVersionLabel, "0.0.0.1"),
      // Non-visual components.
      GetTimer(1, kPollInterval),
      CardStatusImageList(0),
      TrayIcon1(1, CardStatusImageList),
      Restore1(ids::Restore1, "Restore"),
      Exit1(ids::Exit1, "-", true),
      Exit2(ids::Exit2, "Exit") {
    for (ui::TabSheet* page : {&StatusTabSheet, &CounterTabSheet, &ApBrowserTabSheet,
                               &ConfigurationTabSheet, &EncryptionTabSheet, &AboutTabSheet}) {
        MainPageControl.addPage(*page);
    }
    MainPageControl.setInitialPage(StatusTabSheet);
    wireEvents();
    listComponents();
    updateTrayHint();
}

void TMainForm::wireEvents() {
    MainForm.onDestroy = [this] { FormDestroy(); };
    Exit2.onClick = [this] { Exit2Click(); };
    Restore1.onClick = [this] { Restore1Click(); };
    TrayIcon1.onMinimize = [this] { TrayIcon1Minimize(); };
    AdapterComboBox.onChange = [this] { AdapterComboBoxChange(); };
    GetTimer.onTimer = [this] { GetTimerTimer(); };
    StatusTabSheet.onShow = [this] { StatusTabSheetShow(); };
    CounterTabSheet.onShow = [this] { CounterTabSheetShow(); };
    ClearButton.onClick = [this] { ClearButtonClick(); };
    ApBrowserTabSheet.onShow = [this] { ApBrowserTabSheetShow(); };
    ApBrowserTabSheet.onHide = [this] { ApBrowserTabSheetHide(); };
    ScanButton.onClick = [this] { ScanButtonClick(); };
    StopButton.onClick = [this] { StopButtonClick(); };
    APSStringGrid.onDblClick = [this] { APSStringGridDblClick(); };
    APSStringGrid.onKeyPress = [this](char& key) { APSStringGridKeyPress(key); };
    AboutTabSheet.onShow = [this] { AboutTabSheetShow(); };
    wireConfigurationPage();
    wireEncryptionPage();
}

void TMainForm::listComponents() {
    components_ = {
        &MainForm, &MainPageControl, &StatusTabSheet, &CounterTabSheet, &ApBrowserTabSheet,
        &ConfigurationTabSheet, &EncryptionTabSheet, &AboutTabSheet, &AdapterLabel,
        &AdapterComboBox,
        // Status page.
        &MacAddressLabel, &ChannelLabel, &SSIDLabel, &StatusLabel, &SignalLabel, &LinkQualityLabel,
        &MacAddressEdit, &ChannelEdit, &SSIDEdit, &StatusEdit, &SignalProgressBar,
        &LinkQualityProgressBar,
        // Counter page: group boxes before the controls they frame.
        &CounterTxLabel, &CounterRxLabel, &DataPacketsGroupBox, &DataSuccessfulLabel,
        &DataUnsuccessfulLabel, &DataTxSuccessfulLabel, &DataRxSuccessfulLabel,
        &DataTxUnsuccessfulLabel, &DataRxUnsuccessfulLabel, &MgmtPacketsGroupBox,
        &MgmtSuccessfulLabel, &MgmtUnsuccessfulLabel, &MgmtTxSuccessfulLabel,
        &MgmtRxSuccessfulLabel, &MgmtTxUnsuccessfulLabel, &MgmtRxUnsuccessfulLabel,
        &RejectedPacketsGroupBox, &RejectedPacketsLabel, &RejectedTxLabel, &RejectedRxLabel,
        &ClearButton,
        // AP Browser page.
        &APSStringGrid, &ScanButton, &StopButton,
        // Configuration page.
        &NetworkTypeLabel, &NetworkTypeComboBox, &CChannelLabel, &ChannelComboBox, &CSSIDLabel,
        &CSSIDEdit, &TxRateLabel, &TxRateComboBox, &PreambleLabel, &PreambleComboBox,
        &RTSThresholdLabel, &RTSTrackBar, &RTSSizeLabel, &FragThresholdLabel,
        &FragmentationTrackBar, &FragmentationSizeLabel, &ChangeButton,
        // Encryption page.
        &EncryptionGroupBox, &EncryptionLabel, &EncryptionComboBox, &WEPKeyGroupBox, &Key1Label,
        &Key2Label, &Key3Label, &Key4Label, &Key1Edit, &Key2Edit, &Key3Edit, &Key4Edit,
        &WEPConfigGroupBox, &WEPIDLabel, &WEPIDComboBox, &WEPModeLabel, &WEPModeComboBox,
        &AuthenticationLabel, &AuthenticationComboBox, &WEPModifyButton,
        // About page.
        &AboutGroupBox, &CompanyImage, &CopyRightLabel1, &CopyRightLabel2, &CopyRightLabel3,
        &DriverGroupBox, &DriverLabel, &DriverVersionLabel, &FirmwareGroupBox, &FirmwareLabel,
        &FirmwareVersionLabel, &ApplicationGroupBox, &ApplicationLabel, &ApplicationVersionLabel,
        // Non-visual.
        &GetTimer, &CardStatusImageList, &TrayIcon1, &Restore1, &Exit1, &Exit2};
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TMainForm::FormCreate() {
    loadStatusImages();
    catalog.load("messages.txt");
    ApplyCatalog();
    StartupAdapterSequence();
}

namespace {
// Loads an optional icon file of the current directory; an empty icon when the file does not
// exist. A file that exists but is no loadable icon is an error of the framework layer.
platform::UniqueIcon loadOptionalIcon(platform::System& system, const char* name, int size) {
    if (!system.fileExists(name)) {
        return {};
    }
    platform::UniqueIcon icon(system, system.loadIconFile(name, size));
    if (!icon) {
        throw AppError(std::string("Cannot load the icon file '") + name + "'");
    }
    return icon;
}

constexpr int kTrayIconSize = 16;
constexpr int kLargeIconSize = 32;
}  // namespace

void TMainForm::loadStatusImages() {
    static constexpr const char* kStatusFiles[ui::ImageList::kCount] = {"connect.ico", "discon.ico",
                                                                        "nodevice.ico"};
    for (int index = 0; index < ui::ImageList::kCount; ++index) {
        platform::UniqueIcon icon = loadOptionalIcon(system, kStatusFiles[index], kTrayIconSize);
        if (icon) {
            // The image list keeps its own copy; ours goes when `icon` does.
            CardStatusImageList.replace(index, icon.get());
        }
    }
    if (platform::UniqueIcon icon = loadOptionalIcon(system, "tarn.ico", kLargeIconSize)) {
        MainForm.setIcon(std::move(icon));
    }
}

void TMainForm::ApplyCatalog() {
    std::string value;
    for (const WindowTextKey& row : kWindowTextKeys) {
        // The About picture loads between the rejected-key text and the About page's texts.
        if (row.text == WindowText::AboutTabSheet) {
            if (platform::UniqueIcon icon =
                    loadOptionalIcon(system, "company.ico", kLargeIconSize)) {
                CompanyImage.setPicture(std::move(icon));
            }
        }
        applyWindowText(row.text, catalog.lookup(row.key, value) ? &value : nullptr);
    }
    // The title may have changed; the tray tip starts with it.
    updateTrayHint();
}

// `value` is the catalogue's text, or null when the catalogue lacks the key.
void TMainForm::applyWindowText(WindowText text, const std::string* value) {
    auto caption = [&](auto& target) {
        if (value != nullptr) {
            target.setCaption(*value);
        }
    };
    auto item = [&](ui::ComboBox& target, int index) {
        if (value != nullptr) {
            target.setItemText(index, *value);
        }
    };
    auto heading = [&](int column) {
        if (value != nullptr) {
            APSStringGrid.setCell(column, 0, *value);
        }
    };
    // The Status texts and the tray tip's text always take a value: the catalogue's, or their
    // built-in wording.
    auto always = [&](std::string& target, const char* builtIn) {
        target = value != nullptr ? *value : builtIn;
    };

    using W = WindowText;
    switch (text) {
        case W::UtilityName:
            return caption(MainForm);
        case W::StatusTabSheet:
            return caption(StatusTabSheet);
        case W::MacAddressLabel:
            return caption(MacAddressLabel);
        case W::ChannelLabel:
            return caption(ChannelLabel);
        case W::SsidLabel:
            return caption(SSIDLabel);
        case W::StatusLabel:
            return caption(StatusLabel);
        case W::SignalLabel:
            return caption(SignalLabel);
        case W::LinkQualityLabel:
            return caption(LinkQualityLabel);
        case W::ConnectWithMessage:
            return always(ConnectWithMessage, "Connected with");
        case W::DisconnectWithMessage:
            return always(DisconnectWithMessage, "No connection");
        case W::CounterTabSheet:
            return caption(CounterTabSheet);
        case W::CounterTxLabel:
            return caption(CounterTxLabel);
        case W::CounterRxLabel:
            return caption(CounterRxLabel);
        case W::DataPacketsGroupBox:
            return caption(DataPacketsGroupBox);
        case W::DataSuccessfulLabel:
            return caption(DataSuccessfulLabel);
        case W::DataUnsuccessfulLabel:
            return caption(DataUnsuccessfulLabel);
        case W::MgmtPacketsGroupBox:
            return caption(MgmtPacketsGroupBox);
        case W::MgmtSuccessfulLabel:
            return caption(MgmtSuccessfulLabel);
        case W::MgmtUnsuccessfulLabel:
            return caption(MgmtUnsuccessfulLabel);
        case W::RejectedPacketsLabel:
            return caption(RejectedPacketsLabel);
        case W::ClearButton:
            return caption(ClearButton);
        case W::ApBrowserTabSheet:
            return caption(ApBrowserTabSheet);
        case W::GridBssidHeading:
            return heading(0);
        case W::GridSsidHeading:
            return heading(1);
        case W::GridChannelHeading:
            return heading(2);
        case W::GridSignalHeading:
            return heading(3);
        case W::GridEncryptionHeading:
            return heading(4);
        case W::ScanButton:
            return caption(ScanButton);
        case W::StopButton:
            return caption(StopButton);
        case W::ConfigurationTabSheet:
            return caption(ConfigurationTabSheet);
        case W::NetworkTypeLabel:
            return caption(NetworkTypeLabel);
        case W::NetworkTypeItem1:
            return item(NetworkTypeComboBox, 0);
        case W::NetworkTypeItem2:
            return item(NetworkTypeComboBox, 1);
        case W::CChannelLabel:
            return caption(CChannelLabel);
        case W::CSsidLabel:
            return caption(CSSIDLabel);
        case W::TxRateLabel:
            return caption(TxRateLabel);
        case W::PreambleLabel:
            return caption(PreambleLabel);
        case W::RtsThresholdLabel:
            return caption(RTSThresholdLabel);
        case W::FragThresholdLabel:
            return caption(FragThresholdLabel);
        case W::ChangeButton:
            return caption(ChangeButton);
        case W::EncryptionTabSheet:
            return caption(EncryptionTabSheet);
        case W::EncryptionLabel:
            return caption(EncryptionLabel);
        case W::EncryptionItem1:
            return item(EncryptionComboBox, 0);
        case W::EncryptionItem2:
            return item(EncryptionComboBox, 1);
        case W::EncryptionItem3:
            return item(EncryptionComboBox, 2);
        case W::Key1Label:
            return caption(Key1Label);
        case W::Key2Label:
            return caption(Key2Label);
        case W::Key3Label:
            return caption(Key3Label);
        case W::Key4Label:
            return caption(Key4Label);
        case W::WepIdLabel:
            return caption(WEPIDLabel);
        case W::WepIdItem1:
            return item(WEPIDComboBox, 0);
        case W::WepIdItem2:
            return item(WEPIDComboBox, 1);
        case W::WepIdItem3:
            return item(WEPIDComboBox, 2);
        case W::WepIdItem4:
            return item(WEPIDComboBox, 3);
        case W::WepModeLabel:
            return caption(WEPModeLabel);
        case W::WepModeItem1:
            return item(WEPModeComboBox, 0);
        case W::WepModeItem2:
            return item(WEPModeComboBox, 1);
        case W::AuthenticationLabel:
            return caption(AuthenticationLabel);
        case W::AuthenticationItem1:
            return item(AuthenticationComboBox, 0);
        case W::AuthenticationItem2:
            return item(AuthenticationComboBox, 1);
        case W::ModifyButton:
            return caption(WEPModifyButton);
        case W::AdapterLabel:
            return caption(AdapterLabel);
        case W::ErrorKeyMessage:
            // The rejected-key text has no built-in wording: only a hit writes it.
            if (value != nullptr) {
                ErrorKeyMessage = *value;
            }
            return;
        case W::AboutTabSheet:
            return caption(AboutTabSheet);
        case W::CopyrightLine1:
            return caption(CopyRightLabel1);
        case W::CopyrightLine2:
            return caption(CopyRightLabel2);
        case W::CopyrightLine3:
            return caption(CopyRightLabel3);
        case W::DriverLabel:
            return caption(DriverLabel);
        case W::FirmwareLabel:
            return caption(FirmwareLabel);
        case W::ApplicationLabel:
            return caption(ApplicationLabel);
        case W::MenuRestoreLabel:
            return caption(Restore1);
        case W::MenuExitLabel:
            return caption(Exit2);
        case W::NoAdapterMessage:
            return always(NoAdapterMessage, kBuiltInNoAdapterMessage);
    }
}

// ---------------------------------------------------------------------------------------------
// Small handlers of the window and the tray

void TMainForm::FormDestroy() {
    GetTimer.setEnabled(false);
    adapter.Close();
}

void TMainForm::Exit2Click() {
    GetTimer.setEnabled(false);
    MainForm.close();
}

void TMainForm::Restore1Click() {
    TrayIcon1.restore();
}

void TMainForm::TrayIcon1Minimize() {
    MainPageControl.setActivePage(StatusTabSheet);
}

// Choosing another adapter reopens nothing: the open adapter stays the one at list position 0,
// and the selection only names the driver key that the settings pages address.
void TMainForm::AdapterComboBoxChange() {
    MainPageControl.setActivePage(StatusTabSheet);
}

// ---------------------------------------------------------------------------------------------
// Adapter state and the poll timer

void TMainForm::DetectAdapters() {
    adapter.PrepareDiscovery();
    adapter.FindAdapters();
    AdapterCount = adapter.listCount;
}

namespace {
// Font height in pixels for a size in points, rounded as the system's MulDiv rounds.
int fontHeightForPoints(int points, int dpi) {
    return -((points * dpi + 36) / 72);
}
constexpr int kRunTimeFontPoints = 10;
constexpr std::uint32_t kOpenSettleMilliseconds = 100;
}  // namespace

void TMainForm::StartupAdapterSequence() {
    AdapterComboBox.clear();
    DetectAdapters();
    if (AdapterCount == 0) {
        application.terminate();
    }

    ui::Font font;
    system.iconTitleFont(font.faceName, font.height);
    font.height = fontHeightForPoints(kRunTimeFontPoints, system.screenDpi());
    MainForm.setFont(std::move(font));

    for (int position = 0; position < AdapterCount; ++position) {
        AdapterComboBox.addItem(adapter.description[position]);
    }

    AdapterReady = false;
    std::exception_ptr loadError;
    if (AdapterCount > 0) {
        AdapterComboBox.setItemIndex(0);
        CurrentAdapterIndex = adapter.ordinal[0];
        if (adapter.Open(CurrentAdapterIndex)) {
            loadError = AdapterBecameReady();
        }
    }

    MainPageControl.setActivePage(StatusTabSheet);
    if (AdapterReady) {
        StatusTabSheetShow();
    }
    GetTimer.setEnabled(true);
    // A setting that could not be read is reported now, with polling already on its way.
    if (loadError) {
        std::rethrow_exception(loadError);
    }
}

std::exception_ptr TMainForm::AdapterBecameReady() {
    system.sleep(kOpenSettleMilliseconds);
    // Ready before the loads: the About refresh does nothing while not ready.
    AdapterReady = true;
    // A driver key value of a type the store cannot read ends that page's load; the adapter is
    // ready all the same, so the other page, About and the Restore item still get their turn.
    std::exception_ptr firstError;
    auto step = [&](void (TMainForm::*action)()) {
        try {
            (this->*action)();
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    };
    step(&TMainForm::LoadConfigurationTab);
    step(&TMainForm::LoadEncryptionTab);
    step(&TMainForm::AboutTabSheetShow);
    Restore1.setEnabled(true);
    return firstError;
}

// No usable adapter: the window hides in the tray with the "no adapter" picture.
void TMainForm::minimizeToTrayUnusable() {
    Restore1.setEnabled(false);
    TrayIcon1.setIconIndex(kTrayPictureNoAdapter);
    updateTrayHint();
    TrayIcon1.minimize();
    AdapterComboBox.clear();
    AdapterReady = false;
}

void TMainForm::GetTimerTimer() {
    ++PollTicks;
    GetTimer.setEnabled(false);
    std::exception_ptr loadError;
    try {
        // Liveness: re-opening closes the handle first, so a vanished adapter fails here.
        if (AdapterReady && !adapter.Open(CurrentAdapterIndex)) {
            adapter.Close();
            AdapterReady = false;
            AdapterComboBox.clear();
        }

        if (!AdapterReady) {
            DetectAdapters();
            if (AdapterCount <= 0) {
                minimizeToTrayUnusable();
            } else {
                if (AdapterComboBox.count() == AdapterCount) {
                    for (int position = 0; position < AdapterCount; ++position) {
                        AdapterComboBox.setItemText(position, adapter.description[position]);
                    }
                } else {
                    for (int position = 0; position < AdapterCount; ++position) {
                        AdapterComboBox.addItem(adapter.description[position]);
                    }
                }
                AdapterComboBox.setItemIndex(0);
                CurrentAdapterIndex = adapter.ordinal[0];
                if (adapter.Open(CurrentAdapterIndex)) {
                    loadError = AdapterBecameReady();
                } else {
                    minimizeToTrayUnusable();
                }
            }
        }

        if (AdapterReady) {
            // Always, also while hidden: the Status refresh keeps the tray picture current.
            StatusTabSheetShow();
            if (MainPageControl.activePage() == &CounterTabSheet) {
                CounterTabSheetShow();
            }
            if (MainPageControl.activePage() == &ApBrowserTabSheet && ScanActive) {
                ApBrowserTabSheetShow();
            }
        }
    } catch (...) {
        // An error in one tick is reported once, but polling must not stop for good.
        GetTimer.setEnabled(true);
        throw;
    }
    GetTimer.setEnabled(true);
    if (loadError) {
        std::rethrow_exception(loadError);
    }
    system.processMessages();
}

}  // namespace wlan
