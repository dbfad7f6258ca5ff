// The main window: the shell's controls built from the control table, the pages, the event
// wiring, and the handlers of start-up, the tray and the poll tick.
#include "shell/MainForm.h"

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
#define WLAN_SHELL_CONTROL_INIT(name, Type, page, bounds, ...) \
    name(makeComponent<ui::Type>(ids::name, nullptr, layout::name __VA_OPT__(, ) __VA_ARGS__)),
      WLAN_SHELL_CONTROLS(WLAN_SHELL_CONTROL_INIT) session(adapterObject, AdapterComboBox),
      status(&StatusTabSheet, session, *this, configuration),
      counter(&CounterTabSheet, session),
      apBrowser(&ApBrowserTabSheet, session, *this, configuration, encryption, reports),
      configuration(&ConfigurationTabSheet, session, *this, messages, reports),
      encryption(&EncryptionTabSheet, session, *this, messages, reports),
      profiles(&ProfilesTabSheet, session, *this, messages, reports, configuration, encryption,
               profileServices != nullptr
                   ? *profileServices
                   : ProfileServices{noUserStore_, noSealer_, noDialogs_, noFiles_}),
      about(&AboutTabSheet, session),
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
    status.listControls(table);
    counter.listControls(table);
    apBrowser.listControls(table);
    configuration.listControls(table);
    encryption.listControls(table);
    profiles.listControls(table);
    about.listControls(table);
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

void TMainForm::ApplyCatalog() {
    std::string value;
    for (const CatalogueText& row : kCatalogueTexts) {
        // The About picture loads between the rejected-key text and the About page's texts.
        if (row.part == TextPart::Caption && row.target == ids::AboutTabSheet) {
            if (platform::UniqueIcon icon =
                    loadOptionalIcon(system, "company.ico", kLargeIconSize)) {
                about.CompanyImage.setPicture(std::move(icon));
            }
        }
        applyCatalogueText(row, catalog.lookup(row.key, value) ? &value : nullptr);
    }
    // The title may have changed; the tray tip starts with it.
    updateTrayHint();
}

ui::Component* TMainForm::componentWithId(int id) {
    if (id == kWindowTarget) {
        return &MainForm;
    }
    for (ui::Component* component : components_) {
        // The non-visual components have small numbers of their own; controls start above.
        if (component->id() == id && id > ids::kFirstControlId) {
            return component;
        }
    }
    return nullptr;
}

// `value` is the catalogue's text, or null when the catalogue lacks the key.
void TMainForm::applyCatalogueText(const CatalogueText& text, const std::string* value) {
    if (text.part == TextPart::Message) {
        // The Status texts and the tray tip's text always take a value: the catalogue's, or
        // their built-in wording. The rejected-key text has none: only a hit writes it.
        auto always = [&](std::string& target, const char* builtIn) {
            target = value != nullptr ? *value : builtIn;
        };
        switch (static_cast<CatalogueMessage>(text.target)) {
            case CatalogueMessage::ConnectWith:
                return always(status.ConnectWithMessage, "Connected with");
            case CatalogueMessage::DisconnectWith:
                return always(status.DisconnectWithMessage, "No connection");
            case CatalogueMessage::ErrorKey:
                if (value != nullptr) {
                    encryption.ErrorKeyMessage = *value;
                }
                return;
            case CatalogueMessage::NoAdapter:
                return always(NoAdapterMessage, kBuiltInNoAdapterMessage);
            case CatalogueMessage::AdHocHistory:
                return always(status.AdHocHistoryMessage, StatusPage::kBuiltInAdHocHistoryMessage);
            case CatalogueMessage::SettingsRefused:
                return always(reports.SettingsRefusedMessage, ApplyReport::kBuiltInSettingsRefused);
            case CatalogueMessage::JoinRefused:
                return always(reports.JoinRefusedMessage, ApplyReport::kBuiltInJoinRefused);
            case CatalogueMessage::SavedForNextStart:
                return always(reports.SavedForNextStartMessage,
                              ApplyReport::kBuiltInSavedForNextStart);
            case CatalogueMessage::NotSaved:
                return always(reports.NotSavedMessage, ApplyReport::kBuiltInNotSaved);
            case CatalogueMessage::JoinGone:
                return always(reports.JoinGoneMessage, ApplyReport::kBuiltInJoinGone);
            case CatalogueMessage::Profile:
                if (text.index >= 0 && text.index < static_cast<int>(ProfileText::Count)) {
                    // These go into the list's cells and prompts: without the line feed.
                    std::string& target = profiles.Texts[static_cast<std::size_t>(text.index)];
                    always(target, kBuiltInProfileTexts[static_cast<std::size_t>(text.index)]);
                    while (!target.empty() && target.back() == '\n') {
                        target.pop_back();
                    }
                }
                return;
        }
        return;
    }
    ui::Component* target = componentWithId(text.target);
    if (value == nullptr || target == nullptr) {
        return;
    }
    switch (text.part) {
        case TextPart::Caption:
            if (target == &MainForm) {
                MainForm.setCaption(*value);
            } else if (target->kind() == ui::Kind::MenuItem) {
                static_cast<ui::MenuItem*>(target)->setCaption(*value);
            } else if (auto* captioned = dynamic_cast<ui::CaptionControl*>(target)) {
                captioned->setCaption(*value);
            }
            return;
        case TextPart::Item:
            if (auto* list = dynamic_cast<ui::ComboBox*>(target)) {
                list->setItemText(text.index, *value);
            } else if (auto* plot = dynamic_cast<ui::HistoryPlot*>(target)) {
                plot->setLegend(text.index, *value);
            }
            return;
        case TextPart::Heading:
            if (auto* grid = dynamic_cast<ui::Grid*>(target)) {
                grid->setCell(text.index, 0, *value);
            }
            return;
        case TextPart::Message:
            return;
    }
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
        status.StatusTabSheetShow();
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
    status.adapterInUse(session.CurrentAdapterIndex);
    // A driver key value of a type the store cannot read ends that page's load; the adapter is
    // ready all the same, so the other page, About and the Restore item still get their turn.
    std::exception_ptr firstError;
    auto step = [&](auto action) {
        try {
            action();
        } catch (...) {
            if (!firstError) {
                firstError = std::current_exception();
            }
        }
    };
    step([this] { configuration.LoadConfigurationTab(); });
    step([this] { encryption.LoadEncryptionTab(); });
    step([this] { about.AboutTabSheetShow(); });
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
    GetTimer.setEnabled(false);
    std::exception_ptr loadError;
    try {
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

        if (session.AdapterReady) {
            // Always, also while hidden: the Status refresh keeps the tray picture current.
            status.StatusTabSheetShow();
            if (MainPageControl.activePage() == &CounterTabSheet) {
                counter.CounterTabSheetShow();
            }
            if (MainPageControl.activePage() == &ApBrowserTabSheet && apBrowser.scanActive()) {
                apBrowser.ScanTick();
            }
        }
        // One point per tick, a gap while no adapter answers.
        status.SignalHistoryTick();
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
