// The target of wlandrive: finding the main window and its controls, reading and writing the
// target's memory, and sending messages with an eye on message boxes.
#include "Driver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace wlandrive {

namespace {

// Shared by the top-level and the child enumeration. `list` is the address of the caller's vector,
// which stays valid because both enumerations finish before they return. TRUE keeps the
// enumeration going.
BOOL CALLBACK collectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

std::string className(HWND window) {
    // Zeroed beforehand, so that a window that is already gone gives an empty name instead of
    // leftover bytes.
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

bool classIs(HWND window, const char* name) {
    // Windows treats class names without regard to case, so "COMBOBOX" has to match "ComboBox"
    // here too.
    return lstrcmpiA(className(window).c_str(), name) == 0;
}

DWORD processOf(HWND window) {
    // Stays 0 for a window that no longer exists, so such a window matches no program being looked
    // for.
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> windows;
    // The enumeration covers children of children as well, which is how Driver::control finds a
    // control that sits on a page inside the tab control.
    EnumChildWindows(parent, collectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> windowsOfClass(DWORD pid, const char* name) {
    std::vector<HWND> found;
    // With a null parent the search runs over the top-level windows, and each hit is passed back
    // in as the place to go on from. Hidden windows are left out, so a dialog counts only once it
    // is on screen.
    for (HWND window = FindWindowExA(nullptr, nullptr, name, nullptr); window != nullptr;
         window = FindWindowExA(nullptr, window, name, nullptr)) {
        if (processOf(window) == pid && IsWindowVisible(window)) {
            found.push_back(window);
        }
    }
    return found;
}

std::wstring windowTextW(HWND window, unsigned timeoutMs) {
    DWORD_PTR length = 0;
    // GetWindowText does not fetch the text of a control in another process, so the messages are
    // sent directly, with a time limit in case the program is busy.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, timeoutMs, &length)) {
        fail("no reply to WM_GETTEXTLENGTH within " + std::to_string(timeoutMs) + " ms");
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_NORMAL, timeoutMs, &copied)) {
        fail("no reply to WM_GETTEXT within " + std::to_string(timeoutMs) + " ms");
    }
    // The text may change between the two messages. `copied` then decides, but never beyond the
    // buffer without its zero: for a length of 5 the buffer has 6 elements, and a reply of 3
    // leaves 3, while no reply can leave more than 5.
    text.resize(std::min<std::size_t>(copied, text.size() - 1));
    return text;
}

// Windows and Wine give a message box's static text the identifier 0xFFFF; fall back to the
// first non-empty static control.
std::string messageBoxText(HWND dialog, unsigned timeoutMs) {
    if (HWND text = GetDlgItem(dialog, 0xFFFF)) {
        return toAnsi(windowTextW(text, timeoutMs));
    }
    std::string result;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // An empty static control, such as one that holds only the icon, does not end the search.
        // A box without any text gives an empty string.
        if (classIs(child, "Static")) {
            result = toAnsi(windowTextW(child, timeoutMs));
            if (!result.empty()) {
                break;
            }
        }
    }
    return result;
}

// --- RemoteBuffer ---------------------------------------------------------------------------

RemoteBuffer::RemoteBuffer(HANDLE process, std::size_t size) : process_(process), size_(size) {
    // Memory inside the target, because the records sent to its controls carry addresses that must
    // be valid there. If this fails the constructor throws, the destructor does not run, and there
    // is nothing to release.
    address_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (address_ == nullptr) {
        fail("cannot place data in the target process (VirtualAllocEx, " + lastErrorText() + ")");
    }
}

RemoteBuffer::~RemoteBuffer() {
    // MEM_RELEASE frees the whole region and demands a size of 0. The process handle is only
    // borrowed: it is not closed here and has to stay open as long as the buffer lives.
    VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

// An address in the target, given as a number for use in lParam or a record. It means nothing in
// this process, and the offset is not checked here, only in read and write.
std::uintptr_t RemoteBuffer::at(std::size_t offset) const {
    return reinterpret_cast<std::uintptr_t>(address_) + offset;
}

void RemoteBuffer::write(std::size_t offset, const void* data, std::size_t size) {
    check(offset, size);
    SIZE_T written = 0;
    // A partial transfer counts as a failure too, so a control never gets half a record.
    if (!WriteProcessMemory(process_, reinterpret_cast<void*>(at(offset)), data, size, &written) ||
        written != size) {
        fail("cannot write to the target process (" + lastErrorText() + ")");
    }
}

void RemoteBuffer::read(std::size_t offset, void* data, std::size_t size) const {
    check(offset, size);
    SIZE_T got = 0;
    if (!ReadProcessMemory(process_, reinterpret_cast<const void*>(at(offset)), data, size, &got) ||
        got != size) {
        fail("cannot read from the target process (" + lastErrorText() + ")");
    }
}

std::string RemoteBuffer::readText(std::size_t offset, std::size_t maxBytes) const {
    // Fetches all `maxBytes`, however short the text is, so that many bytes must lie within the
    // buffer. The text ends at the first zero; without one, find gives npos and min keeps the full
    // length.
    std::string text(maxBytes, '\0');
    read(offset, text.data(), maxBytes);
    text.resize(std::min(text.find('\0'), maxBytes));
    return text;
}

void RemoteBuffer::check(std::size_t offset, std::size_t size) const {
    // Written without offset + size, which could wrap round. The first test makes the subtraction
    // valid: in a buffer of 100, offset 90 with size 20 fails because only 10 bytes are left.
    if (offset > size_ || size > size_ - offset) {
        fail("internal: remote buffer access out of bounds");
    }
}

// --- ReplyWindow ----------------------------------------------------------------------------

namespace {
constexpr const wchar_t* kReplyWindowClass = L"WlandriveReply";
}  // namespace

ReplyWindow::ReplyWindow() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &ReplyWindow::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kReplyWindowClass;
    // Registered once per process (--serve makes a driver per invocation).
    if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        fail("cannot register the reply window's class (" + lastErrorText() + ")");
    }
    // A message-only window: it is never shown, is not found among the top-level windows and gets
    // no broadcasts, but can still be sent WM_COPYDATA.
    hwnd_ = CreateWindowExW(0, kReplyWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (hwnd_ == nullptr) {
        fail("cannot make the reply window (" + lastErrorText() + ")");
    }
    // Set after creation, so messages that arrive during CreateWindowExW find no object and go to
    // the default handling. The window keeps this address, so the object must not move; Driver
    // holds it through a pointer.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ReplyWindow::~ReplyWindow() {
    // A window can be destroyed only by the thread that made it, so the object has to end on the
    // thread that created it.
    DestroyWindow(hwnd_);
}

// To be called before the request goes out: the procedure accepts an answer only from this sender
// with this kind, and an answer stored earlier is cleared so that it is not taken for the new one.
void ReplyWindow::expect(HWND sender, ULONG_PTR kind) {
    sender_ = sender;
    kind_ = kind;
    answered_ = false;
    answer_.clear();
}

LRESULT CALLBACK ReplyWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Runs on the thread that made the window, while that thread handles messages sent to it, so
    // the fields need no lock.
    auto* self = reinterpret_cast<ReplyWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message != WM_COPYDATA || self == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // The system's copy of the sender's bytes, valid during this call.
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // A null lpData is accepted only together with a size of 0, which makes an empty answer valid.
    // Anything that does not match is refused with FALSE and leaves the stored answer as it was.
    if (data == nullptr || reinterpret_cast<HWND>(wParam) != self->sender_ ||
        data->dwData != self->kind_ || (data->cbData > 0 && data->lpData == nullptr)) {
        return FALSE;
    }
    // Copied by length, so zero bytes inside the answer survive.
    self->answer_.assign(static_cast<const char*>(data->lpData), data->cbData);
    self->answered_ = true;
    return TRUE;
}

