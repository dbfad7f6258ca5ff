// The Status page: the adapter's MAC address and its live state from the configuration record,
// and the tray picture for connected or not connected.
#include "pages/StatusPage.h"

#include <algorithm>
#include <array>

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"
#include "app/FileReport.h"
#include "pages/HistoryView.h"
#include "records/AddressText.h"
#include "records/StatisticsRecord.h"
#include "records/StatusReading.h"

namespace wlan {
namespace {

constexpr int kFullBar = 100;
// A power loss costs at most this much of a recording.
constexpr std::uint64_t kRecordingFlushMs = 60 * 1000;
// A recording's columns. The file is for other programs to read: its headings are the same
// whatever language the window speaks.
constexpr std::array<std::string_view, 6 + kPacketCounterCount> kRecordingHeadings = {
    "Time",
    "BSSID",
    "SSID",
    "Channel",
    "Signal",
    "Link quality",
    "Data Tx successful",
    "Data Tx unsuccessful",
    "Mgmt Tx successful",
    "Mgmt Tx unsuccessful",
    "Data Rx successful",
    "Data Rx unsuccessful",
    "Mgmt Rx successful",
    "Mgmt Rx unsuccessful",
    "Rejected Rx",
    "Rejected Tx",
};

using namespace layout;
using Legends = std::array<std::string, 2>;
using Items = std::vector<std::string>;

}  // namespace

StatusPage::StatusPage(ui::TabSheet* sheet, AdapterSession& session, LinkStatus& link,
                       SignalHistory& history, PageHost& host, const Texts& texts,
                       const StatusTools& tools)
    : WLAN_STATUS_PAGE_CONTROLS(WLAN_CONTROL_INIT)
          WLAN_STATUS_PAGE_LATER_CONTROLS(WLAN_CONTROL_INIT)
              WLAN_STATUS_PAGE_SURVEY_CONTROLS(WLAN_CONTROL_INIT)
                  WLAN_STATUS_PAGE_SPAN_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      link_(link),
      history_(history),
      host_(host),
      texts_(texts),
      tools_(tools) {
    ToneCheckBox.onClick = [this] { ToneCheckBoxClick(); };
    RecordButton.onClick = [this] { RecordButtonClick(); };
    // The plot's span: the history keeps every span all along, so a new one shows at once what
    // came before.
    HistorySpanComboBox.setItemIndex(0);
    HistorySpanComboBox.onChange = [this] {
        history_.setSpan(static_cast<std::size_t>(std::max(0, HistorySpanComboBox.itemIndex())));
        showHistory();
    };
    // Disabled until its tip is there (the texts are loaded after the pages are made).
    ToneCheckBox.setEnabled(false);
}

void StatusPage::listControls(std::vector<ui::Component*>& out) {
    // Each label just before its field: a screen reader names a field by the label made just
    // before it.
    out.insert(out.end(), {&MacAddressLabel, &MacAddressEdit, &ChannelLabel, &ChannelEdit,
                           &SSIDLabel, &SSIDEdit, &StatusLabel, &StatusEdit, &SignalLabel,
                           &SignalProgressBar, &LinkQualityLabel, &LinkQualityProgressBar});
    out.insert(out.end(), {WLAN_STATUS_PAGE_LATER_CONTROLS(WLAN_CONTROL_ADDRESS)});
    out.insert(out.end(), {WLAN_STATUS_PAGE_SURVEY_CONTROLS(WLAN_CONTROL_ADDRESS)});
    out.insert(out.end(), {WLAN_STATUS_PAGE_SPAN_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

void StatusPage::tick([[maybe_unused]] bool active) {
    readThisTick_ = false;
    // Always, also while hidden: the refresh keeps the tray picture current.
    if (session_.AdapterReady()) {
        StatusTabSheetShow();
        readThisTick_ = readingFresh_;
    }
    // The AP Browser's tracking may have found that no device plays the tone: the box follows.
    if (ToneCheckBox.enabled() && !tools_.sounder.available()) {
        showToneAvailability();
    }
    // Only a measured signal sounds: not while disconnected, nor in ad hoc mode.
    if (readThisTick_ && link_.reading().connected && !link_.adHoc()) {
        tools_.sounder.request(ToneSource::Connection, link_.signalPercent());
    }
    if (recording_) {
        RecordingTick();
    }
    // One point per tick, a gap while no adapter answers.
    SignalHistoryTick();
}

void StatusPage::adapterInUse(int index) {
    if (index != historyAdapter_) {
        historyAdapter_ = index;
        history_.clear();
        showHistory();
        // Another adapter's counters are no continuation of these.
        recorder_.forgetCounters();
    }
}

bool StatusPage::lastReading(StatusReading& reading) const {
    if (!readThisTick_) {
        return false;
    }
    reading = link_.reading();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The tone

void StatusPage::showToneAvailability() {
    const bool available = tools_.sounder.available();
    ToneCheckBox.setEnabled(available);
    ToneCheckBox.setTip(texts_[available ? TextId::ToneTip : TextId::ToneUnavailableTip]);
}

void StatusPage::ToneCheckBoxClick() {
    if (!tools_.sounder.want(ToneSource::Connection, ToneCheckBox.checked())) {
        // No device plays it, or it would not open: the box says so instead of staying ticked
        // in silence.
        ToneCheckBox.setChecked(false);
        showToneAvailability();
    }
}

// ---------------------------------------------------------------------------------------------
// The recording

void StatusPage::RecordButtonClick() {
    if (recording_) {
        stopRecording();
        return;
    }
    const std::string title = texts_[TextId::RecordTitle];
    const std::string type = texts_[TextId::CsvFileType];
    const platform::FileQuestion question{title.c_str(), type.c_str(), "csv"};
    std::string path;
    bool ticked = false;
    if (!tools_.dialogs.chooseSaveFile(question, path, ticked)) {
        return;
    }
    // The headings first: a file that cannot take them is not made, no recording starts, and
    // the message says where the file that was there, or the headings, are left when that is
    // not at the file's own name.
    // The line buffer still holds the last line of a recording before: begin() appends.
    recordLine_.clear();
    recorder_.begin(kRecordingHeadings, recordLine_);
    if (const platform::WriteResult made = tools_.recordFile.create(path.c_str(), recordLine_);
        !made.ok()) {
        tools_.messages.show(writeFailureText(texts_, TextId::RecordNotStarted, made),
                             platform::MessageIcon::Error);
        return;
    }
    recording_ = true;
    recordPath_ = path;
    lastFlushMs_ = tools_.system.now().monotonicMs;
    recordCaption_ = RecordButton.caption();
    RecordButton.setCaption(texts_[TextId::RecordStop]);
}

void StatusPage::stopRecording() {
    tools_.recordFile.close();
    recording_ = false;
    heldLines_.clear();
    writeFailing_ = false;
    recordPath_.clear();
    RecordButton.setCaption(recordCaption_);
}

void StatusPage::RecordingTick() {
    RecordedReading line;
    line.statusRead = readThisTick_;
    if (readThisTick_) {
        const StatusReading& reading = link_.reading();
        line.connected = reading.connected;
        line.bssid = reading.bssid;
        line.ssid = reading.ssid;
        line.channel = reading.channel;
        line.signal = link_.signalPercent();
        line.linkQuality = link_.linkQualityPercent();
    }
    // The counters are read for the recording whichever page is shown.
    auto& record = StaticRecord<StatisticsRecord, struct RecordingQuery>::get();
    if (session_.AdapterReady() && session_.adapter().QueryOid(oid::kStatistics, record) == 0) {
        line.countersRead = true;
        line.counters = decodeStatisticsRecord(record);
    }
    recordLine_.clear();
    const platform::ClockReading clock = tools_.system.now();
    recorder_.line(clock, line, recordLine_);
    const std::uint64_t now = clock.monotonicMs;
    // Held lines go first, with this one, in one write: whole lines only, in their order.
    const bool held = !heldLines_.empty();
    const bool room = heldLines_.size() + recordLine_.size() <= heldLines_.capacity();
    if (held && room) {
        heldLines_.append(recordLine_);
    }
    long error = tools_.recordFile.append(held ? std::string_view(heldLines_) : recordLine_);
    if (error == 0 && now - lastFlushMs_ >= kRecordingFlushMs) {
        lastFlushMs_ = now;
        error = tools_.recordFile.flush();
    }
    if (error == 0) {
        heldLines_.clear();
        writeFailing_ = false;
        return;
    }
    if (!writeFailing_) {
        writeFailing_ = true;
        failingSinceMs_ = now;
    }
    if (!held && room) {
        heldLines_.assign(recordLine_);
    }
    if (now - failingSinceMs_ >= kRecordRetryMs || !room) {
        // What was written before stays. No box here: the tick goes on, and the shell tells the
        // user once it is over.
        stopRecording();
        recordingFailed_ = true;
    }
}

void StatusPage::SignalHistoryTick() {
    const bool fresh = readingFresh_ && session_.AdapterReady();
    readingFresh_ = false;
    // In ad hoc mode the bars are full by rule: there is nothing to draw, and the plot says so.
    SignalHistoryPlot.setNote(fresh && link_.adHoc()
                                  ? std::string_view(texts_[TextId::AdHocHistory])
                                  : std::string_view());
    const std::uint64_t now = tools_.system.now().monotonicMs;
    if (fresh && !link_.adHoc()) {
        history_.add(link_.signalPercent(), link_.linkQualityPercent(), now);
    } else {
        history_.addGap(now);
    }
    showHistory();
}

void StatusPage::showHistory() {
    // Two minutes at one tick a second.
    wlan::showHistory(SignalHistoryPlot, history_, texts_, SignalHistory::kCapacity);
}

void StatusPage::StatusTabSheetShow() {
    readingFresh_ = false;
    const LinkStatus::Read read = link_.refresh();
    if (read == LinkStatus::Read::NotReady || read == LinkStatus::Read::NoAddress) {
        return;
    }
    MacAddressEdit.setText(formatAddress(link_.macAddress()));
    if (read != LinkStatus::Read::Read) {
        return;
    }
    const StatusReading& reading = link_.reading();
    // Signal and link quality mean something only in infrastructure mode; the bars follow the
    // Configuration page's choice, not the record. The tray tip, set with the connection below,
    // repeats the signal.
    readingFresh_ = true;
    ChannelEdit.setText(reading.channel);
    SSIDEdit.setText(reading.ssid);

    StatusEdit.setText(::wlan::connectionText(reading, texts_));
    host_.showConnection(reading.connected ? tray_picture::kConnected
                                           : tray_picture::kNotConnected);

    // Out-of-range values show at the bar's ends.
    if (!link_.adHoc()) {
        SignalProgressBar.setPosition(reading.signalBar);
        LinkQualityProgressBar.setPosition(reading.linkQualityBar);
    } else {
        SignalProgressBar.setPosition(kFullBar);
        LinkQualityProgressBar.setPosition(kFullBar);
    }
}

}  // namespace wlan
