// The main window: the shell's controls built from the control table, the pages, the event
// wiring, and the handlers of start-up, the tray and the poll tick.
#include "shell/MainForm.h"

#include <algorithm>
#include <utility>

#include "platform/AppError.h"
#include "platform/Win32Codes.h"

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
              session(adapterObject, AdapterComboBox),
      sounder(monitoring != nullptr ? monitoring->tones : noTones_),
      status(&StatusTabSheet, session, *this, texts, configuration,
             StatusTools{sys, profileServices != nullptr ? profileServices->dialogs : noDialogs_,
                         monitoring != nullptr ? monitoring->recordFile : noRecordFile_, sounder,
                         messages}),
      counter(&CounterTabSheet, session),
      apBrowser(
          &ApBrowserTabSheet, session, *this, configuration, encryption, reports, messages, sounder,
          texts,
          SurveyServices{sys, profileServices != nullptr ? profileServices->dialogs : noDialogs_,
                         profileServices != nullptr ? profileServices->files : noFiles_}),
      channels(&ChannelsTabSheet, session, *this, apBrowser, configuration, texts),
      configuration(&ConfigurationTabSheet, session, *this, messages, reports),
      encryption(&EncryptionTabSheet, session, *this, messages, reports, texts),
      profiles(&ProfilesTabSheet, session, *this, messages, reports, texts, configuration,
               encryption,
               profileServices != nullptr
                   ? *profileServices
                   : ProfileServices{noUserStore_, noSealer_, noDialogs_, noFiles_}),
      about(&AboutTabSheet, session),
      pages{&status,        &counter,    &apBrowser, &channels,
            &configuration, &encryption, &profiles,  &about},
      autoConnect(session, sys, configuration, status, apBrowser, profiles),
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
    session.adapter.report = [this](std::string_view message) {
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
    components_.insert(components_.end(), {&GetTimer, &CardStatusImageList, &TrayIcon1});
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

void TMainForm::showEncryptionPage() {
    MainPageControl.setActivePage(EncryptionTabSheet);
}

void TMainForm::showConfigurationPage() {
    MainPageControl.setActivePage(ConfigurationTabSheet);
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

void TMainForm::userApplied() {
    autoConnectNotice_.clear();
    autoConnect.userApplied();
}

void TMainForm::showAutoConnectNotice(std::string_view profileName) {
    autoConnectNotice_.clear();
    autoNoticeConnected_ = false;
    autoConnectNotice_.append(texts[TextId::ConnectedTo])
        .append(' ')
        .appendInert(profileName)
        .append(' ')
        .append(texts[TextId::AutoConnectedBy]);
    updateTrayHint();
    // A balloon too, unless the user switched off the balloons of a new connection.
    if (balloons.enabled(BalloonKind::Connected)) {
        ShowBalloon(autoConnectNotice_);
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TMainForm::FormCreate() {
    const SavedWindow saved = loadSavedWindow();
    if (saved.hasPlace) {
        MainForm.setPlace(saved.place);
    }
    loadStatusImages();
    catalog.load("messages.txt");
    ApplyCatalog();
    status.showToneAvailability();
    loadNotificationSwitches();
    // The administrator's profiles go in before the adapter is used, so that a ticked one can
    // connect at once.
    profiles.importDeployedProfiles(deployedProfiles);
    StartupAdapterSequence();
    // The page the user left the window on, once the start-up has shown the Status page.
    if (saved.page > 0 && saved.page < static_cast<int>(kPageCount)) {
        MainPageControl.setActivePage(
            *MainPageControl.pages()[static_cast<std::size_t>(saved.page)]);
    }
}

// ---------------------------------------------------------------------------------------------
// The window's place and page, kept per user

namespace {
constexpr const char* kWindowKey = "Window";
constexpr const char* kLeftValue = "Left";
constexpr const char* kTopValue = "Top";
constexpr const char* kPageValue = "Page";

// A REG_DWORD as the registry keeps it: four bytes, little-endian (a coordinate left of or
// above the main monitor is negative, in two's complement).
platform::UserValue dwordValue(const char* name, std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    return {name,
            platform::RegValueType::Dword,
            {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
             static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)}};
}

bool readDword(const std::vector<platform::UserValue>& values, const char* name,
               std::int32_t& number) {
    const platform::UserValue* value = findUserValue(values, name);
    if (value == nullptr || value->type != platform::RegValueType::Dword ||
        value->bytes.size() != 4) {
        return false;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(value->bytes[i]) << (8 * i);
    }
    number = static_cast<std::int32_t>(bits);
    return true;
}
}  // namespace

TMainForm::SavedWindow TMainForm::loadSavedWindow() {
    SavedWindow saved;
    if (profileServices_ == nullptr) {
        return saved;
    }
    std::vector<platform::UserValue> values;
    if (profileServices_->store.values(kWindowKey, values) != platform::win32code::kSuccess) {
        return saved;
    }
    std::int32_t left = 0;
    std::int32_t top = 0;
    if (readDword(values, kLeftValue, left) && readDword(values, kTopValue, top)) {
        saved.place = {left, top};
        saved.hasPlace = true;
    }
    std::int32_t page = 0;
    if (readDword(values, kPageValue, page)) {
        saved.page = page;
    }
    return saved;
}

void TMainForm::saveWindow() {
    if (profileServices_ == nullptr) {
        return;
    }
    // In the tray the Status page is the active one by rule; the user's page is the one before.
    const int page = TrayIcon1.minimized() ? pageBeforeTray_ : MainPageControl.activePageIndex();
    std::vector<platform::UserValue> values = {dwordValue(kPageValue, page)};
    if (MainForm.hasPlace()) {
        values.push_back(dwordValue(kLeftValue, MainForm.place().left));
        values.push_back(dwordValue(kTopValue, MainForm.place().top));
    }
    platform::UserStore& store = profileServices_->store;
    for (const platform::UserValue& value : values) {
        if (store.update(kWindowKey, value, platform::UserStore::KeyMissing::Make) !=
            platform::win32code::kSuccess) {
            return;
        }
    }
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

namespace {
// Text `part` of a control: a caption's only one; a list's items, a grid's column headings, a
// plot's legends in order.
void setControlText(ui::Component& control, std::size_t part, std::string_view text) {
    const int index = static_cast<int>(part);
    if (auto* list = dynamic_cast<ui::ComboBox*>(&control)) {
        list->setItemText(index, text);
    } else if (auto* grid = dynamic_cast<ui::Grid*>(&control)) {
        grid->setCell(index, 0, text);
    } else if (auto* plot = dynamic_cast<ui::HistoryPlot*>(&control)) {
        plot->setLegend(index, text);
    } else if (auto* item = dynamic_cast<ui::MenuItem*>(&control)) {
        item->setCaption(text);
    } else if (auto* captioned = dynamic_cast<ui::CaptionControl*>(&control)) {
        captioned->setCaption(text);
    }
}
}  // namespace

void TMainForm::ApplyCatalog() {
    texts.load(catalog);
    MainForm.setCaption(texts[TextId::ProgramTitle]);
    // The About picture loads after the title and before the controls' texts.
    if (platform::UniqueIcon icon = loadOptionalIcon(system, "company.ico", kLargeIconSize)) {
        about.CompanyImage.setPicture(std::move(icon));
    }
    for (const ids::ControlTexts& control : ids::kControlTexts) {
        for (std::size_t part = 0; part < control.keys.count; ++part) {
            if (const auto text = catalog.find(control.keys.keys[part])) {
                setControlText(*componentWithId(control.id), part, *text);
            }
        }
    }
    // The title may have changed; the tray tip starts with it.
    updateTrayHint();
}

ui::Component* TMainForm::componentWithId(int id) {
    for (ui::Component* component : components_) {
        // The non-visual components have small numbers of their own; controls start above.
        if (component->id() == id && id > ids::kFirstControlId) {
            return component;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Small handlers of the window and the tray

void TMainForm::FormDestroy() {
    GetTimer.setEnabled(false);
    saveWindow();
    session.adapter.Close();
}

void TMainForm::Exit2Click() {
    GetTimer.setEnabled(false);
    MainForm.close();
}

void TMainForm::Restore1Click() {
    TrayIcon1.restore();
}

// The tray menu lists the user's profiles as they are stored now, the last applied checked.
void TMainForm::TrayIcon1MenuOpening() {
    profiles.refreshList();
    std::vector<std::string> names;
    int checked = -1;
    for (const Profile& profile : profiles.book().profiles()) {
        if (profiles.book().sameName(profile.name, profiles.lastApplied())) {
            checked = static_cast<int>(names.size());
        }
        names.push_back(profile.name);
    }
    TrayIcon1.setChoices(ProfilesTabSheet.caption(), std::move(names), checked);
}

// A profile chosen in the tray menu is applied as Apply applies it; the window stays where it
// is. By name, from the store as it is now: one removed since the menu opened applies nothing.
void TMainForm::TrayIcon1Choose(int index) {
    const std::string name = TrayIcon1.choices()[static_cast<std::size_t>(index)];
    profiles.refreshList();
    if (const Profile* profile = profiles.book().find(name)) {
        const Profile chosen = *profile;
        profiles.applyProfile(chosen);
    }
}

void TMainForm::TrayIcon1Minimize() {
    pageBeforeTray_ = MainPageControl.activePageIndex();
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
    session.adapter.PrepareDiscovery();
    session.adapter.FindAdapters();
    session.AdapterCount = session.adapter.listCount;
}

bool TMainForm::openFirstAdapter() {
    AdapterComboBox.setItemIndex(0);
    session.CurrentAdapterIndex = session.adapter.ordinal[0];
    return session.adapter.Open(session.CurrentAdapterIndex);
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
    if (session.AdapterCount == 0) {
        application.terminate();
    }

    ui::Font font;
    system.iconTitleFont(font.faceName, font.height);
    font.height = fontHeightForPoints(kRunTimeFontPoints, system.screenDpi());
    MainForm.setFont(std::move(font));

    for (int position = 0; position < session.AdapterCount; ++position) {
        AdapterComboBox.addItem(session.adapter.description[position]);
    }

    session.AdapterReady = false;
    std::exception_ptr loadError;
    if (session.AdapterCount > 0 && openFirstAdapter()) {
        loadError = AdapterBecameReady();
    }

    MainPageControl.setActivePage(StatusTabSheet);
    if (session.AdapterReady) {
        status.shown();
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
    session.AdapterReady = true;
    // What this adapter shows first is where it stands, not news for a balloon.
    balloons.restart();
    // A driver key value of a type the store cannot read ends that page's load; the adapter is
    // ready all the same, so the pages after it and the Restore item still get their turn.
    std::exception_ptr firstError;
    for (Page* page : pages) {
        try {
            page->load();
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    }
    Restore1.setEnabled(true);
    return firstError;
}

// No usable adapter: the window hides in the tray with the "no adapter" picture.
void TMainForm::minimizeToTrayUnusable() {
    Restore1.setEnabled(false);
    TrayIcon1.setIconIndex(tray_picture::kNoAdapter);
    updateTrayHint();
    TrayIcon1.minimize();
    AdapterComboBox.clear();
    session.AdapterReady = false;
}

void TMainForm::GetTimerTimer() {
    // The tick lets waiting messages run (discovery's settle waits, its end); whatever runs
    // then, the timer's own message included, never starts a tick inside this one.
    if (tickRunning_) {
        return;
    }
    tickRunning_ = true;
    struct Ended {
        bool& running;
        ~Ended() { running = false; }
    } ended{tickRunning_};
    ++PollTicks;
    std::exception_ptr loadError;
    {
        // The timer is held while the tick runs and goes on however the tick ends: an error in
        // one tick is reported once, but polling must not stop for good.
        const PollingPause pause(*this);
        // Liveness: re-opening closes the handle first, so a vanished adapter fails here.
        if (session.AdapterReady && !session.adapter.Open(session.CurrentAdapterIndex)) {
            session.adapter.Close();
            session.AdapterReady = false;
            AdapterComboBox.clear();
        }

        if (!session.AdapterReady) {
            DetectAdapters();
            if (session.AdapterCount <= 0) {
                minimizeToTrayUnusable();
            } else {
                if (AdapterComboBox.count() == session.AdapterCount) {
                    for (int position = 0; position < session.AdapterCount; ++position) {
                        AdapterComboBox.setItemText(position,
                                                    session.adapter.description[position]);
                    }
                } else {
                    for (int position = 0; position < session.AdapterCount; ++position) {
                        AdapterComboBox.addItem(session.adapter.description[position]);
                    }
                }
                if (openFirstAdapter()) {
                    loadError = AdapterBecameReady();
                } else {
                    minimizeToTrayUnusable();
                }
            }
        }

        for (std::size_t index = 0; index < pages.size(); ++index) {
            pages[index]->tick(MainPageControl.activePage() == MainPageControl.pages()[index]);
        }
        if (autoConnect.tick()) {
            showAutoConnectNotice(autoConnect.appliedProfile());
        }
        // The pages have asked for their tones and read the link: one tone, and the balloons.
        sounder.endTick();
        BalloonTick();
    }
    if (loadError) {
        std::rethrow_exception(loadError);
    }
    system.processMessages();
}

// ---------------------------------------------------------------------------------------------
// Balloons

namespace {

// The user's switches, one DWORD value each (1 on, 0 off) under Settings, in BalloonKind order.
constexpr const char* kSettingsKey = "Settings";
constexpr std::array<const char*, kBalloonKindCount> kNotifyValueNames = {
    "NotifyConnected", "NotifyDisconnected", "NotifyRoamed", "NotifyWeakSignal"};
constexpr std::array<TextId, kBalloonKindCount> kNotifyItems = {
    TextId::NotifyConnected, TextId::NotifyDisconnected, TextId::NotifyRoamed, TextId::NotifyWeak};

// A title keeps no line feed of its catalogue line.
std::string_view withoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

void TMainForm::loadNotificationSwitches() {
    std::vector<platform::UserValue> values;
    if (userStore_.values(kSettingsKey, values) == 0) {
        for (const platform::UserValue& value : values) {
            for (std::size_t kind = 0; kind < kBalloonKindCount; ++kind) {
                // A value of another type or size is no choice: the kind stays on.
                if (userStore_.sameName(value.name, kNotifyValueNames[kind]) &&
                    value.type == platform::RegValueType::Dword && value.bytes.size() == 4) {
                    const bool off = value.bytes[0] == 0 && value.bytes[1] == 0 &&
                                     value.bytes[2] == 0 && value.bytes[3] == 0;
                    balloons.setEnabled(static_cast<BalloonKind>(kind), !off);
                }
            }
        }
    }
    offerNotificationSwitches();
}

void TMainForm::offerNotificationSwitches() {
    std::vector<ui::TrayIcon::Toggle> toggles;
    for (std::size_t kind = 0; kind < kBalloonKindCount; ++kind) {
        toggles.push_back(
            {texts[kNotifyItems[kind]], balloons.enabled(static_cast<BalloonKind>(kind))});
    }
    TrayIcon1.setToggles(texts[TextId::NotificationsMenu], std::move(toggles));
}

void TMainForm::TrayIcon1Toggle(int index) {
    const auto kind = static_cast<BalloonKind>(index);
    const bool on = !balloons.enabled(kind);
    // Little-endian, as the registry keeps a DWORD.
    platform::UserValue value{kNotifyValueNames[static_cast<std::size_t>(index)],
                              platform::RegValueType::Dword,
                              {static_cast<std::uint8_t>(on ? 1 : 0), 0, 0, 0}};
    if (userStore_.update(kSettingsKey, value, platform::UserStore::KeyMissing::Make) != 0) {
        // Not kept: the switch stays as it was, and the user hears why.
        messages.show(texts[TextId::NotifyNotSaved], platform::MessageIcon::Error);
        return;
    }
    balloons.setEnabled(kind, on);
    TrayIcon1.setToggle(static_cast<std::size_t>(index), on);
}

void TMainForm::ShowBalloon(std::string_view text) {
    TrayIcon1.showBalloon(withoutLineEnd(texts[TextId::ProgramTitle]), text);
}

void TMainForm::BalloonTick() {
    StatusReading reading;
    if (!session.AdapterReady || !status.lastReading(reading)) {
        return;  // nothing read: nothing changed
    }
    LinkReading link;
    link.connected = reading.connected;
    link.bssid = reading.bssidBytes;
    link.ssid.append(reading.ssid);
    // In ad hoc mode the signal is not measured: it is never weak.
    link.signal = status.signalPercent() >= 0 ? status.signalPercent() : 100;
    Balloon balloon;
    if (!balloons.onReading(link, system.now().monotonicMs, balloon)) {
        return;
    }
    // The catalogue's text, then the SSID with its control bytes as \xHH (four characters each
    // at most) and the BSSID or the signal.
    FixedText<MessageCatalog::kMaxTextLength + 4 * decltype(balloon.ssid)::capacity() + 24> text;
    switch (balloon.kind) {
        case BalloonKind::Connected:
        case BalloonKind::Roamed:
            text.append(texts[balloon.kind == BalloonKind::Connected ? TextId::ConnectedTo
                                                                     : TextId::BalloonRoamed])
                .append(' ')
                .appendInert(balloon.ssid)
                .append(" (")
                .append(balloon.bssid)
                .append(')');
            break;
        case BalloonKind::Disconnected:
            text.append(texts[TextId::BalloonDisconnected]).append(' ').appendInert(balloon.ssid);
            break;
        case BalloonKind::WeakSignal:
            text.append(texts[TextId::BalloonWeak])
                .append(' ')
                .appendDecimal(static_cast<std::uint32_t>(balloon.signal < 0 ? 0 : balloon.signal))
                .append(" % (")
                .appendInert(balloon.ssid)
                .append(')');
            break;
    }
    ShowBalloon(text);
}

}  // namespace wlan
