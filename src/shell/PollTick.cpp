// The adapter's lifecycle and the poll tick's schedule: discovery, the start-up sequence, the
// steps when an adapter becomes ready, and each tick: liveness, rediscovery, the pages' ticks in
// tab order, the automatic connection, the one tone and the balloons.
#include <exception>

#include "shell/MainForm.h"

namespace wlan {

// ---------------------------------------------------------------------------------------------
// Adapter state and the poll timer

void TMainForm::DetectAdapters() {
    session.adapter().PrepareDiscovery();
    session.adapter().FindAdapters();
    session.setAdapterCount(session.adapter().listCount());
}

bool TMainForm::openFirstAdapter() {
    AdapterComboBox.setItemIndex(0);
    session.setCurrentAdapterIndex(session.adapter().ordinal(0));
    return session.adapter().Open(session.CurrentAdapterIndex());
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
    if (session.AdapterCount() == 0) {
        application.terminate();
    }

    ui::Font font;
    system.iconTitleFont(font.faceName, font.height);
    font.height = fontHeightForPoints(kRunTimeFontPoints, system.screenDpi());
    MainForm.setFont(std::move(font));

    for (int position = 0; position < session.AdapterCount(); ++position) {
        AdapterComboBox.addItem(session.adapter().description(position));
    }

    session.setAdapterReady(false);
    std::exception_ptr loadError;
    if (session.AdapterCount() > 0 && openFirstAdapter()) {
        loadError = AdapterBecameReady();
    }

    MainPageControl.setActivePage(StatusTabSheet);
    if (session.AdapterReady()) {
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
    session.setAdapterReady(true);
    // What this adapter shows first is where it stands, not news for a balloon.
    balloons.restart();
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
    session.setAdapterReady(false);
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
    ++pollTicks_;
    std::exception_ptr loadError;
    {
        // The timer is held while the tick runs and goes on however the tick ends: an error in
        // one tick is reported once, but polling must not stop for good.
        const PollingPause pause(*this);
        // Liveness: re-opening closes the handle first, so a vanished adapter fails here.
        if (session.AdapterReady() && !session.adapter().Open(session.CurrentAdapterIndex())) {
            survey.adapterClosing();
            session.adapter().Close();
            session.setAdapterReady(false);
            AdapterComboBox.clear();
        }

        if (!session.AdapterReady()) {
            DetectAdapters();
            if (session.AdapterCount() <= 0) {
                minimizeToTrayUnusable();
            } else {
                if (AdapterComboBox.count() == session.AdapterCount()) {
                    for (int position = 0; position < session.AdapterCount(); ++position) {
                        AdapterComboBox.setItemText(position,
                                                    session.adapter().description(position));
                    }
                } else {
                    for (int position = 0; position < session.AdapterCount(); ++position) {
                        AdapterComboBox.addItem(session.adapter().description(position));
                    }
                }
                if (openFirstAdapter()) {
                    loadError = AdapterBecameReady();
                } else {
                    minimizeToTrayUnusable();
                }
            }
        }

        // The position first: the survey reads of this tick are tagged with it.
        gps.tick(system.now().monotonicMs);
        for (std::size_t index = 0; index < pages.size(); ++index) {
            pages[index]->tick(MainPageControl.activePage() == MainPageControl.pages()[index]);
        }
        if (autoConnect.tick()) {
            showAutoConnectNotice(autoConnect.appliedProfile());
        }
        if (JoinQuestion question; autoConnect.takeQuestion(question)) {
            askJoinQuestion(question);
        }
        // The pages have asked for their tones and read the link: one tone, and the balloons.
        sounder.endTick();
        BalloonTick();
    }
    // A recording that ended for a file that could not be written: a balloon, after the tick,
    // which waits for no one (a box would hold the user's attention, not the polling, but a
    // box open already would swallow it).
    if (status.takeRecordingFailure()) {
        ShowBalloon(texts[TextId::RecordFailed]);
    }
    // So does a survey session whose file could not be written: polling goes on meanwhile.
    if (apBrowser.takeSessionFailure()) {
        ShowBalloon(texts[TextId::SessionFailed]);
    }
    if (loadError) {
        std::rethrow_exception(loadError);
    }
    system.processMessages();
}

}  // namespace wlan
