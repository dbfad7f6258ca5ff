// The main window: its controls built from the control table, its event wiring, and the handlers of
// start-up, the tray and the poll tick.
#include "app/MainForm.h"

#include <type_traits>
#include <utility>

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
using Items = std::vector<std::string>;
using Widths = std::vector<int>;

// The page a row of the control table names: a tab sheet, or none for the window itself.
ui::TabSheet* pageOf(ui::TabSheet& page) {
    return &page;
}
ui::TabSheet* pageOf(ui::Form&) {
    return nullptr;
}

// One component of the control table from its row. A page control stands on the window, and
// tab sheets and menu items have no place: each takes only the arguments it has.
template <typename T, typename... Args>
T makeComponent(int id, [[maybe_unused]] ui::TabSheet* page, [[maybe_unused]] ui::Rect bounds,
                Args&&... args) {
    if constexpr (std::is_same_v<T, ui::PageControl>) {
        return T(id, bounds, std::forward<Args>(args)...);
    } else if constexpr (std::is_same_v<T, ui::TabSheet> || std::is_same_v<T, ui::MenuItem>) {
        return T(id, std::forward<Args>(args)...);
    } else {
        return T(id, page, bounds, std::forward<Args>(args)...);
    }
}

}  // namespace

TMainForm::TMainForm(ui::Application& app, platform::System& sys, CAdapter& adapterObject)
    : application(app),
      system(sys),
      adapter(adapterObject),
      MainForm(0, "Wireless USB utility", kWidth, kHeight),
#define WLAN_CONTROL_INIT(name, Type, page, bounds, ...) \
    name(makeComponent<ui::Type>(ids::name, pageOf(page), L::name __VA_OPT__(, ) __VA_ARGS__)),
      WLAN_MAIN_FORM_CONTROLS(WLAN_CONTROL_INIT)
#undef WLAN_CONTROL_INIT
      // Non-visual components.
      GetTimer(1, kPollInterval),
      CardStatusImageList(0),
      TrayIcon1(1, CardStatusImageList) {
    listComponents();
    MainPageControl.setInitialPage(StatusTabSheet);
    wireEvents();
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

// The binding's order: the form, the page control and its pages, the other controls in table
// order (a control's page comes before it), then the non-visual components. The pages join the
// page control in table order.
void TMainForm::listComponents() {
    const std::vector<ui::Component*> table = {
#define WLAN_CONTROL_ADDRESS(name, ...) &name,
        WLAN_MAIN_FORM_CONTROLS(WLAN_CONTROL_ADDRESS)
#undef WLAN_CONTROL_ADDRESS
    };
    auto isPageControl = [](const ui::Component* component) {
        return component->kind() == ui::Kind::PageControl ||
               component->kind() == ui::Kind::TabSheet;
    };
    auto isMenuItem = [](const ui::Component* component) {
        return component->kind() == ui::Kind::MenuItem;
    };
    components_.clear();
    components_.push_back(&MainForm);
    for (ui::Component* component : table) {
        if (isPageControl(component)) {
            components_.push_back(component);
            if (component->kind() == ui::Kind::TabSheet) {
                MainPageControl.addPage(static_cast<ui::TabSheet&>(*component));
            }
        }
    }
    for (ui::Component* component : table) {
        if (!isPageControl(component) && !isMenuItem(component)) {
            components_.push_back(component);
        }
    }
    components_.insert(components_.end(), {&GetTimer, &CardStatusImageList, &TrayIcon1});
    for (ui::Component* component : table) {
        if (isMenuItem(component)) {
            components_.push_back(component);
        }
    }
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
