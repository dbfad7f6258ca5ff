// The program's entry on Windows: the single-instance guard, the access library, the adapter
// object and the main window bound to real controls, then the message loop.
#include <windows.h>
// After <windows.h>, which it relies on.
#include <commctrl.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "../../resources/resource.h"
#include "adapter/Adapter.h"
#include "app/CommandHandOver.h"
#include "app/CommandLine.h"
#include "app/ControlIds.h"
#include "app/MessageCatalog.h"
#include "app/MessageRoute.h"
#include "app/Texts.h"
#include "platform/win32/NativeHandles.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32Monitoring.h"
#include "platform/win32/Win32NdisLibrary.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32SerialPort.h"
#include "platform/win32/Win32ServiceManager.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/Win32UserStore.h"
#include "shell/Commands.h"
#include "shell/MainForm.h"
#include "ui/Controls.h"
#include "ui/Event.h"
#include "ui/win32/RuntimeApi.h"
#include "ui/win32/Win32Binding.h"

namespace {

using namespace wlan;

// The diagnostics queries: the binding's own items here, the rest the shell's read-only answers.
LRESULT answerQuery(const TMainForm& form, const ui::win32::Win32Binding& binding, int item) {
    switch (item) {
        case ids::kQueryTrayIconShown:
            return binding.trayIconRegistered() ? 1 : 0;
        case ids::kQueryMinimizedToTray:
            return binding.minimizedToTray() ? 1 : 0;
        default:
            // Within 32 bits, so that a reply reads the same at both widths.
            return static_cast<LRESULT>(form.diagnostic(item));
    }
}

// `text` as a line on the standard error this start was given (a script's redirection), else on
// the console it was started from, if any. AttachConsole is Windows XP's: looked up, so that the
// program still loads on Windows 2000 (which then writes nowhere).
void writeErrorLine(std::string_view text) {
    const std::string line = std::string(text) + "\r\n";
    DWORD written = 0;
    HANDLE given = GetStdHandle(STD_ERROR_HANDLE);
    if (given != nullptr && given != INVALID_HANDLE_VALUE &&
        WriteFile(given, line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) {
        return;
    }
    using AttachConsoleFunction = BOOL(WINAPI*)(DWORD);
    const auto attach = reinterpret_cast<AttachConsoleFunction>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "AttachConsole")));
    constexpr DWORD kAttachParentProcess = static_cast<DWORD>(-1);  // ATTACH_PARENT_PROCESS
    if (attach != nullptr && attach(kAttachParentProcess)) {
        HANDLE output = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (output != INVALID_HANDLE_VALUE) {
            WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
            CloseHandle(output);
        }
        FreeConsole();
    }
}

// The catalogue's texts, for what this start says before (or without) its window.
Texts loadTexts() {
    MessageCatalog catalog;
    catalog.load("messages.txt");
    Texts texts;
    texts.load(catalog);
    return texts;
}

// A bad command line: the usage box, and the same words on standard error or the console.
int refuseCommandLine(MessageRoute& messages, std::string_view word) {
    const std::string usage = commandUsage(loadTexts(), word);
    writeErrorLine("\r\n" + usage);
    messages.show(usage, platform::MessageIcon::Warning);
    return kCommandLineWrong;
}

// The other copy through the system: a copy this start begins, and the program's window, found
// by its class and its mark, that is handed the command in WM_COPYDATA.
class Win32OtherCopy final : public OtherCopy {
  public:
    Win32OtherCopy(platform::Win32System& system, const char* mark)
        : system_(system), mark_(mark) {}

    bool running() override { return system_.openNamedEvent(mark_); }

