#pragma once
// The main window as the program's shell: it owns the core (the adapter session, the survey
// session, the settings service, the link status, the automatic connection, the balloons' plan)
// and one object per page, and wires them: the window, the adapter selector, the page control
// with the nine pages (each a Page), the tray icon with its menu. Its jobs are in files of their
// own: MainForm.cpp the wiring and the page host, PollTick.cpp the start-up sequence and the
// tick's schedule, WindowMemory.cpp the window's place and page, Appearance.cpp the pictures and
// the catalogue's texts, Notices.cpp the balloons, TrayMenu.cpp and TrayHint.cpp the tray,
// Commands.cpp the command line's commands, Diagnostics.cpp the read-only diagnostics queries.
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
#include "core/AutoConnect.h"
#include "core/Balloons.h"
#include "core/GpsReceiver.h"
#include "core/SignalSounder.h"
#include "pages/AboutPage.h"
#include "pages/AlignPage.h"
#include "pages/ApBrowserPage.h"
#include "pages/ApplyReport.h"
#include "pages/ChannelsPage.h"
#include "pages/ConfigurationPage.h"
#include "pages/CounterPage.h"
#include "pages/EncryptionPage.h"
#include "pages/ProfilesPage.h"
#include "pages/StatusPage.h"
#include "platform/GrowingFile.h"
#include "platform/Sound.h"
#include "platform/System.h"
#include "records/FixedText.h"
#include "ui/Controls.h"

namespace wlan {

// What the survey tools use of the system: the clocks, the sound card, the file a recording
// grows in and the GPS receiver's port.
struct MonitoringServices {
    platform::TonePlayer& tones;
    platform::GrowingFile& recordFile;
    platform::GrowingFile& sessionFile;
    // The serial port a GPS receiver may be on; none: the program reads no receiver.
    platform::SerialPort* gpsPort = nullptr;
};

class TMainForm final : private PageHost, private SettingsListener, private ProfileSource {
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
    // A click on a balloon: the question's opens the Profiles page, where it is answered.
    void TrayIcon1BalloonClick();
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
    // This start only runs a command that writes a file (/status, /export) and ends: set before
    // FormCreate.
    bool commandOnly = false;
    // FormCreate has not ended yet (its discovery lets messages in, a later start's command too).
    bool startingUp() const { return startingUp_; }

    // Poll ticks run since start, for diagnostics (a long run's progress); wraps.
    std::uint32_t pollTicks() const { return pollTicks_; }
    // The answers to the diagnostics queries (ids::QueryStateItem, ids::QueryTextItem) that the
    // shell, the core and the pages hold (Diagnostics.cpp): -1 or empty for an item not theirs.
    std::int32_t diagnostic(int item) const;
    std::string_view diagnosticText(int item) const;

    // The main window and the controls that stand on it, the pages' tab sheets among them.
    ui::Form MainForm;
    WLAN_SHELL_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_SHELL_LATER_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_ALIGN_SHELL_CONTROLS(WLAN_CONTROL_MEMBER)

    // The core: what the shell, the core and the pages share about the adapter; the scan and
    // its list; the one path of every change of the adapter; the link as last read.
    AdapterSession session;
    SurveySession survey;
    // The GPS receiver, read on each tick before the pages, whose position tags the readings.
    GpsReceiver gps;
    SettingsService settings;
    LinkStatus link;
    SignalHistory signalHistory;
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
    AlignPage align;
    // The same in tab order, for what the shell does with every page.
    static constexpr std::size_t kPageCount = 9;
    const std::array<Page*, kPageCount> pages;

    // Connects by a ticked profile on its own while the link is down.
    AutoConnect autoConnect;
    // The program has just connected by a profile on its own: the user is told (for now in the
    // tray tip, until the link goes or the user applies settings). The notice's one hook.
    void showAutoConnectNotice(std::string_view profileName);
    // The automatic connection asks before a profile joins an access point new for it: the
    // Profiles page holds the question, and a balloon says so (the rule every balloon passes).
    void askJoinQuestion(const JoinQuestion& question);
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
    platform::NoGrowingFile noSessionFile_;
    platform::NoSerialPort noSerialPort_;
    platform::UserStore& userStore_;

    // PageHost: what the pages ask of the window.
    void showStatusPage() override;
    void showJoinedNetwork(bool needsKey) override;
    void proposeAdHocChannel(int channel) override;
    void alignOn(const std::array<std::uint8_t, 6>& bssid) override;
    void setPolling(bool enabled) override;
    bool polling() const override;
    void showConnection(int trayPicture) override;
    // SettingsListener: the rest of the program follows each change.
    void changeBegins(const ChangeRecord& record) override;
    void networkJoined(std::string_view ssid) override;
    void profileApplied(const Profile& profile, ApplyOutcome outcome) override;
    // ProfileSource: the profiles as stored now, the Profiles page's list shown again.
    const std::vector<Profile>& currentProfiles() override;
    void rememberJoined(std::string_view profile, const Bssid& bssid) override;

    // The notification switches: read from the user's settings when the program starts, and
    // offered in the tray menu.
    void loadNotificationSwitches();
    void offerNotificationSwitches();
    // The poll tick's reading of the link, for the balloons.
    void BalloonTick();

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

    // The window's place and page as the user left them last time (the per-user values
    // Window\Left, Top and Page), and kept as the window goes.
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
    std::uint32_t pollTicks_ = 0;
    // A poll tick is running (it may be letting messages through).
    bool tickRunning_ = false;
    // "Connected to <profile> by its profile", or empty; kept whole for the tray tip, which
    // the tick rebuilds without allocating (core/Balloons.h: autoConnectNoticeText). The name goes
    // in as balloons show outside text; a valid name holds no control byte, so it keeps its length.
    FixedText<MessageCatalog::kMaxTextLength * 2 + kMaxProfileNameLength + 4> autoConnectNotice_;
    bool autoNoticeConnected_ = false;
    // The balloon shown last is the join question's: a click on it goes to the question.
    bool questionBalloon_ = false;
    bool startingUp_ = true;
};

}  // namespace wlan
