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
        case ids::kQueryHistorySignal:
        case ids::kQueryHistoryQuality: {
            const ui::HistoryPlot& plot = form.status.SignalHistoryPlot;
            const ui::PlotPoint newest = plot.point(plot.count() - 1);
            return item == ids::kQueryHistorySignal ? newest.first : newest.second;
        }
        case ids::kQueryDimmedApRows: {
            const ui::Grid& grid = form.apBrowser.APSStringGrid;
            LRESULT rows = 0;
            for (int row = 1; row < grid.rowCount() && row <= 31; ++row) {
                if (grid.rowDimmed(row)) {
                    rows |= LRESULT{1} << (row - 1);
                }
            }
            return rows;
        }
        default:
            return -1;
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
    TMainForm form(application, system, adapter, &profileServices);

    ui::win32::BindingOptions options;
    options.windowIconResource = IDI_WLANUTIL;
    options.trayImageResources = {IDI_TRAY_CONNECTED, IDI_TRAY_DISCONNECTED, IDI_TRAY_NODEVICE};
    options.trayCallbackMessage = ids::kTrayCallbackMessage;
    options.queryMessage = ids::kQueryStateMessage;
    options.measureMessage = ids::kMeasureTextMessage;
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
