#pragma once
// The main window: every control of the six pages, the tray icon with its menu, the poll timer,
// and the handlers of the application shell (start-up, the tray, the adapter state and the
// poll tick). The page handlers of the settings and monitoring views are members too.
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "adapter/Adapter.h"
#include "adapter/Oids.h"
#include "app/ControlIds.h"
#include "app/MessageCatalog.h"
#include "platform/System.h"
#include "settings/ConfigRecord.h"
#include "settings/WepRecord.h"
#include "ui/Controls.h"
#include "views/SiteSurvey.h"
#include "views/VersionRecord.h"

namespace wlan {

class TMainForm {
  public:
    TMainForm(ui::Application& application, platform::System& system, CAdapter& adapter);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    // Every component, for the binding: the form, the page control and its pages, the other
    // controls in creation order (a control's page comes before it), then the non-visual ones.
    const std::vector<ui::Component*>& components() const { return components_; }

    // --- handlers of the application shell
    void FormCreate();
    // Puts the message catalogue's texts into their targets, in the catalogue's key order.
    void ApplyCatalog();
    void FormDestroy();
    void Exit2Click();
    void Restore1Click();
    void TrayIcon1Minimize();
    void AdapterComboBoxChange();

    // --- adapter state and poll timer
    void DetectAdapters();
    void StartupAdapterSequence();
    void GetTimerTimer();

    // --- page loads and refreshes called by the start-up sequence and the tick
    void LoadConfigurationTab();
    void LoadEncryptionTab();
    void StatusTabSheetShow();
    void CounterTabSheetShow();
    void ApBrowserTabSheetShow();
    void AboutTabSheetShow();

    // The adapter's live configuration record; false when no adapter is ready or the query
    // fails.
    bool QueryConfigRecord(ConfigRecord& record);

    // --- Configuration page (settings/ConfigurationPage.cpp)
    void ConfigurationTabSheetShow();
    // Stores the page's settings and sends them to the adapter. False when nothing was stored
    // or sent: no adapter is selected, or no channel is (the user is told).
    bool ApplyConfiguration();
    void ChangeButtonClick();
    void RTSTrackBarChange();
    void FragmentationTrackBarChange();

    // --- Encryption page (settings/EncryptionPage.cpp)
    void EncryptionTabSheetShow();
    // The change event of key edit `slot` + 1.
    void KeyEditChange(int slot);
    // The key-press event the four key edits share.
    static void KeyEditKeyPress(char& key);
    void WEPModifyButtonClick();

    // The key texts of the four key edits: as last loaded from the store, typed, or converted
    // by Modify. Empty at start.
    std::array<KeyText, 4> WepKeyText;

    // --- monitoring pages: Counter, AP Browser, About
    void ClearButtonClick();
    void ScanButtonClick();
    void StopButtonClick();
    void ApBrowserTabSheetHide();
    void APSStringGridDblClick();
    void APSStringGridKeyPress(char& key);
    // Zeroes `list`, then reads the driver's site survey into it; true when the read worked.
    bool ReadSiteSurvey(SiteSurveyList& list);
    // True when the driver answers the standard 802.11 requests.
    bool ProbeStandardOids();

    // Driver records kept for the whole run, zero at start: the list last read (joins take
    // their entry from it) with the number of entries it listed, and the version reply.
    SiteSurveyList SiteSurvey{};
    std::int32_t SiteSurveyListed = 0;
    VersionRecord Version{};
    // Data for the requests whose data means nothing to the driver: the probe, scan start and
    // stop, and the counter reset. Replies landing here are never read.
    std::array<std::uint8_t, record_size::kScratch> ScratchRequestBuffer{};

    ui::Application& application;
    platform::System& system;
    CAdapter& adapter;
    MessageCatalog catalog;

    // Adapter state shared by the pages.
    bool AdapterReady = false;
    std::int32_t CurrentAdapterIndex = 0;
    std::int32_t AdapterCount = 0;
    bool ScanActive = false;
    // Poll ticks run since start, for diagnostics (a long run's progress); wraps.
    std::uint32_t PollTicks = 0;

    // Texts of the message catalogue used outside the window's controls.
    std::string ConnectWithMessage = "Connected with";
    std::string DisconnectWithMessage = "No connection";
    std::string ErrorKeyMessage;
    // The tray tip's text while no usable adapter is there (tray picture 2).
    static constexpr const char* kBuiltInNoAdapterMessage = "No adapter";
    std::string NoAdapterMessage = kBuiltInNoAdapterMessage;

    // The main window, and every control of the control table (app/ControlIds.h) as a member
    // of its name: ui::Type name.
    ui::Form MainForm;
#define WLAN_CONTROL_MEMBER(name, Type, ...) ui::Type name;
    WLAN_MAIN_FORM_CONTROLS(WLAN_CONTROL_MEMBER)
#undef WLAN_CONTROL_MEMBER

    // Non-visual components.
    ui::Timer GetTimer;
    ui::ImageList CardStatusImageList;
    ui::TrayIcon TrayIcon1;

    // The caption of the pages' message boxes: the program's name, which the catalogue does not
    // replace (a window title from the catalogue may end in its line feed).
    static constexpr const char* kProgramTitle = "Wireless USB utility";

    // The window's outer size.
    static constexpr int kWidth = 458;
    static constexpr int kHeight = 393;

  private:
    // The adapter at list position 0 has just opened, at start-up or in a tick: it becomes
    // ready and the settings pages and About are filled. Returns the first error these raised
    // instead of ending there, so the caller finishes its own steps and reports it then.
    std::exception_ptr AdapterBecameReady();
    void wireConfigurationPage();
    void wireEncryptionPage();
    ui::Edit& keyEdit(int slot);
    void loadStatusImages();
    void minimizeToTrayUnusable();
    void applyWindowText(WindowText text, const std::string* value);
    // The tray tip follows the tray picture: called wherever the picture is chosen.
    void updateTrayHint();
    void wireEvents();
    void listComponents();
    void setScanButtons(bool scanning);

    std::vector<ui::Component*> components_;
};

}  // namespace wlan
