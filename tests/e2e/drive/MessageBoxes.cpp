// wlandrive's commands for the program's message boxes: reading one, counting them, and
// answering one as a user would; for its name prompt, a dialog of the same class with an edit;
// and for the standard open and save dialogs it shows, with the tick box it adds to the save
// dialog; and for its question for two choices, a dialog of that class with two drop-down lists.
#include <algorithm>

#include "Command.h"
#include "Controls.h"

namespace wlandrive {

namespace {

std::vector<HWND> openBoxes(Driver& d) {
    return windowsOfClass(d.pid(), kDialogClass);
}

// The first of the program's boxes, once one is open.
HWND awaitBox(Driver& d) {
    HWND box = nullptr;
    if (!d.waitUntil([&] {
            const auto boxes = openBoxes(d);
            box = boxes.empty() ? nullptr : boxes.front();
            return box != nullptr;
        })) {
        fail("no message box is open");
    }
    return box;
}

HWND firstOpenBox(Driver& d) {
    const auto boxes = openBoxes(d);
    if (boxes.empty()) {
        fail("no message box is open");
    }
    return boxes.front();
}

// Clicks a button of the box as a user does, and waits until the box is gone: the program's
// call that showed it has then returned.
void pressBoxButton(Driver& d, HWND box, HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
    if (!d.waitUntil([&] { return !IsWindow(box); })) {
        fail("the message box stayed open");
    }
}

// Presses the box's OK button; on a box without one Cancel, or No on a question (the answer
// that changes nothing).
void pressOk(Driver& d, HWND box) {
    for (int id : {IDOK, IDCANCEL, IDNO}) {
        if (HWND button = GetDlgItem(box, id)) {
            pressBoxButton(d, box, button);
            return;
        }
    }
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    if (!d.waitUntil([&] { return !IsWindow(box); })) {
        fail("the message box stayed open");
    }
}

// The buttons a message box can have, by the names the commands take.
struct BoxButton {
    const char* name;
    int id;
};
constexpr BoxButton kBoxButtons[] = {
    {"ok", IDOK}, {"cancel", IDCANCEL}, {"yes", IDYES}, {"no", IDNO}};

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

// The open dialog with two drop-down lists (the program's question for two choices), and its
// labels and lists in window order.
struct ChoiceDialog {
    HWND dialog = nullptr;
    std::vector<HWND> labels;
    std::vector<HWND> lists;
};

ChoiceDialog openChoiceDialog(Driver& d) {
    ChoiceDialog found;
    if (!d.waitUntil([&] {
            for (HWND box : openBoxes(d)) {
                ChoiceDialog candidate{box, {}, {}};
                for (HWND child : childWindows(box)) {
                    if (classIs(child, "ComboBox")) {
                        candidate.lists.push_back(child);
                    } else if (classIs(child, "Static")) {
                        candidate.labels.push_back(child);
                    }
                }
                if (candidate.lists.size() == 2 && candidate.labels.size() == 2) {
                    found = candidate;
                    return true;
                }
            }
            return false;
        })) {
        fail("no dialog with two drop-down lists is open");
    }
    return found;
}

void choiceDialog(Driver& d, const Args&) {
    const ChoiceDialog choice = openChoiceDialog(d);
    emitAs("choice-dialog", toAnsi(windowTextW(choice.dialog, d.timeoutMs)));
    for (std::size_t n = 0; n < 2; ++n) {
        const std::string key = "choice-dialog." + std::to_string(n + 1);
        emitAs(key + ".label", toAnsi(windowTextW(choice.labels[n], d.timeoutMs)));
        emitAs(key + ".chosen", textOf(d, choice.lists[n]));
        std::string items;
        for (const std::string& item : comboItems(d, choice.lists[n])) {
            items += (items.empty() ? "" : ",") + item;
        }
        emitAs(key + ".items", items);
    }
}

// Chooses the items of these texts in the two lists, as a user's pick does, and presses OK.
void choiceDialogAnswer(Driver& d, const Args& a) {
    const ChoiceDialog choice = openChoiceDialog(d);
    for (std::size_t n = 0; n < 2; ++n) {
        const std::vector<std::string> items = comboItems(d, choice.lists[n]);
        const auto at = std::find(items.begin(), items.end(), a[n]);
        if (at == items.end()) {
            fail("list " + std::to_string(n + 1) + " has no item " + a[n]);
        }
        d.send(choice.lists[n], CB_SETCURSEL, static_cast<WPARAM>(at - items.begin()));
        PostMessageW(choice.dialog, WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(choice.lists[n]), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(choice.lists[n]));
    }
    pressButton(d, choice.dialog, IDOK, "OK");
}

void choiceDialogCancel(Driver& d, const Args&) {
    pressButton(d, openChoiceDialog(d).dialog, IDCANCEL, "Cancel");
}

// The standard file dialogs' file name box: the explorer-style dialog's combo box (cmb13 in
// the common dialog library's numbering) or, in older layouts, its edit (edt1).
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
// What the program adds below the save dialog's controls: the tick box and its warning.
constexpr int kTickBox = 200;
constexpr int kTickWarning = 201;

HWND descendant(HWND parent, int id) {
    for (HWND child : childWindows(parent)) {
        if (GetDlgCtrlID(child) == id) {
            return child;
        }
    }
    return nullptr;
}

HWND fileNameBox(HWND dialog) {
    HWND box = descendant(dialog, kFileNameCombo);
    return box != nullptr ? box : descendant(dialog, kFileNameEdit);
}

// The program's open file dialog (open or save): a dialog holding a file name box.
HWND openFileDialog(Driver& d) {
    HWND found = nullptr;
    if (!d.waitUntil([&] {
            for (HWND box : openBoxes(d)) {
                if (fileNameBox(box) != nullptr) {
                    found = box;
                    return true;
                }
            }
            return false;
        })) {
        fail("no file dialog is open");
    }
    return found;
}

void fileDialog(Driver& d, const Args&) {
    emit(toAnsi(windowTextW(openFileDialog(d), d.timeoutMs)));
}

void fileDialogControls(Driver& d, const Args&) {
    std::vector<std::string> lines;
    for (HWND child : childWindows(openFileDialog(d))) {
        lines.push_back(hex(static_cast<unsigned>(GetDlgCtrlID(child))) + " " + className(child) +
                        (IsWindowVisible(child) ? " visible " : " hidden ") +
                        toAnsi(windowTextW(child, d.timeoutMs)));
    }
    emitLines(lines);
}

// The tick box's caption and state, and the warning when it shows.
void emitTick(Driver& d, HWND dialog) {
    HWND tick = descendant(dialog, kTickBox);
    HWND warning = descendant(dialog, kTickWarning);
    if (tick == nullptr || warning == nullptr) {
        fail("the file dialog has no tick box");
    }
    emitAs("tick.caption", toAnsi(windowTextW(tick, d.timeoutMs)));
    emitAs("tick.checked", std::to_string(d.send(tick, BM_GETCHECK)));
    emitAs("tick.warning",
           IsWindowVisible(warning) ? toAnsi(windowTextW(warning, d.timeoutMs)) : std::string());
}

void fileDialogTickState(Driver& d, const Args&) {
    emitTick(d, openFileDialog(d));
}

// Clicks the tick box as a user does, then reports it.
void fileDialogTick(Driver& d, const Args&) {
    const HWND dialog = openFileDialog(d);
    HWND tick = descendant(dialog, kTickBox);
    if (tick == nullptr) {
        fail("the file dialog has no tick box");
    }
    d.sendWatched(tick, BM_CLICK, 0, 0);
    emitTick(d, dialog);
}

// Types `path` as the file name and presses the dialog's OK button (Save or Open).
void typeFileNameAndPressOk(Driver& d, HWND dialog, const std::string& path) {
    HWND edit = fileNameBox(dialog);
    if (!classIs(edit, "Edit")) {
        edit = nullptr;
        for (HWND child : childWindows(fileNameBox(dialog))) {
            if (classIs(child, "Edit")) {
                edit = child;
                break;
            }
        }
    }
    if (edit == nullptr) {
        fail("the file dialog's file name box has no edit");
    }
    const std::wstring name = toWide(path);
    SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()),
                        SMTO_ABORTIFHUNG, d.timeoutMs, nullptr);
    HWND ok = GetDlgItem(dialog, IDOK);
    if (ok == nullptr) {
        fail("the file dialog has no OK button");
    }
    PostMessageW(ok, BM_CLICK, 0, 0);
}

