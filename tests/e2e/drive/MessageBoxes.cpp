// wlandrive's commands for the program's message boxes: reading one, counting them, and
// answering one as a user would; and for its name prompt, a dialog of the same class with an
// edit.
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

// The open dialog that holds an edit: the program's name prompt.
HWND openPrompt(Driver& d) {
    HWND prompt = nullptr;
    if (!d.waitUntil([&] {
            for (HWND box : openBoxes(d)) {
                if (FindWindowExA(box, nullptr, "Edit", nullptr) != nullptr) {
                    prompt = box;
                    return true;
                }
            }
            return false;
        })) {
        fail("no name prompt is open");
    }
    return prompt;
}

// Presses a dialog button as a user's click does and waits until the dialog is gone.
void pressButton(Driver& d, HWND dialog, int id, const char* what) {
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr || !IsWindowEnabled(button)) {
        fail(std::string("the name prompt has no usable ") + what + " button");
    }
    PostMessageW(button, BM_CLICK, 0, 0);
    if (!d.waitUntil([&] { return !IsWindow(dialog); })) {
        fail("the name prompt stayed open");
    }
}

// Replaces the edit's text as typing over a selection would, then presses OK. The text goes
// in as characters, so the edit's length limit applies as it does to a user.
void promptAnswer(Driver& d, const Args& a) {
    const HWND prompt = openPrompt(d);
    const HWND edit = FindWindowExA(prompt, nullptr, "Edit", nullptr);
    d.send(edit, EM_SETSEL, 0, -1);
    d.send(edit, WM_CHAR, VK_BACK, 1);
    for (char ch : a[0]) {
        SendMessageTimeoutA(edit, WM_CHAR, static_cast<unsigned char>(ch), 1, SMTO_ABORTIFHUNG,
                            d.timeoutMs, nullptr);
    }
    emitAs("prompt.text", toAnsi(windowTextW(edit, d.timeoutMs)));
    pressButton(d, prompt, IDOK, "OK");
}

void promptCancel(Driver& d, const Args&) {
    pressButton(d, openPrompt(d), IDCANCEL, "Cancel");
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
    {"prompt-answer", "TEXT",
     "type TEXT into the program's open name prompt in place of its text, print what the edit "
     "then holds, and press OK",
     promptAnswer},
    {"prompt-cancel", "", "press Cancel on the program's open name prompt", promptCancel},
};

}  // namespace

std::span<const Command> messageBoxCommands() {
    return kCommands;
}

}  // namespace wlandrive
