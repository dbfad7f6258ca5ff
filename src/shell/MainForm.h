#pragma once
// The main window as the program's shell: the window, the adapter selector, the page control
// with the eight pages (one object each, each a Page), the tray icon with its menu, the start-up
// sequence, the poll tick and the steps when an adapter becomes ready, which call the pages.
#include <array>
#include <cstdint>
#include <exception>
#include <vector>

#include "adapter/Adapter.h"
#include "app/AdapterSession.h"
#include "app/CommandLine.h"
#include "app/ControlFactory.h"
#include "app/MessageCatalog.h"
#include "app/MessageRoute.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "platform/GrowingFile.h"
#include "platform/Sound.h"
#include "platform/System.h"
#include "settings/ApplyReport.h"
#include "settings/ConfigurationPage.h"
#include "settings/EncryptionPage.h"
#include "settings/ProfilesPage.h"
#include "shell/AutoConnect.h"
#include "shell/Balloons.h"
#include "ui/Controls.h"
#include "views/AboutPage.h"
#include "views/ApBrowserPage.h"
#include "views/ChannelsPage.h"
#include "views/CounterPage.h"
#include "views/FixedText.h"
#include "views/SignalSounder.h"
#include "views/StatusPage.h"

namespace wlan {

// What the survey tools use of the system: the clocks, the sound card and the file a recording
// grows in.
struct MonitoringServices {
    platform::TonePlayer& tones;
    platform::GrowingFile& recordFile;
};

class TMainForm final : private PageHost {
  public:
    // Without `profileServices` the program keeps no profiles (nothing is listed or saved), and
    // no notification switches; without `monitoring` it plays no tone and records nothing.
    TMainForm(ui::Application& application, platform::System& system, CAdapter& adapter,
              const ProfileServices* profileServices = nullptr,
              const MonitoringServices* monitoring = nullptr);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Every component, for the binding: the form, the page control and its pages, the other
    // controls in creation order (a control's page comes before it), then the non-visual ones.
    const std::vector<ui::Component*>& components() const { return components_; }

    // --- handlers of the application shell
    void FormCreate();
    // Fills the texts from the message catalogue and puts the controls' texts into the
    // controls: the window's title first, then every control's in the control table's order.
    void ApplyCatalog();
    void FormDestroy();
    void Exit2Click();
    void Restore1Click();
    void TrayIcon1Minimize();
    void TrayIcon1MenuOpening();
    void TrayIcon1Choose(int index);
    // A switch of the tray menu's Notifications submenu: that kind of balloon on or off, kept
    // for the user.
    void TrayIcon1Toggle(int index);
    // A balloon above the tray icon under the program's title: for anyone with news for the
    // user (the poll tick's link balloons go through it too).
    void ShowBalloon(std::string_view text);
    void AdapterComboBoxChange();

    // --- adapter state and poll timer
    void DetectAdapters();
    void StartupAdapterSequence();
    void GetTimerTimer();

    // --- the command line's commands (Commands.cpp), from this start's line or a later start's
    // Carries the command out without asking or showing anything (but where a failed write
    // left a file under another name: a box says where): kCommandDone, or kCommandRefused (no
    // such profile, no adapter, a file that cannot be read or written...).
    int RunCommand(const Command& command);

    ui::Application& application;
    platform::System& system;
    MessageRoute messages;
    MessageCatalog catalog;
    // The replaceable texts that are no control's, filled from the catalogue at start-up.
    Texts texts;
    // The report of settings the driver key or the adapter refused, for every page that applies.
    ApplyReport reports{messages, texts};

    // The profiles installed with the program (default.wlp in its folder), imported at a start
    // until they are in (ProfilesPage::importDeployedProfiles); empty: none looked for.
    std::string deployedProfiles;

    // Poll ticks run since start, for diagnostics (a long run's progress); wraps.
    std::uint32_t PollTicks = 0;

    // The main window and the controls that stand on it, the pages' tab sheets among them.
    ui::Form MainForm;
    WLAN_SHELL_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_SHELL_LATER_CONTROLS(WLAN_CONTROL_MEMBER)