// Chooses type N (1..) in the open file dialog's list of types as a user does, and prints the
// type chosen.
void fileDialogType(Driver& d, const Args& a) {
    constexpr int kTypeList = 0x470;  // the common dialogs' cmb1
    const HWND dialog = openFileDialog(d);
    const HWND list = descendant(dialog, kTypeList);
    const long long type = requireInt(a[0], "N");
    if (list == nullptr) {
        fail("the file dialog has no list of types");
    }
    if (type < 1 || type > d.send(list, CB_GETCOUNT)) {
        fail("the file dialog has no type " + a[0]);
    }
    d.send(list, CB_SETCURSEL, static_cast<WPARAM>(type - 1));
    // A user's choice in a drop-down list tells the change, then that the choice stands (which
    // is what Wine's dialog takes the new type at).
    for (const WORD code : {CBN_SELCHANGE, CBN_SELENDOK}) {
        d.send(GetParent(list), WM_COMMAND, MAKEWPARAM(kTypeList, code),
               reinterpret_cast<LPARAM>(list));
    }
    std::wstring text(static_cast<std::size_t>(d.send(list, CB_GETLBTEXTLEN, type - 1)) + 1, L'\0');
    SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(type - 1),
                 reinterpret_cast<LPARAM>(text.data()));
    emit(toAnsi(std::wstring_view(text.c_str())));
}

