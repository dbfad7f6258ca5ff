// The program's entry on Windows: the single-instance guard, the access library, the adapter
// object and the main window bound to real controls, then the message loop.
#include <windows.h>
// After <windows.h>, which it relies on.
#include <commctrl.h>

#include <exception>
#include <string>

#include "../../resources/resource.h"
#include "adapter/Adapter.h"
#include "app/ControlIds.h"
#include "app/MessageRoute.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Monitoring.h"
#include "platform/win32/Win32NdisLibrary.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32ServiceManager.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32UserStore.h"
#include "shell/MainForm.h"
#include "ui/Controls.h"
#include "ui/Event.h"
#include "ui/win32/Win32Binding.h"

namespace {

using namespace wlan;

// Marks a running instance for as long as its process lives.
constexpr const char* kInstanceEventName = "ZR615Utility";

LRESULT answerQuery(const TMainForm& form, const ui::win32::Win32Binding& binding, int item) {
    switch (item) {
        case ids::kQueryTrayIconIndex:
            return form.TrayIcon1.iconIndex();
        case ids::kQueryRestoreEnabled:
            return form.Restore1.enabled() ? 1 : 0;
        case ids::kQueryTimerEnabled:
            return form.GetTimer.enabled() ? 1 : 0;
        case ids::kQueryAdapterReady:
            return form.session.AdapterReady ? 1 : 0;
        case ids::kQueryActivePage:
            return form.MainPageControl.activePageIndex();
        case ids::kQueryTrayIconShown:
            return binding.trayIconRegistered() ? 1 : 0;
        case ids::kQueryMinimizedToTray:
            return binding.minimizedToTray() ? 1 : 0;
        case ids::kQueryFontHeight:
            return form.MainForm.font().height;
        case ids::kQueryPollTicks:
            // Non-negative, so that a 32-bit reply reads the same at both widths.
            return static_cast<LRESULT>(form.PollTicks & 0x7FFFFFFFu);
        case ids::kQueryHistoryPoints:
            return form.status.SignalHistoryPlot.count();
        case ids::kQueryHistoryGaps:
            return form.status.SignalHistoryPlot.gaps();
        case ids::kQueryBalloons:
            return form.TrayIcon1.balloons();
        case ids::kQueryToneChecked:
            return form.status.ToneCheckBox.checked() ? 1 : 0;
        case ids::kQueryNotifySwitches: {
            LRESULT on = 0;
            for (std::size_t kind = 0; kind < kBalloonKindCount; ++kind) {
                on |=
                    form.balloons.enabled(static_cast<BalloonKind>(kind)) ? LRESULT{1} << kind : 0;
            }
            return on;
        }
        case ids::kQueryToneTracking:
            return form.apBrowser.tracking() ? 1 : 0;
        case ids::kQueryHistorySignal:
        case ids::kQueryHistoryQuality: {
            const ui::HistoryPlot& plot = form.status.SignalHistoryPlot;
            const ui::PlotPoint newest = plot.point(plot.count() - 1);
            return item == ids::kQueryHistorySignal ? newest.first : newest.second;
        }
        default:
            return -1;
    }
}

std::string_view answerTextQuery(const TMainForm& form, int item) {
    switch (item) {
        case ids::kQueryTextBalloonTitle:
            return form.TrayIcon1.balloonTitle();
        case ids::kQueryTextBalloonText:
            return form.TrayIcon1.balloonText();
        case ids::kQueryTextToneTip:
            return form.status.ToneCheckBox.tip();
        case ids::kQueryTextHistorySpan:
            return form.status.SignalHistoryPlot.spanText();
        case ids::kQueryTextRecordingPath:
            return form.status.recordingPath();
        default:
            return {};
    }
}

void run(HINSTANCE instance, platform::Win32System& system, MessageRoute& messages) {
    // A second copy ends at once, before it touches anything else.
    if (system.openNamedEvent(kInstanceEventName)) {
        return;
    }
    system.createNamedEvent(kInstanceEventName);

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&controls);
    // The themed buttons, edits and lists of comctl32.dll 6 (Windows XP and later) on their
    // own: the version 5.8 of Windows 2000 does not know this class set.
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    // Without the access library nothing can work: say which file or function is missing, and
    // leave the services alone.
    platform::Win32NdisLibrary::LoadResult library = platform::Win32NdisLibrary::load();
    if (!library.library) {
        messages.show(library.error, platform::MessageIcon::Error);
        return;
    }
    platform::Win32Registry registry;
    platform::Win32ServiceManager services;
    CAdapter adapter(*library.library, registry, services, system);

    ui::Application application;
    platform::Win32UserStore userStore;
    platform::Win32SecretSealer sealer;
    platform::Win32Dialogs dialogs;
    platform::Win32UserFiles files;
    const ProfileServices profileServices{userStore, sealer, dialogs, files};
    platform::Win32Clock clock;
    platform::WinmmTonePlayer tones;
    platform::Win32GrowingFile recordFile;
    const MonitoringServices monitoring{clock, tones, recordFile};
    TMainForm form(application, system, adapter, &profileServices, &monitoring);

    ui::win32::BindingOptions options;
    options.windowIconResource = IDI_WLANUTIL;
    options.trayImageResources = {IDI_TRAY_CONNECTED, IDI_TRAY_DISCONNECTED, IDI_TRAY_NODEVICE};
    options.trayCallbackMessage = ids::kTrayCallbackMessage;
    options.queryMessage = ids::kQueryStateMessage;
    options.measureMessage = ids::kMeasureTextMessage;
    options.textQueryMessage = ids::kQueryTextMessage;
    options.textQueryCapacity = ids::kQueryTextCapacity;
    ui::win32::Win32Binding binding(instance, form.components(), application, options);
    // From here every box is owned by the main window, and the handlers that pump messages
    // (the poll tick, adapter discovery) give the window's keys to its keyboard handling, as
    // the main loop does. The filter goes before the binding does.
    system.setMessageOwner(binding.window());
    dialogs.setOwner(binding.window());
    system.setMessageFilter(
        [&binding](void* message) { return binding.preTranslate(*static_cast<MSG*>(message)); });
    struct FilterReset {
        platform::Win32System& system;
        ~FilterReset() { system.setMessageFilter(nullptr); }
    } filterReset{system};
    messages.installErrorReport();
    binding.setQueryHandler([&](int item) { return answerQuery(form, binding, item); });
    binding.setTextQueryHandler([&](int item) { return answerTextQuery(form, item); });

    // An error in the start-up sequence is reported; the window opens all the same.
    ui::dispatch([&] { form.FormCreate(); });
    binding.show();
    binding.runMessageLoop();
    // The loop also ends on a terminate request with the window still there: destroying it
    // now runs the form's destruction handler, which closes the adapter.
    binding.destroyWindow();
    ui::setErrorReportHandler(nullptr);
    system.setMessageOwner(nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    platform::Win32System system;
    MessageRoute messages(system);
    try {
        run(instance, system, messages);
    } catch (const std::exception& error) {
        system.setMessageOwner(nullptr);
        messages.show(error.what(), platform::MessageIcon::Error);
    } catch (...) {
        system.setMessageOwner(nullptr);
        messages.show("Unknown error", platform::MessageIcon::Error);
    }
    return 0;
}
