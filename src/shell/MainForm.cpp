// The main window: the shell's controls built from the control table, the pages, the event
// wiring, and the handlers of start-up, the tray and the poll tick.
#include "shell/MainForm.h"

#include <algorithm>
#include <utility>

#include "platform/AppError.h"

namespace wlan {
namespace {

constexpr std::uint32_t kPollInterval = 1000;

using namespace layout;

}  // namespace

TMainForm::TMainForm(ui::Application& app, platform::System& sys, CAdapter& adapterObject,
                     const ProfileServices* profileServices)
    : application(app),
      system(sys),
      messages(sys),
      MainForm(0, kProgramTitle, kWidth, kHeight),
#define WLAN_SHELL_CONTROL_INIT(name, Type, page, bounds, texts, ...) \
    name(makeComponent<ui::Type>(ids::name, nullptr, layout::name __VA_OPT__(, ) __VA_ARGS__)),
      WLAN_SHELL_CONTROLS(WLAN_SHELL_CONTROL_INIT)
          WLAN_SHELL_LATER_CONTROLS(WLAN_SHELL_CONTROL_INIT)
              session(adapterObject, AdapterComboBox),
      status(&StatusTabSheet, session, *this, texts, configuration),
      counter(&CounterTabSheet, session),
      apBrowser(
          &ApBrowserTabSheet, session, *this, configuration, encryption, reports, messages, texts,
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
      WLAN_TRAY_MENU_CONTROLS(WLAN_SHELL_CONTROL_INIT)
#undef WLAN_SHELL_CONTROL_INIT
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
    TrayIcon1.onMenuOpening = [this] { TrayIcon1MenuOpening(); };
    TrayIcon1.onChoose = [this](int index) { TrayIcon1Choose(index); };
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
    TrayIcon1.setIconIndex(trayPicture);
    updateTrayHint();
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
    }
    if (loadError) {
        std::rethrow_exception(loadError);
    }
    system.processMessages();
}

}  // namespace wlan