    bool start(bool tray) override {
        char module[MAX_PATH];
        const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) {
            return false;
        }
        // The program's own file, quoted, and switches of its own: nothing of this start's line
        // or of anything outside goes on the copy's. It gets none of this start's handles.
        std::string line = "\"" + std::string(module, length) + "\"";
        if (tray) {
            line += " /tray";
        }
        // Shown as this start would have been (a shortcut's "Run: minimized", start /min).
        STARTUPINFOA given{};
        given.cb = sizeof given;
        GetStartupInfoA(&given);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if ((given.dwFlags & STARTF_USESHOWWINDOW) != 0) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = given.wShowWindow;
        }
        PROCESS_INFORMATION started{};
        if (!CreateProcessA(module, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &started)) {
            return false;
        }
        CloseHandle(started.hThread);
        process_.reset(started.hProcess);
        processId_ = started.dwProcessId;
        return true;
    }

    void stop() override {
        if (process_ && !ended()) {
            TerminateProcess(process_.get(), static_cast<UINT>(kCommandRefused));
            constexpr DWORD kGoneMs = 5 * 1000;
            WaitForSingleObject(process_.get(), kGoneMs);
        }
        process_.reset();
        processId_ = 0;
    }

    bool ended() override {
        return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
    }

    std::optional<int> ask(std::span<const std::uint8_t> record) override {
        HWND running = window();
        if (running == nullptr) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> bytes(record.begin(), record.end());
        COPYDATASTRUCT data{};
        data.dwData = kCommandMessageId;
        data.cbData = static_cast<DWORD>(bytes.size());
        data.lpData = bytes.data();
        DWORD_PTR answer = kCommandRefused;
        // An import or an apply takes the running copy a moment; a copy that hangs does not
        // hold this one for ever.
        constexpr UINT kAnswerTimeoutMs = 60 * 1000;
        if (SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &answer) == 0) {
            return kCommandRefused;
        }
        return answer == kCommandDone || answer == kCommandNotReady ? static_cast<int>(answer)
                                                                    : kCommandRefused;
    }

    std::optional<std::string> wholePath(const std::string& path) override {
        char full[MAX_PATH];
        const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
        if (length == 0 || length >= MAX_PATH) {
            return std::nullopt;
        }
        return std::string(full, length);
    }

    std::uint32_t nowMs() override { return GetTickCount(); }
    void pause(std::uint32_t ms) override { Sleep(ms); }

  private:
    // The program's window: one that carries the program's mark (other programs' main windows
    // may have the same class name, and one of them would answer a record it does not know with
    // 0, which reads as done), and for a copy this start began, only that copy's.
    HWND window() const {
        HWND candidate = nullptr;
        while ((candidate = FindWindowExA(nullptr, candidate, ids::kMainWindowClass, nullptr)) !=
               nullptr) {
            if (GetPropA(candidate, ids::kMainWindowMark) != candidate) {
                continue;
            }
            DWORD owner = 0;
            GetWindowThreadProcessId(candidate, &owner);
            if (!process_ || owner == processId_) {
                return candidate;
            }
        }
        return nullptr;
    }

    platform::Win32System& system_;
    const char* mark_;
    platform::UniqueKernelObject process_;
    DWORD processId_ = 0;
};

