// The main window's wiring and page host: the shell's controls built from the control table, the
// core and the pages made and wired to each other, the components listed for the binding, and
// what the pages and the core ask of the window.
#include "shell/MainForm.h"

#include <algorithm>
#include <utility>

#include "pages/GpsReceiverDialog.h"

namespace wlan {
namespace {

constexpr std::uint32_t kPollInterval = 1000;

using namespace layout;

}  // namespace

TMainForm::TMainForm(ui::Application& app, platform::System& sys, CAdapter& adapterObject,
                     const ProfileServices* profileServices, const MonitoringServices* monitoring)
    : application(app),
      system(sys),
      messages(sys),
      MainForm(0, kProgramTitle, kWidth, kHeight),
#define WLAN_SHELL_CONTROL_INIT(name, Type, page, bounds, texts, ...) \
    name(makeComponent<ui::Type>(ids::name, nullptr, layout::name __VA_OPT__(, ) __VA_ARGS__)),
      WLAN_SHELL_CONTROLS(WLAN_SHELL_CONTROL_INIT)
          WLAN_SHELL_LATER_CONTROLS(WLAN_SHELL_CONTROL_INIT)
              WLAN_ALIGN_SHELL_CONTROLS(WLAN_SHELL_CONTROL_INIT)
                  session(adapterObject, [this] { return AdapterComboBox.itemIndex(); }),
      survey(session, sys),
      gps(monitoring != nullptr && monitoring->gpsPort != nullptr ? *monitoring->gpsPort
                                                                  : noSerialPort_,
          survey),
      settings(session, survey, sys, *this),
      link(session, configuration),
      sounder(monitoring != nullptr ? monitoring->tones : noTones_),
      status(&StatusTabSheet, session, link, signalHistory, *this, texts,
             StatusTools{sys, profileServices != nullptr ? profileServices->dialogs : noDialogs_,
                         monitoring != nullptr ? monitoring->recordFile : noRecordFile_, sounder,
                         messages}),
      counter(&CounterTabSheet, session),
      apBrowser(
          &ApBrowserTabSheet, session, survey, settings, *this, reports, messages, sounder, texts,
          SurveyServices{sys, profileServices != nullptr ? profileServices->dialogs : noDialogs_,
                         profileServices != nullptr ? profileServices->files : noFiles_,
                         profileServices != nullptr ? profileServices->store : noUserStore_,
                         monitoring != nullptr ? monitoring->sessionFile : noSessionFile_, gps}),
      channels(&ChannelsTabSheet, session, *this, survey, link, settings, texts),
      configuration(&ConfigurationTabSheet, settings, *this, messages, reports),
      encryption(&EncryptionTabSheet, settings, *this, reports),
      profiles(&ProfilesTabSheet, settings, *this, messages, reports, texts, configuration,
               encryption, link,
               profileServices != nullptr
                   ? *profileServices
                   : ProfileServices{noUserStore_, noSealer_, noDialogs_, noFiles_}),
      about(&AboutTabSheet, session),
      align(&AlignTabSheet, session, survey, *this, sounder, sys, texts),
      pages{&status,     &counter,  &apBrowser, &channels, &configuration,
            &encryption, &profiles, &about,     &align},
      autoConnect(session, sys, configuration, encryption, link, survey, settings, *this),
      WLAN_TRAY_MENU_CONTROLS(WLAN_SHELL_CONTROL_INIT)
#undef WLAN_SHELL_CONTROL_INIT
      // Non-visual components.
      GetTimer(1, kPollInterval),
      CardStatusImageList(0),
      TrayIcon1(1, CardStatusImageList),
      userStore_(profileServices != nullptr ? profileServices->store : noUserStore_),
      profileServices_(profileServices) {
    listComponents();
    MainPageControl.setInitialPage(StatusTabSheet);
    wireEvents();
    settings.listen(*this);
    updateTrayHint();
}

void TMainForm::wireEvents() {
    MainForm.onDestroy = [this] { FormDestroy(); };
    Exit2.onClick = [this] { Exit2Click(); };
    Restore1.onClick = [this] { Restore1Click(); };
    TrayIcon1.onMinimize = [this] { TrayIcon1Minimize(); };
    TrayIcon1.onMenuOpening = [this] { TrayIcon1MenuOpening(); };
    TrayIcon1.onChoose = [this](int index) { TrayIcon1Choose(index); };
    TrayIcon1.onToggle = [this](int index) { TrayIcon1Toggle(index); };
    TrayIcon1.onBalloonClick = [this] { TrayIcon1BalloonClick(); };
    profiles.onQuestionAnswered = [this] { autoConnect.questionAnswered(); };
    AdapterComboBox.onChange = [this] { AdapterComboBoxChange(); };
    GetTimer.onTimer = [this] { GetTimerTimer(); };
    // A page change reaches the pages through their one interface: the pages stand in the
    // page control in the order of `pages`.
    for (std::size_t index = 0; index < pages.size(); ++index) {
        Page* page = pages[index];
        ui::TabSheet& sheet = *MainPageControl.pages()[index];
        sheet.onShow = [page] { page->shown(); };
        sheet.onHide = [page] { page->hidden(); };
    }
    // The adapter layer reports; the window shows.
    session.adapter().report = [this](std::string_view message) {
        messages.show(message, platform::MessageIcon::Error);
    };
}

// The binding's order: the form, the page control and its pages, the other controls in table
// order (a control's page comes before it), then the non-visual components. The pages join the
// page control in table order.
void TMainForm::listComponents() {
    std::vector<ui::Component*> table = {WLAN_SHELL_CONTROLS(WLAN_CONTROL_ADDRESS)};
    // The later tab sheets in their places among the others.
    table.insert(std::find(table.begin(), table.end(), &ApBrowserTabSheet) + 1, &ChannelsTabSheet);
    table.insert(std::find(table.begin(), table.end(), &AboutTabSheet) + 1, &AlignTabSheet);
    for (Page* page : pages) {
        page->listControls(table);
    }
    table.insert(table.end(), {WLAN_TRAY_MENU_CONTROLS(WLAN_CONTROL_ADDRESS)});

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
    components_.insert(components_.end(),
                       {&GetTimer, &CardStatusImageList, &TrayIcon1, &align.ReadTimer});
    for (ui::Component* component : table) {
        if (isMenuItem(component)) {
            components_.push_back(component);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// What the pages ask of the window

void TMainForm::showStatusPage() {
    MainPageControl.setActivePage(StatusTabSheet);
}

// A network with WEP cannot be used without a key: lead the user to where it goes.
void TMainForm::showJoinedNetwork(bool needsKey) {
    if (needsKey && encryption.encryptionDisabled()) {
        MainPageControl.setActivePage(EncryptionTabSheet);
        encryption.showWepKeyNeeded();
        return;
    }
    showStatusPage();
}

// The suggestion goes into the Configuration page's list, which the user then sees; nothing is
// stored or sent before its Change.
void TMainForm::proposeAdHocChannel(int channel) {
    configuration.proposeChannel(channel);
    MainPageControl.setActivePage(ConfigurationTabSheet);
}

// Come to align: the focus on the reference's button, so that R (or Space) sets it at once.
void TMainForm::alignOn(const std::array<std::uint8_t, 6>& bssid) {
    align.alignOn(bssid);
    MainPageControl.setActivePage(AlignTabSheet);
    align.AlignReferenceButton.setFocus();
}

void TMainForm::setPolling(bool enabled) {
    GetTimer.setEnabled(enabled);
}

bool TMainForm::polling() const {
    return GetTimer.enabled();
}

void TMainForm::showConnection(int trayPicture) {
    // The notice of an automatic connection lasts as long as that connection: until the link,
    // once up, goes.
    if (trayPicture == tray_picture::kConnected) {
        autoNoticeConnected_ = !autoConnectNotice_.view().empty();
    } else if (autoNoticeConnected_) {
        autoConnectNotice_.clear();
        autoNoticeConnected_ = false;
    }
    TrayIcon1.setIconIndex(trayPicture);
    updateTrayHint();
}

// ---------------------------------------------------------------------------------------------
// What the rest of the program follows of each change of the adapter

// The user's own change ends the notice of an automatic connection, as it holds the automatic
// connection off.
void TMainForm::changeBegins(const ChangeRecord& record) {
    if (holdsAutoConnectOff(record)) {
        autoConnectNotice_.clear();
    }
}

void TMainForm::networkJoined(std::string_view ssid) {
    configuration.showJoinedNetwork(ssid);
}

// A profile leaves other values in the driver key: the two settings pages show them (edits not
// yet stored go, as they always have).
void TMainForm::profileApplied([[maybe_unused]] const Profile& profile,
                               [[maybe_unused]] ApplyOutcome outcome) {
    configuration.LoadConfigurationTab();
    encryption.LoadEncryptionTab();
}

const std::vector<Profile>& TMainForm::currentProfiles() {
    profiles.refreshList();
    return profiles.book().profiles();
}

void TMainForm::rememberJoined(std::string_view profile, const Bssid& bssid) {
    profiles.rememberJoined(profile, bssid);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TMainForm::FormCreate() {
    struct Started {
        bool& starting;
        ~Started() { starting = false; }
    } started{startingUp_};
    const SavedWindow saved = loadSavedWindow();
    if (saved.hasPlace) {
        MainForm.setPlace(saved.place);
    }
    loadStatusImages();
    catalog.load("messages.txt");
    ApplyCatalog();
    status.showToneAvailability();
    loadNotificationSwitches();
    apBrowser.loadFilters();
    // The user's GPS receiver, from the first tick on; a start that only runs a command has
    // no readings to tag.
    if (!commandOnly) {
        gps.choose(storedGpsChoice(userStore_), system.now().monotonicMs);
    }
    // The administrator's profiles go in before the adapter is used, so that a ticked one can
    // connect at once.
    // A start that only writes a file (/status, /export) imports nothing and opens no other
    // page: its command runs with no box and starts no scan.
    if (!commandOnly) {
        profiles.importDeployedProfiles(deployedProfiles);
    }
    StartupAdapterSequence();
    // The page the user left the window on, once the start-up has shown the Status page.
    if (!commandOnly && saved.page > 0 && saved.page < static_cast<int>(kPageCount)) {
        MainPageControl.setActivePage(
            *MainPageControl.pages()[static_cast<std::size_t>(saved.page)]);
    }
}

// ---------------------------------------------------------------------------------------------
// Small handlers of the window

void TMainForm::FormDestroy() {
    GetTimer.setEnabled(false);
    // A start that only ran a command never showed the window: the user's place and page stay.
    if (!commandOnly) {
        saveWindow();
    }
    gps.stop();
    // No scan of ours outlives the program.
    survey.adapterClosing();
    session.adapter().Close();
}

void TMainForm::Exit2Click() {
    GetTimer.setEnabled(false);
    MainForm.close();
}

// Choosing another adapter reopens nothing: the open adapter stays the one at list position 0,
// and the selection only names the driver key that the settings pages address.
void TMainForm::AdapterComboBoxChange() {
    MainPageControl.setActivePage(StatusTabSheet);
}

}  // namespace wlan
