// wlandrive's commands for the program's message boxes: reading one, counting them, and
// answering one as a user would.
#include "Command.h"

namespace wlandrive {

namespace {

std::vector<HWND> openBoxes(Driver& d) {
    return windowsOfClass(d.pid(), kDialogClass);
}

HWND firstOpenBox(Driver& d) {
    const auto boxes = openBoxes(d);
    if (boxes.empty()) {
        fail("no message box is open");
    }
    return boxes.front();
}

// Presses the box's OK button (Cancel on a box without one) as a user's click does, and waits
// until the box is gone: the program's call that showed it has then returned.
void pressOk(Driver& d, HWND box) {
    HWND button = GetDlgItem(box, IDOK);
    if (button == nullptr) {
        button = GetDlgItem(box, IDCANCEL);
    }
    if (button != nullptr) {
        PostMessageW(button, BM_CLICK, 0, 0);
    } else {
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    if (!d.waitUntil([&] { return !IsWindow(box); })) {
        fail("the message box stayed open");
    }
}

void msgbox(Driver& d, const Args&) {
    HWND box = nullptr;
    if (!d.waitUntil([&] {
            const auto boxes = openBoxes(d);
            box = boxes.empty() ? nullptr : boxes.front();
            return box != nullptr;
        })) {
        fail("no message box is open");
    }
    emitAs("msgbox.caption", toAnsi(windowTextW(box, d.timeoutMs)));
    emitAs("msgbox", messageBoxText(box, d.timeoutMs));
}

void noMsgbox(Driver& d, const Args&) {
    const auto boxes = openBoxes(d);
    if (!boxes.empty()) {
        fail("a message box is open: " + messageBoxText(boxes.front(), d.timeoutMs));
    }
}

void msgboxCount(Driver& d, const Args&) {
    emit(std::to_string(openBoxes(d).size()));
}

void msgboxOk(Driver& d, const Args&) {
    pressOk(d, firstOpenBox(d));
}

void msgboxDismiss(Driver& d, const Args&) {
    const auto boxes = openBoxes(d);
    emit(std::to_string(boxes.size()));
    if (!boxes.empty()) {
        pressOk(d, boxes.front());
    }
}

constexpr Command kCommands[] = {
    {"msgbox", "", "the text of the program's open message box (waits for one)", msgbox},
    {"no-msgbox", "", "fail when the program shows a message box", noMsgbox},
    {"msgbox-count", "", "the number of message boxes the program has open", msgboxCount},
    {"msgbox-ok", "", "press OK on the program's open message box", msgboxOk},
    {"msgbox-dismiss", "",
     "print how many message boxes the program has open, then press OK on one, if any",
     msgboxDismiss},
};

}  // namespace

std::span<const Command> messageBoxCommands() {
    return kCommands;
}

}  // namespace wlandrive
