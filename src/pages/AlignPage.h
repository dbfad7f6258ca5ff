#pragma once
// The alignment view: one access point chosen on the AP Browser, joined or not, followed as fast
// as its beacons can change the driver's reading of it, while an antenna is turned towards it.
// It shows the signal in large digits, the peak since the last reset, a reference the user sets
// (R, or the button) and the difference from it, and a plot of the signal and its average; its
// tone follows the access point relative to that average and is silent below the threshold set.
// The page scans through the survey session while it is shown and stops when it is left.
#include <array>
#include <cstdint>
#include <vector>

#include "app/AdapterSession.h"
#include "app/ControlFactory.h"
#include "app/Page.h"
#include "app/PageHost.h"
#include "app/Texts.h"
#include "core/AlignmentMeter.h"
#include "core/SignalSounder.h"
#include "core/SurveySession.h"
#include "platform/System.h"
#include "ui/Controls.h"

namespace wlan {

class AlignPage final : public Page {
  public:
    using Bssid = std::array<std::uint8_t, kMacAddressSize>;
    // An access point sends a beacon every 100 time units (102.4 ms) as the driver's list shows
    // them: the driver can have no newer reading of its signal in less, so the view reads the
    // list at that pace, ten times a poll tick.
    static constexpr std::uint32_t kReadIntervalMs = 100;

    AlignPage(ui::TabSheet* sheet, AdapterSession& session, SurveySession& survey, PageHost& host,
              SignalSounder& sounder, platform::System& system, const Texts& texts);
    AlignPage(const AlignPage&) = delete;
    AlignPage& operator=(const AlignPage&) = delete;

    void listControls(std::vector<ui::Component*>& out) override;
    // While shown: the scan started again once an adapter is back (an unplug stopped it).
    void tick(bool active) override;
    void shown() override { AlignTabSheetShow(); }
    void hidden() override { AlignTabSheetHide(); }

    // The access point to follow from now on; its readings so far go. The page is not shown
    // here: the window does that.
    void alignOn(const Bssid& bssid);
    bool hasTarget() const { return hasTarget_; }

    // Shown: the scan and the fast reads start (with an access point chosen); left: both stop,
    // and the tone.
    void AlignTabSheetShow();
    void AlignTabSheetHide();
    // One fast read of the survey and the view shown from it; nothing while the poll tick or a
    // change of the adapter holds the polling.
    void ReadTimerTimer();
    void AlignReferenceButtonClick();
    void AlignResetPeakButtonClick();
    void AlignToneCheckBoxClick();
    void AlignThresholdTrackBarChange();
    // The texts are in place: the tone box's tip and the words the view shows.
    void showTexts();

    const AlignmentMeter& meter() const { return meter_; }
    // Readings taken since the view was last shown, for the diagnostics.
    std::uint32_t readings() const { return readings_; }

    WLAN_ALIGN_PAGE_CONTROLS(WLAN_CONTROL_MEMBER)
    // The fast reads' timer, running while the view is shown on an access point.
    ui::Timer ReadTimer;

  private:
    void read();
    void showReadings();
    void showTarget();
    void showThreshold();
    void showToneAvailability();
    bool scanning() const;

    AdapterSession& session_;
    SurveySession& survey_;
    PageHost& host_;
    SignalSounder& sounder_;
    platform::System& system_;
    const Texts& texts_;
    AlignmentMeter meter_;
    bool hasTarget_ = false;
    Bssid target_{};
    bool shown_ = false;
    std::uint32_t readings_ = 0;
};

}  // namespace wlan
