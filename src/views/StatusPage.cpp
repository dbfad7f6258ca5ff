// The Status page: the adapter's MAC address and its live state from the configuration record,
// and the tray picture for connected or not connected.
#include "views/StatusPage.h"

#include <algorithm>
#include <array>

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"
#include "app/FileReport.h"
#include "settings/ConfigRecord.h"
#include "settings/ConfigurationPage.h"
#include "views/AddressText.h"
#include "views/StatisticsRecord.h"
#include "views/StatusReading.h"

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

}  // namespace

StatusPage::StatusPage(ui::TabSheet* sheet, AdapterSession& session, PageHost& host,
                       const Texts& texts, const ConfigurationPage& configuration,
                       const StatusTools& tools)
    : WLAN_STATUS_PAGE_CONTROLS(WLAN_CONTROL_INIT)
          WLAN_STATUS_PAGE_LATER_CONTROLS(WLAN_CONTROL_INIT)
              WLAN_STATUS_PAGE_SURVEY_CONTROLS(WLAN_CONTROL_INIT) session_(session),
      host_(host),
      texts_(texts),
      configuration_(configuration),
      tools_(tools) {
    ToneCheckBox.onClick = [this] { ToneCheckBoxClick(); };
    RecordButton.onClick = [this] { RecordButtonClick(); };
    // Disabled until its tip is there (the texts are loaded after the pages are made).
    ToneCheckBox.setEnabled(false);
}

void StatusPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_STATUS_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
    out.insert(out.end(), {WLAN_STATUS_PAGE_LATER_CONTROLS(WLAN_CONTROL_ADDRESS)});
    out.insert(out.end(), {WLAN_STATUS_PAGE_SURVEY_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

void StatusPage::tick([[maybe_unused]] bool active) {
    readThisTick_ = false;
    // Always, also while hidden: the refresh keeps the tray picture current.
    if (session_.AdapterReady) {
        StatusTabSheetShow();
        readThisTick_ = readingFresh_;
    }
    // The AP Browser's tracking may have found that no device plays the tone: the box follows.
    if (ToneCheckBox.enabled() && !tools_.sounder.available()) {
        showToneAvailability();
    }
    // Only a measured signal sounds: not while disconnected, nor in ad hoc mode.
    if (readThisTick_ && reading_.connected && !readingAdHoc_) {
        tools_.sounder.request(ToneSource::Connection, signalPercent_);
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
        SignalHistoryPlot.clear();
        // Another adapter's counters are no continuation of these.
        recorder_.forgetCounters();
    }
}

bool StatusPage::lastReading(StatusReading& reading) const {
    if (!readThisTick_) {
        return false;
    }
    reading = reading_;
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
    recordPath_.clear();
    RecordButton.setCaption(recordCaption_);
}

void StatusPage::RecordingTick() {
    RecordedReading line;
    line.statusRead = readThisTick_;
    if (readThisTick_) {
        line.connected = reading_.connected;
        line.bssid = reading_.bssid;
        line.ssid = reading_.ssid;
        line.channel = reading_.channel;
        line.signal = signalPercent_;
        line.linkQuality = qualityPercent_;
    }
    // The counters are read for the recording whichever page is shown.
    auto& record = StaticRecord<StatisticsRecord, struct RecordingQuery>::get();
    if (session_.AdapterReady && session_.adapter.QueryOid(oid::kStatistics, record) == 0) {
        line.countersRead = true;
        line.counters = decodeStatisticsRecord(record);
    }
    recordLine_.clear();
    const platform::ClockReading clock = tools_.system.now();
    recorder_.line(clock, line, recordLine_);
    long error = tools_.recordFile.append(recordLine_);
    const std::uint64_t now = clock.monotonicMs;
    if (error == 0 && now - lastFlushMs_ >= kRecordingFlushMs) {
        lastFlushMs_ = now;
        error = tools_.recordFile.flush();
    }
    if (error != 0) {
        // What was written before stays: whole lines only.
        stopRecording();
        tools_.messages.show(texts_[TextId::RecordFailed], platform::MessageIcon::Error);
    }
}

void StatusPage::SignalHistoryTick() {
    const bool fresh = readingFresh_ && session_.AdapterReady;
    readingFresh_ = false;
    // In ad hoc mode the bars are full by rule: there is nothing to draw, and the plot says so.
    SignalHistoryPlot.setNote(fresh && readingAdHoc_
                                  ? std::string_view(texts_[TextId::AdHocHistory])
                                  : std::string_view());
    const std::uint64_t now = tools_.system.now().monotonicMs;
    if (fresh && !readingAdHoc_) {
        SignalHistoryPlot.add(signalPercent_, qualityPercent_, now);
    } else {
        SignalHistoryPlot.addGap(now);
    }
    showHistorySpan();
}

void StatusPage::showHistorySpan() {
    // Two minutes at one tick a second; as long as it really is when the ticks come slower.
    std::uint64_t seconds = (SignalHistoryPlot.spanMs() + 500) / 1000;
    if (seconds == 0) {
        seconds = ui::HistoryPlot::kCapacity;
    }
    FixedText<16> span;
    if (seconds >= 90) {
        span.appendDecimal(static_cast<std::uint32_t>((seconds + 30) / 60))
            .append(' ')
            .append(texts_[TextId::HistoryMinutes]);
    } else {
        span.appendDecimal(static_cast<std::uint32_t>(seconds))
            .append(' ')
            .append(texts_[TextId::HistorySeconds]);
    }
    SignalHistoryPlot.setSpanText(span);
}

void StatusPage::StatusTabSheetShow() {
    readingFresh_ = false;
    linkRead_ = false;
    if (!session_.AdapterReady) {
        signalPercent_ = -1;
        return;
    }
    std::array<std::uint8_t, kMacAddressSize> mac{};
    if (session_.adapter.QueryOid(oid::k8023CurrentAddress, mac) != 0) {
        return;
    }
    MacAddressEdit.setText(formatAddress(mac));

    // Filled by the driver; kept between refreshes like the program's other record buffers.
    auto& record = StaticRecord<ConfigRecord, struct StatusQuery>::get();
    if (session_.adapter.QueryOid(oid::kConfig, record) != 0) {
        return;
    }
    const StatusReading reading = readStatus(record);
    reading_ = reading;
    // Signal and link quality mean something only in infrastructure mode; the bars follow the
    // Configuration page's choice, not the record. The tray tip, set with the connection below,
    // repeats the signal.
    readingFresh_ = true;
    linkRead_ = true;
    linkUp_ = reading.connected;
    readingAdHoc_ = !configuration_.infrastructureMode();
    signalPercent_ = readingAdHoc_ ? -1 : std::clamp(reading.signalBar, 0, kFullBar);
    qualityPercent_ = readingAdHoc_ ? -1 : std::clamp(reading.linkQualityBar, 0, kFullBar);
    ChannelEdit.setText(reading.channel);
    SSIDEdit.setText(reading.ssid);

    if (reading.connected) {
        // The catalogue's text (at most 59 characters), a blank and the BSSID.
        FixedText<96> status;
        status.append(texts_[TextId::ConnectWith]).append(' ').append(reading.bssid);
        StatusEdit.setText(status);
        host_.showConnection(tray_picture::kConnected);
    } else {
        StatusEdit.setText(texts_[TextId::DisconnectWith]);
        host_.showConnection(tray_picture::kNotConnected);
    }

    // Out-of-range values show at the bar's ends.
    if (!readingAdHoc_) {
        SignalProgressBar.setPosition(reading.signalBar);
        LinkQualityProgressBar.setPosition(reading.linkQualityBar);
    } else {
        SignalProgressBar.setPosition(kFullBar);
        LinkQualityProgressBar.setPosition(kFullBar);
    }
}

}  // namespace wlan
