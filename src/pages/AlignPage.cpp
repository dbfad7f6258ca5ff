// The alignment view: the chosen access point's readings, read fast while the view is shown, and
// its tone.
#include "pages/AlignPage.h"

#include "pages/HistoryView.h"
#include "records/AddressText.h"
#include "records/FixedText.h"

namespace wlan {
namespace {

using namespace layout;
using Legends = std::array<std::string, 2>;
using ui::Alignment;

constexpr int kReadTimerId = 2;
using Line = FixedText<3 * MessageCatalog::kMaxTextLength + 4 * survey_entry::kSsidCapacity + 48>;

// "34 %", or "--" without a reading.
Line& appendPercent(Line& text, int percent) {
    if (percent < 0) {
        return text.append("--");
    }
    return text.appendDecimal(static_cast<std::uint32_t>(percent)).append(" %");
}

}  // namespace

AlignPage::AlignPage(ui::TabSheet* sheet, AdapterSession& session, SurveySession& survey,
                     PageHost& host, SignalSounder& sounder, platform::System& system,
                     const Texts& texts)
    : WLAN_ALIGN_PAGE_CONTROLS(WLAN_CONTROL_INIT) ReadTimer(kReadTimerId, kReadIntervalMs),
      session_(session),
      survey_(survey),
      host_(host),
      sounder_(sounder),
      system_(system),
      texts_(texts) {
    AlignSignalLabel.setLarge(true);
    ReadTimer.onTimer = [this] { ReadTimerTimer(); };
    AlignReferenceButton.onClick = [this] { AlignReferenceButtonClick(); };
    AlignResetPeakButton.onClick = [this] { AlignResetPeakButtonClick(); };
    AlignToneCheckBox.onClick = [this] { AlignToneCheckBoxClick(); };
    AlignThresholdTrackBar.onChange = [this] { AlignThresholdTrackBarChange(); };
    meter_.setThreshold(AlignThresholdTrackBar.position());
}

void AlignPage::listControls(std::vector<ui::Component*>& out) {
    out.insert(out.end(), {WLAN_ALIGN_PAGE_CONTROLS(WLAN_CONTROL_ADDRESS)});
}

void AlignPage::showTexts() {
    AlignHistoryPlot.setAccessibleName(texts_[TextId::AccessibleAlignHistory]);
    AlignHistoryPlot.setNoReadingText(texts_[TextId::HistoryNoReading]);
    showToneAvailability();
    showThreshold();
    showTarget();
    showReadings();
}

void AlignPage::alignOn(const Bssid& bssid) {
    hasTarget_ = true;
    target_ = bssid;
    meter_.clear();
    readings_ = 0;
    showTarget();
    showReadings();
}

bool AlignPage::scanning() const {
    return survey_.scanOwner() == ScanOwner::Alignment;
}

void AlignPage::AlignTabSheetShow() {
    shown_ = true;
    readings_ = 0;
    if (AlignToneCheckBox.checked()) {
        AlignToneCheckBoxClick();
    }
    showTarget();
    showReadings();
    if (!hasTarget_) {
        return;
    }
    survey_.startScan(ScanOwner::Alignment);
    ReadTimer.setEnabled(true);
    read();
}

void AlignPage::AlignTabSheetHide() {
    shown_ = false;
    ReadTimer.setEnabled(false);
    sounder_.want(ToneSource::Alignment, false);
    if (scanning()) {
        survey_.stopScanOnLeave();
    }
}

void AlignPage::tick(bool active) {
    if (active && hasTarget_ && session_.AdapterReady() && !survey_.ScanActive()) {
        survey_.startScan(ScanOwner::Alignment);
    }
}

void AlignPage::ReadTimerTimer() {
    // The poll tick holds the polling while it runs (and lets messages through): a read then
    // would come between its steps. So does a change of the adapter.
    if (shown_ && hasTarget_ && host_.polling()) {
        read();
    }
}

void AlignPage::read() {
    if (!session_.AdapterReady()) {
        return;
    }
    survey_.refresh();
    const std::uint64_t now = system_.now().monotonicMs;
    meter_.add(survey_.heardSignal(target_), now);
    readings_ = (readings_ + 1) & 0x7FFFFFFFu;
    // Only a tone that can sound sets the pace: the first one ticked comes at once.
    if (sounder_.wanted(ToneSource::Alignment)) {
        if (const int hz = meter_.toneDue(now); hz > 0) {
            sounder_.soundNow(ToneSource::Alignment, hz);
        }
    }
    showTarget();
    showReadings();
}

// "HomeNet  00-0F-66-A1-B2-C3, channel 6", and whether it is heard now. The SSID is the air's:
// its control bytes are shown as \xHH, and the label shows an '&' as it is.
void AlignPage::showTarget() {
    // Until one is chosen the label keeps its own text, which says how.
    if (!hasTarget_) {
        return;
    }
    Line text;
    const SurveyMemory& memory = survey_.memory();
    const std::size_t entry = memory.find(target_);
    if (entry < memory.size()) {
        text.appendInert(memory.at(entry).ap.ssidView()).append("  ");
    }
    text.append(formatAddress(target_).view());
    if (entry < memory.size()) {
        const RememberedAp& ap = memory.at(entry);
        text.append(", ")
            .append(texts_[TextId::AlignChannel])
            .append(' ')
            .appendDecimal(ap.ap.channel);
        if (!ap.heardNow) {
            text.append(", ").append(texts_[TextId::ApNotHeardNow]);
        }
    }
    AlignApLabel.setCaption(text.view());
}

void AlignPage::showReadings() {
    Line text;
    AlignSignalLabel.setCaption(appendPercent(text, meter_.current()).view());
    text.clear();
    text.append(texts_[TextId::AlignPeak]).append(' ');
    AlignPeakLabel.setCaption(appendPercent(text, meter_.peak()).view());
    text.clear();
    text.append(texts_[TextId::AlignReference]).append(' ');
    appendPercent(text, meter_.reference());
    if (meter_.hasDifference()) {
        const int difference = meter_.difference();
        text.append(", ")
            .append(texts_[TextId::AlignDifference])
            .append(' ')
            .append(difference > 0 ? "+" : (difference < 0 ? "-" : ""))
            .appendDecimal(static_cast<std::uint32_t>(difference < 0 ? -difference : difference));
    }
    AlignDifferenceLabel.setCaption(text.view());
    AlignHistoryPlot.setMark(meter_.peak());
    // Twelve seconds at ten readings a second.
    showHistory(AlignHistoryPlot, meter_.history(), texts_,
                SignalHistory::kCapacity * kReadIntervalMs / 1000);
}

void AlignPage::AlignReferenceButtonClick() {
    if (meter_.setReference()) {
        showReadings();
    }
}

void AlignPage::AlignResetPeakButtonClick() {
    meter_.resetPeak();
    showReadings();
}

void AlignPage::showToneAvailability() {
    const bool available = sounder_.available();
    AlignToneCheckBox.setEnabled(available);
    AlignToneCheckBox.setTip(texts_[available ? TextId::AlignToneTip : TextId::ToneUnavailableTip]);
}

// The sound device is asked for only now, when the tone is first wanted.
void AlignPage::AlignToneCheckBoxClick() {
    if (!sounder_.want(ToneSource::Alignment, AlignToneCheckBox.checked() && shown_)) {
        AlignToneCheckBox.setChecked(false);
        showToneAvailability();
    }
}

void AlignPage::AlignThresholdTrackBarChange() {
    meter_.setThreshold(AlignThresholdTrackBar.position());
    showThreshold();
}

void AlignPage::showThreshold() {
    Line text;
    AlignThresholdValueLabel.setCaption(appendPercent(text, meter_.threshold()).view());
}

}  // namespace wlan