// --- sending --------------------------------------------------------------------------------

// One send at a time, performed by a helper thread so that the caller can watch for message
// boxes meanwhile. The thread shares the job's ownership, so a job abandoned to a still-running
// handler stays valid; it ends once its job is abandoned or its driver goes (`quit`), after
// the send it may be blocked in has returned. A server that runs many invocations must not
// keep one thread per invocation.
struct SendJob {
    // Atomic because the caller may set it while the thread is running. The other fields are
    // plain: the caller fills in the request before signalling `request`, and the thread fills in
    // `ok` and `result` before signalling `done`.
    std::atomic<bool> quit{false};
    // Both events reset themselves, so one signal lets exactly one wait through and nothing needs
    // clearing between sends.
    wlan::platform::UniqueKernelObject request{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    wlan::platform::UniqueKernelObject done{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    HWND target = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool ansi = false;
    bool ok = false;
    LRESULT result = 0;
};

namespace {

std::shared_ptr<SendJob> startSender() {
    auto job = std::make_shared<SendJob>();
    if (!job->request || !job->done) {
        fail("cannot create an event (" + lastErrorText() + ")");
    }
    // The lambda keeps its own share of the job, so the events and fields outlive the driver if
    // need be. The thread is detached because joining it could block for as long as the target's
    // handler runs.
    std::thread([job] {
        for (;;) {
            WaitForSingleObject(job->request.get(), INFINITE);
            // stopSender wakes the thread through the same event as a request, so the flag is
            // tested before the fields are used; otherwise the last message would be sent again.
            if (job->quit) {
                return;
            }
            DWORD_PTR result = 0;
            const LRESULT ok =
                job->ansi ? SendMessageTimeoutA(job->target, job->message, job->wParam, job->lParam,
                                                SMTO_NORMAL, INFINITE, &result)
                          : SendMessageTimeoutW(job->target, job->message, job->wParam, job->lParam,
                                                SMTO_NORMAL, INFINITE, &result);
            job->ok = ok != 0;
            job->result = static_cast<LRESULT>(result);
            SetEvent(job->done.get());
            // The job may have been abandoned during the send; the thread then leaves, and its
            // share of the job goes with it.
            if (job->quit) {
                return;
            }
        }
    }).detach();
    return job;
}

// Lets the job's thread end: at once when it waits for a request, after its send otherwise.
void stopSender(std::shared_ptr<SendJob>& job) {
    if (job) {
        // The flag comes before the signal, or the thread could wake, see no reason to stop and
        // repeat its last send. The reset drops only the driver's share.
        job->quit = true;
        SetEvent(job->request.get());
        job.reset();
    }
}

}  // namespace

// --- Driver ---------------------------------------------------------------------------------

Driver::~Driver() {
    stopSender(sender_);
}

HWND Driver::window() {
    // The found window is reused while it exists. Once it is gone the search starts again, so a
    // driver can follow a program that has been restarted.
    if (window_ != nullptr && IsWindow(window_)) {
        return window_;
    }
    HWND found = nullptr;
    // Never the driver's own (foreign-window makes one of the program's class).
    waitFor(timeoutMs, [&] {
        found = FindWindowExA(nullptr, nullptr, windowClass.c_str(), nullptr);
        while (found != nullptr && processOf(found) == GetCurrentProcessId()) {
            found = FindWindowExA(nullptr, found, windowClass.c_str(), nullptr);
        }
        return found != nullptr;
    });
    if (found == nullptr) {
        fail("no window of class " + windowClass + " appeared within " + std::to_string(timeoutMs) +
             " ms");
    }
    attach(found);
    return window_;
}

HANDLE Driver::process() {
    // Brings pid_ and process_ up to date with the present window before they are used. A refused
    // OpenProcess is reported only here, so commands that just send messages work without the
    // handle.
    window();
    if (!process_) {
        fail("cannot open the target process " + std::to_string(pid_));
    }
    return process_.get();
}

DWORD Driver::pid() {
    window();
    return pid_;
}

HWND Driver::control(std::string_view nameOrId) {
    // Resolved before the wait, so that an unknown name is a usage error at once and not after the
    // whole timeout.
    const int id = controlId(nameOrId);
    HWND found = nullptr;
    // The program creates its controls after its window, so give them the timeout too.
    waitFor(timeoutMs, [&] {
        for (HWND child : childWindows(window())) {
            if (GetDlgCtrlID(child) == id) {
                found = child;
                return true;
            }
        }
        return false;
    });
    if (found == nullptr) {
        fail("control " + std::string(nameOrId) + " (id " + std::to_string(id) +
             ") is not in the window");
    }
    return found;
}

HWND Driver::usable(std::string_view nameOrId) {
    HWND found = control(nameOrId);
    // Tested once, with no waiting: a control that is still disabled at this moment ends the run.
    if (!IsWindowEnabled(found)) {
        fail(std::string(nameOrId) + " is disabled");
    }
    return found;
}

int Driver::controlId(std::string_view nameOrId) {
    long long number = 0;
    // A number wins over a name and may be decimal, hex or octal: "0x3E9" gives 1001. It is not
    // checked against the list, so controls without a listed name can be reached. Names must match
    // exactly, including case.
    if (parseInt(nameOrId, number)) {
        return static_cast<int>(number);
    }
    for (const auto& entry : wlan::ids::kControlNames) {
        if (nameOrId == entry.name) {
            return entry.id;
        }
    }
    throw UsageError("unknown control name '" + std::string(nameOrId) + "'");
}

LRESULT Driver::send(HWND target, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // The calling thread blocks until the reply, so a message whose handler opens a modal box
    // would run into the timeout here; sendWatched is for those.
    if (!SendMessageTimeoutW(target, message, wParam, lParam, SMTO_NORMAL, timeoutMs, &result)) {
        fail("no reply to message " + hex(message) + " within " + std::to_string(timeoutMs) +
             " ms (" + lastErrorText() + ")");
    }
    return static_cast<LRESULT>(result);
}

SendOutcome Driver::sendWatched(HWND target, UINT message, WPARAM wParam, LPARAM lParam,
                                bool ansi) {
    const DWORD targetPid = pid();
    // Taken before the message goes out. Taken later, the list could already hold the box this
    // message opens, which would then pass for an old one.
    const std::vector<HWND> before = windowsOfClass(targetPid, kDialogClass);
    if (!sender_) {
        sender_ = startSender();
    }
    // Writing the fields is free of races because a kept job is always idle: whenever a send has
    // not been answered, stopSender has dropped the job and a new one is made above.
    SendJob& job = *sender_;
    job.target = target;
    job.message = message;
    job.wParam = wParam;
    job.lParam = lParam;
    job.ansi = ansi;
    SetEvent(job.request.get());
    // Wake on the reply at once; look for a new message box every 10 ms meanwhile.
    SendOutcome outcome;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool replied = false;
    while (!replied && outcome.messageBox == nullptr && Clock::now() < deadline) {
        // This wait is also the pause between two looks for a box. A reply is tested first, so a
        // message that has been answered never reports a box.
        replied = WaitForSingleObject(job.done.get(), 10) == WAIT_OBJECT_0;
        if (replied) {
            break;
        }
        for (HWND dialog : windowsOfClass(targetPid, kDialogClass)) {
            if (std::find(before.begin(), before.end(), dialog) == before.end()) {
                outcome.messageBox = dialog;
                break;
            }
        }
    }
    if (replied) {
        // The helper sends without a time limit, so a failure here means that the send itself
        // failed, not that the program was slow.
        if (!job.ok) {
            fail("message " + hex(message) + " was not delivered (the window is gone?)");
        }
        outcome.replied = true;
        outcome.result = job.result;
        return outcome;
    }
    // The handler is still running (inside its message box, or busy): leave the helper
    // thread blocked in its send (it ends when the send returns); the next send gets a new one.
    stopSender(sender_);
    // Reached with the job already dropped, so even after this failure the next send starts with a
    // fresh thread.
    if (outcome.messageBox == nullptr) {
        fail("the program did not finish handling message " + hex(message) + " within " +
             std::to_string(timeoutMs) + " ms");
    }
    return outcome;
}

void Driver::reportBox(const SendOutcome& outcome) {
    // Without a box nothing is printed, so callers can pass on any outcome.
    if (outcome.messageBox != nullptr) {
        emitAs("msgbox", messageBoxText(outcome.messageBox, timeoutMs));
    }
}

void Driver::requireSameBitness() {
    BOOL selfWow = FALSE;
    BOOL targetWow = FALSE;
    IsWow64Process(GetCurrentProcess(), &selfWow);
    IsWow64Process(process(), &targetWow);
    // On 64-bit Windows the flag is TRUE for a 32-bit program, on 32-bit Windows it is FALSE for
    // all. Equal flags therefore mean equal pointer size and record layout; a 64-bit driver with a
    // 32-bit target gives FALSE and TRUE and fails.
    if (selfWow != targetWow) {
        fail("the driver and the program differ in bitness: build both in the same build");
    }
}

ReplyWindow& Driver::replyWindow() {
    // Made on first use, so commands that expect no answer register no class and make no window.
    // Later calls return the same window, on which expect must be called again.
    if (!reply_) {
        reply_ = std::make_unique<ReplyWindow>();
    }
    return *reply_;
}

void Driver::attach(HWND window) {
    window_ = window;
    pid_ = processOf(window);
    // The rights match the uses: VM_OPERATION to allocate and free memory in the target, VM_READ
    // and VM_WRITE to copy, QUERY_INFORMATION for the bitness test, SYNCHRONIZE to wait on the
    // process. A failure is not reported here; process() does that when the handle is needed.
    process_.reset(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE |
                                   PROCESS_QUERY_INFORMATION | SYNCHRONIZE,
                               FALSE, pid_));
}

}  // namespace wlandrive