int run(HINSTANCE instance, platform::Win32System& system, MessageRoute& messages) {
    // The command line first: a bad one is refused whether or not a copy runs.
    const std::vector<std::string> args = splitCommandLine(GetCommandLineA());
    ParsedCommand parsed = parseCommand(args);
    if (parsed.error == CommandLineError::None) {
        if (const CommandLineError error = commandArgumentError(parsed.command);
            error != CommandLineError::None) {
            parsed.error = error;
            parsed.word = parsed.command.argument;
        }
    }
    if (parsed.error != CommandLineError::None) {
        return refuseCommandLine(messages, parsed.word);
    }
    const Command& command = parsed.command;

    // A second start hands its command to the copy that runs and ends before it touches anything
    // else; a first start with /apply or /import starts a copy for it and does the same.
    {
        Win32OtherCopy other(system, ids::kInstanceEventName);
        const StartOutcome handed = handToOtherCopy(other, command, HandOverTimes{});
        if (handed.exitCode) {
            return *handed.exitCode;
        }
        if (handed.fellBack) {
            writeErrorLine(loadTexts()[TextId::CommandRunHere]);
        }
    }
    system.createNamedEvent(ids::kInstanceEventName);
    // /export and /status are for scripts and end the program once done: what a box would say,
    // from the missing library on, goes to standard error as a line, and nothing waits for a
    // click.
    const bool commandOnly =
        command.kind == CommandKind::Export || command.kind == CommandKind::Status;
    if (commandOnly) {
        messages.redirect(writeErrorLine);
    }

    ui::win32::initCommonControls(ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS |
                                  ICC_LISTVIEW_CLASSES);
    // The themed buttons, edits and lists of comctl32.dll 6 (Windows XP and later) on their
    // own: the version 5.8 of Windows 2000 does not know this class set.
    ui::win32::initCommonControls(ICC_STANDARD_CLASSES);

    // Without the access library nothing can work: say which file or function is missing, and
    // leave the services alone.
    platform::Win32NdisLibrary::LoadResult library = platform::Win32NdisLibrary::load();
    if (!library.library) {
        messages.show(library.error, platform::MessageIcon::Error);
        return command.kind == CommandKind::None ? kCommandDone : kCommandRefused;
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
    platform::WinmmTonePlayer tones;
    platform::Win32GrowingFile recordFile;
    platform::Win32GrowingFile sessionFile;
    platform::Win32SerialPort gpsPort;
    const MonitoringServices monitoring{tones, recordFile, sessionFile, &gpsPort};
    TMainForm form(application, system, adapter, &profileServices, &monitoring);
    // The installer puts the administrator's profiles beside the program.
    char module[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        std::string folder(module, length);
        folder.erase(folder.find_last_of('\\') + 1);
        form.deployedProfiles = folder + "default.wlp";
    }

    ui::win32::BindingOptions options;
    options.windowIconResource = IDI_WLANUTIL;
    options.trayImageResources = {IDI_TRAY_CONNECTED, IDI_TRAY_DISCONNECTED, IDI_TRAY_NODEVICE};
    options.trayCallbackMessage = ids::kTrayCallbackMessage;
    options.queryMessage = ids::kQueryStateMessage;
    options.measureMessage = ids::kMeasureTextMessage;
    options.textQueryMessage = ids::kQueryTextMessage;
    options.textQueryReply = ids::kQueryTextReply;
    options.textQueryMost = ids::kQueryTextMost;
    // A later start's command that comes while the window is built is asked again: never taken
    // for done.
    options.copyDataUnhandled = kCommandNotReady;
    options.windowMark = ids::kMainWindowMark;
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
    binding.setTextQueryHandler([&](int item) { return form.diagnosticText(item); });
    // A later start's command. Its bytes come from another process: read byte by byte, checked
    // as this start's own line is, and nothing in them reaches a box.
    binding.setCopyDataHandler(
        [&](ULONG_PTR kind, const std::uint8_t* bytes, std::size_t size) -> LRESULT {
            if (kind != kCommandMessageId) {
                return kCommandRefused;
            }
            const std::optional<Command> received = decodeCommandMessage({bytes, size});
            if (!received) {
                return kCommandRefused;
            }
            // This copy still starting (its discovery lets messages in), or an adapter still
            // opening for a command that needs it: the second start asks again.
            const bool needsAdapter =
                received->kind == CommandKind::Apply || received->kind == CommandKind::Status;
            if (form.startingUp() ||
                (needsAdapter && !form.session.AdapterReady() && form.session.AdapterCount() > 0)) {
                return kCommandNotReady;
            }
            // A command that writes a file opens no box here either: what a box would say goes
            // to a balloon, and the exit code tells the second start.
            const bool writesFile =
                received->kind == CommandKind::Export || received->kind == CommandKind::Status;
            if (writesFile) {
                form.messages.redirect([&form](std::string_view text) { form.ShowBalloon(text); });
            }
            struct Unredirect {
                MessageRoute& route;
                bool on;
                ~Unredirect() {
                    if (on) {
                        route.redirect(nullptr);
                    }
                }
            } unredirect{form.messages, writesFile};
            try {
                return form.RunCommand(*received);
            } catch (...) {
                return kCommandRefused;
            }
        });

    form.commandOnly = commandOnly;
    if (commandOnly) {
        form.messages.redirect(writeErrorLine);
    }
    // An error in the start-up sequence is reported; the window opens all the same.
    ui::dispatch([&] { form.FormCreate(); });
    int exitCode = kCommandDone;
    // /export and /status end the program once done: the window is never shown.
    if (commandOnly) {
        ui::dispatch([&] { exitCode = form.RunCommand(command); });
        binding.destroyWindow();
        ui::setErrorReportHandler(nullptr);
        system.setMessageOwner(nullptr);
        return exitCode;
    }
    if (command.tray) {
        form.TrayIcon1.minimize();
    }
    binding.show();
    if (command.kind != CommandKind::None) {
        exitCode = kCommandRefused;
        ui::dispatch([&] { exitCode = form.RunCommand(command); });
    }
    binding.runMessageLoop();
    // The loop also ends on a terminate request with the window still there: destroying it
    // now runs the form's destruction handler, which closes the adapter.
    binding.destroyWindow();
    ui::setErrorReportHandler(nullptr);
    system.setMessageOwner(nullptr);
    // The command's outcome, for whoever waited for this start to end.
    return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    platform::Win32System system;
    MessageRoute messages(system);
    try {
        return run(instance, system, messages);
    } catch (const std::exception& error) {
        system.setMessageOwner(nullptr);
        messages.show(error.what(), platform::MessageIcon::Error);
    } catch (...) {
        system.setMessageOwner(nullptr);
        messages.show("Unknown error", platform::MessageIcon::Error);
    }
    return kCommandRefused;
}