// Types PATH as the file name and presses the dialog's OK button (Save or Open); waits until
// the dialog has closed, and fails if a box opened in its place (a question or a refusal of
// the common dialog library).
void fileDialogAnswer(Driver& d, const Args& a) {
    const HWND dialog = openFileDialog(d);
    typeFileNameAndPressOk(d, dialog, a[0]);
    if (!d.waitUntil([&] { return !IsWindow(dialog) || openBoxes(d).size() > 1; }) ||
        IsWindow(dialog)) {
        fail("the file dialog stayed open");
    }
}

// The same for a file that exists: the save dialog asks whether to replace it, and Yes is
// pressed on that question; waits until the dialog has closed.
void fileDialogReplace(Driver& d, const Args& a) {
    const HWND dialog = openFileDialog(d);
    typeFileNameAndPressOk(d, dialog, a[0]);
    HWND question = nullptr;
    if (!d.waitUntil([&] {
            for (HWND box : openBoxes(d)) {
                if (box != dialog && GetDlgItem(box, IDYES) != nullptr) {
                    question = box;
                    return true;
                }
            }
            return !IsWindow(dialog);
        }) ||
        question == nullptr) {
        fail("the save dialog did not ask whether to replace the file");
    }
    PostMessageW(GetDlgItem(question, IDYES), BM_CLICK, 0, 0);
    if (!d.waitUntil([&] { return !IsWindow(dialog); })) {
        fail("the file dialog stayed open");
    }
}

void fileDialogCancel(Driver& d, const Args&) {
    const HWND dialog = openFileDialog(d);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    if (!d.waitUntil([&] { return !IsWindow(dialog); })) {
        fail("the file dialog stayed open");
    }
}

