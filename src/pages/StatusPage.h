#pragma once
// The Status page: the adapter's MAC address and its live state as the link status reads them,
// and the tray picture for connected or not connected.
#include <string>
#include <string_view>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/MessageRoute.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "core/LinkStatus.h"
#include "core/SignalHistory.h"
#include "core/SignalSounder.h"
#include "core/StatusRecording.h"
#include "platform/GrowingFile.h"
#include "platform/UserStore.h"
#include "records/StatusReading.h"
#include "ui/Controls.h"

namespace wlan {

// What the Status page's tone and recording use besides the adapter: the clocks, the save
// dialog, the file recorded to, the shared tone, and the route of its messages.
struct StatusTools {
    platform::System& system;
    platform::Dialogs& dialogs;
    platform::GrowingFile& recordFile;
    SignalSounder& sounder;
    MessageRoute& messages;
};

class StatusPage final : public Page {
  public:
    StatusPage(ui::TabSheet* sheet, AdapterSession& session, LinkStatus& link,
               SignalHistory& history, PageHost& host, const Texts& texts,
               const StatusTools& tools);
    StatusPage(const StatusPage&) = delete;
    StatusPage& operator=(const StatusPage&) = delete;

    // Page: the adapter in use is noted when it becomes ready; every poll tick refreshes the
    // page, shown or not, and adds a point to the signal history.
    void listControls(std::vector<ui::Component*>& out) override;
    void load() override { adapterInUse(session_.CurrentAdapterIndex()); }
    void tick(bool active) override;
    void shown() override { StatusTabSheetShow(); }

    // The page's show event and its refresh: the poll tick runs it every second also while the
    // page is hidden, since it keeps the tray picture current.
    void StatusTabSheetShow();

    // What the tray tip repeats: the SSID and the connection as the page shows them, and the
    // signal in percent as last read in infrastructure mode (-1: none).
    std::string_view ssidText() const { return SSIDEdit.text(); }
    std::string_view connectionText() const { return StatusEdit.text(); }
    std::string_view signalCaption() const { return SignalLabel.caption(); }
    int signalPercent() const { return link_.signalPercent(); }

    // One poll tick's point of the signal history (kept by the core, shown by the plot): the
    // readings of the refresh the tick ran, or a gap where it got none.
    void SignalHistoryTick();
    // The adapter in use has list index `index`: the history of another adapter goes.
    void adapterInUse(int index);

    // The texts are in place: the Tone box is offered with its tip. The sound device is asked
    // about only when the box is ticked.
    void showToneAvailability();
    // The Tone box ticked or cleared: tones each tick while connected, or none. Where no device
    // plays the tone the box is cleared and disabled, and its tip says so.
    void ToneCheckBoxClick();
    // Record... asks for a file and starts the recording; while one runs the same button stops it.
    void RecordButtonClick();
    bool recording() const { return recording_; }
    // A write that fails is tried again with every tick, the lines since held back, for this
    // long (a reader, such as a spreadsheet, may hold the file without write sharing); then the
    // recording ends.
    static constexpr std::uint64_t kRecordRetryMs = 30 * 1000;
    // True once after a recording ended because its file could not be written: the shell tells
    // the user, after the tick.
    bool takeRecordingFailure() {
        const bool failed = recordingFailed_;
        recordingFailed_ = false;
        return failed;
    }
    const std::string& recordingPath() const { return recordPath_; }
    // The last reading as the page took it, for the balloons: false when this tick read nothing.
    bool lastReading(StatusReading& reading) const;

    WLAN_STATUS_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_STATUS_PAGE_LATER_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_STATUS_PAGE_SURVEY_CONTROLS(WLAN_CONTROL_MEMBER)
    WLAN_STATUS_PAGE_SPAN_CONTROLS(WLAN_CONTROL_MEMBER)

  private:
    // One line of the recording for this tick, after the lines held back by a failing write.
    void RecordingTick();
    void stopRecording();
    // The history in the plot, with its time span in words, e.g. "2 min".
    void showHistory();

    AdapterSession& session_;
    LinkStatus& link_;
    SignalHistory& history_;
    // The last refresh read the record: its readings are the history's.
    bool readingFresh_ = false;
    bool readThisTick_ = false;
    int historyAdapter_ = -1;
    PageHost& host_;
    const Texts& texts_;
    StatusTools tools_;
    bool recording_ = false;
    std::string recordPath_;
    std::string recordCaption_;  // the button's caption while not recording
    StatusRecording recorder_;
    std::string recordLine_ = ui::emptyWithRoom(1024);  // a line's room, made once
    // The lines a failing write held back, in their order; room for the retry's length at a
    // tick a second, made once.
    std::string heldLines_ = ui::emptyWithRoom(48 * 1024);
    bool writeFailing_ = false;
    std::uint64_t failingSinceMs_ = 0;
    bool recordingFailed_ = false;
    std::uint64_t lastFlushMs_ = 0;
};

}  // namespace wlan