    // What the shell and the pages share about the adapter.
    AdapterSession session;
    // The tone of the signal, which the Status and AP Browser pages ask for.
    SignalSounder sounder;
    // Which balloons the link's readings call for, and the user's switches for each kind.
    BalloonPlanner balloons;

    // The pages, each with its controls, handlers and state.
    StatusPage status;
    CounterPage counter;
    ApBrowserPage apBrowser;
    ChannelsPage channels;
    ConfigurationPage configuration;
    EncryptionPage encryption;
    ProfilesPage profiles;
    AboutPage about;
    // The same in tab order, for what the shell does with every page.
    static constexpr std::size_t kPageCount = 8;
    const std::array<Page*, kPageCount> pages;

    // Connects by a ticked profile on its own while the link is down.
    AutoConnect autoConnect;
    // The program has just connected by a profile on its own: the user is told (for now in the
    // tray tip, until the link goes or the user applies settings). The notice's one hook.
    void showAutoConnectNotice(std::string_view profileName);
    std::string_view autoConnectNotice() const { return autoConnectNotice_; }

    // The tray menu.
    WLAN_TRAY_MENU_CONTROLS(WLAN_CONTROL_MEMBER)

    // Non-visual components.
    ui::Timer GetTimer;
    ui::ImageList CardStatusImageList;
    ui::TrayIcon TrayIcon1;

    // The window's outer size.
    static constexpr int kWidth = 458;
    static constexpr int kHeight = 393;

  private:
    // Stand-ins while no profile services are given (the page keeps references only).
    platform::NoUserStore noUserStore_;
    platform::NoSecretSealer noSealer_;
    platform::NoDialogs noDialogs_;
    platform::NoUserFiles noFiles_;
    platform::NoTonePlayer noTones_;
    platform::NoGrowingFile noRecordFile_;
    platform::UserStore& userStore_;

    // PageHost: what the pages ask of the window.
    void showStatusPage() override;
    void showEncryptionPage() override;
    void showConfigurationPage() override;
    void setPolling(bool enabled) override;
    bool polling() const override;
    void showConnection(int trayPicture) override;
    void showBalloon(std::string_view text) override { ShowBalloon(text); }

    // The notification switches: read from the user's settings when the program starts, and
    // offered in the tray menu.
    void loadNotificationSwitches();
    void offerNotificationSwitches();
    // The poll tick's reading of the link, for the balloons.
    void BalloonTick();
    void userApplied() override;

    // The adapter at list position 0 has just opened, at start-up or in a tick: it becomes
    // ready and the settings pages and About are filled. Returns the first error these raised
    // instead of ending there, so the caller finishes its own steps and reports it then.
    std::exception_ptr AdapterBecameReady();
    // Opens the adapter at list position 0; the adapter layer's complaint, if any, is shown.
    bool openFirstAdapter();
    void loadStatusImages();
    void minimizeToTrayUnusable();
    ui::Component* componentWithId(int id);
    // The tray tip follows the tray picture: called wherever the picture is chosen.
    void updateTrayHint();
    void wireEvents();
    void listComponents();

    // The window's place and page as the user left them last time (the per-user key Window),
    // and kept as the window goes.
    struct SavedWindow {
        bool hasPlace = false;
        ui::Form::Place place;
        int page = 0;
    };
    SavedWindow loadSavedWindow();
    void saveWindow();
    int pageBeforeTray_ = 0;

    // The Status page's fields into a file, replaced whole; false when they cannot be read.
    bool writeStatusFile(const std::string& path);

    const ProfileServices* profileServices_ = nullptr;
    std::vector<ui::Component*> components_;
    // A poll tick is running (it may be letting messages through).
    bool tickRunning_ = false;
    // "Connected to <profile> by its profile", or empty; kept whole for the tray tip, which
    // the tick rebuilds without allocating. The name goes in as balloons show outside text; a
    // valid name holds no control byte, so it keeps its length.
    FixedText<MessageCatalog::kMaxTextLength * 2 + kMaxProfileNameLength + 4> autoConnectNotice_;
    bool autoNoticeConnected_ = false;
};

}  // namespace wlan