void msgbox(Driver& d, const Args&) {
    const HWND box = awaitBox(d);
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

// The box's buttons in the order of kBoxButtons, the default one (where Enter lands) marked
// with a '*': "yes no*".
void msgboxButtons(Driver& d, const Args&) {
    const HWND box = awaitBox(d);
    const LRESULT defaultId = d.send(box, DM_GETDEFID);
    std::string buttons;
    for (const BoxButton& button : kBoxButtons) {
        if (GetDlgItem(box, button.id) == nullptr) {
            continue;
        }
        buttons += buttons.empty() ? "" : " ";
        buttons += button.name;
        const HWND control = GetDlgItem(box, button.id);
        const bool defaultStyle =
            (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if ((HIWORD(defaultId) == DC_HASDEFID && LOWORD(defaultId) == button.id) || defaultStyle) {
            buttons += '*';
        }
    }
    emit(buttons);
}

void msgboxPress(Driver& d, const Args& a) {
    const HWND box = firstOpenBox(d);
    for (const BoxButton& button : kBoxButtons) {
        if (lstrcmpiA(a[0].c_str(), button.name) == 0) {
            HWND control = GetDlgItem(box, button.id);
            if (control == nullptr) {
                fail("the message box has no " + a[0] + " button");
            }
            pressBoxButton(d, box, control);
            return;
        }
    }
    fail("no button is called " + a[0] + " (ok, cancel, yes, no)");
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
    {"msgbox-ok", "",
     "press OK on the program's open message box (Cancel without one, No on a question)", msgboxOk},
    {"msgbox-buttons", "",
     "the buttons of the program's open message box (waits for one): ok, cancel, yes, no, the "
     "default one marked *",
     msgboxButtons},
    {"msgbox-press", "BUTTON",
     "press BUTTON (ok, cancel, yes or no) on the program's open message box", msgboxPress},
    {"msgbox-dismiss", "",
     "print how many message boxes the program has open, then press OK on one, if any",
     msgboxDismiss},
    {"prompt-answer", "TEXT",
     "type TEXT into the program's open name prompt in place of its text, print what the edit "
     "then holds, and press OK",
     promptAnswer},
    {"prompt-cancel", "", "press Cancel on the program's open name prompt", promptCancel},
    {"choice-dialog", "",
     "the program's open question for two choices (waits for one): its title, and each list's "
     "label, chosen item and items",
     choiceDialog},
    {"choice-dialog-answer", "FIRST SECOND",
     "choose the items FIRST and SECOND (their texts) in the open question's two lists and "
     "press OK",
     choiceDialogAnswer},
    {"choice-dialog-cancel", "", "press Cancel on the open question for two choices",
     choiceDialogCancel},
    {"file-dialog", "", "the title of the program's open file dialog (waits for one)", fileDialog},
    {"file-dialog-controls", "",
     "every control of the open file dialog: id, class, visible or hidden, text",
     fileDialogControls},
    {"file-dialog-tick-state", "",
     "the save dialog's tick box: caption, checked (0/1) and the warning it shows (empty: none)",
     fileDialogTickState},
    {"file-dialog-tick", "", "click the save dialog's tick box, then report it as tick-state does",
     fileDialogTick},
    {"file-dialog-type", "N", "choose type N (1..) in the open file dialog's list of types",
     fileDialogType},
    {"file-dialog-answer", "PATH",
     "type PATH as the file name in the open file dialog and press its OK button",
     fileDialogAnswer},
    {"file-dialog-replace", "PATH",
     "as file-dialog-answer, for a file that exists: press Yes when the save dialog asks "
     "whether to replace it",
     fileDialogReplace},
    {"file-dialog-cancel", "", "press Cancel on the open file dialog", fileDialogCancel},
};

}  // namespace

std::span<const Command> messageBoxCommands() {
    return kCommands;
}

}  // namespace wlandrive
