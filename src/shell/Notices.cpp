// The balloons above the tray icon: the user's switches for each kind (kept per user, offered in
// the tray menu), the poll tick's reading of the link turned into a balloon, and the notice of a
// connection the program made on its own.
#include <array>

#include "core/UserValues.h"
#include "shell/MainForm.h"

namespace wlan {

void TMainForm::showAutoConnectNotice(std::string_view profileName) {
    autoNoticeConnected_ = false;
    autoConnectNoticeText(autoConnectNotice_, profileName, texts);
    updateTrayHint();
    // A balloon too, unless the user switched off the balloons of a new connection or one for
    // this access point showed within the minute: the rule every balloon passes.
    if (balloons.admitNotice(BalloonKind::Connected, link.reading().bssidBytes,
                             system.now().monotonicMs)) {
        ShowBalloon(autoConnectNotice_);
    }
}

void TMainForm::askJoinQuestion(const JoinQuestion& question) {
    profiles.ask(question);
    // Tray balloons have no buttons: this one says what is asked, and its click leads to the
    // page that answers.
    if (balloons.admitNotice(BalloonKind::Connected, question.bssid, system.now().monotonicMs)) {
        JoinQuestionText text;
        joinQuestionText(text, question.profile, question.ssid, question.bssid, texts);
        text.append(' ').append(texts[TextId::JoinAskClick]);
        ShowBalloon(text);
        questionBalloon_ = true;
    }
}

void TMainForm::TrayIcon1BalloonClick() {
    if (!questionBalloon_ || !profiles.asking()) {
        return;
    }
    TrayIcon1.restore();
    MainPageControl.setActivePage(ProfilesTabSheet);
    profiles.highlightQuestion();
}

namespace {

// The user's switches, one per-user value each (1 on, 0 off), in BalloonKind order.
constexpr std::array<UserValueId, kBalloonKindCount> kNotifyValues = {
    UserValueId::NotifyConnected, UserValueId::NotifyDisconnected, UserValueId::NotifyRoamed,
    UserValueId::NotifyWeakSignal};
constexpr std::array<TextId, kBalloonKindCount> kNotifyItems = {
    TextId::NotifyConnected, TextId::NotifyDisconnected, TextId::NotifyRoamed, TextId::NotifyWeak};

// A title keeps no line feed of its catalogue line.
std::string_view withoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

void TMainForm::loadNotificationSwitches() {
    const UserValueKey settingsKey(userStore_, userValueRow(kNotifyValues[0]).key);
    for (std::size_t kind = 0; kind < kBalloonKindCount; ++kind) {
        // A value of another type or size is no choice: the kind stays on.
        std::int32_t on = userValueRow(kNotifyValues[kind]).defaultValue;
        if (settingsKey.number(kNotifyValues[kind], on)) {
            balloons.setEnabled(static_cast<BalloonKind>(kind), on != 0);
        }
    }
    offerNotificationSwitches();
}

void TMainForm::offerNotificationSwitches() {
    std::vector<ui::TrayIcon::Toggle> toggles;
    for (std::size_t kind = 0; kind < kBalloonKindCount; ++kind) {
        toggles.push_back(
            {texts[kNotifyItems[kind]], balloons.enabled(static_cast<BalloonKind>(kind))});
    }
    TrayIcon1.setToggles(texts[TextId::NotificationsMenu], std::move(toggles));
}

void TMainForm::TrayIcon1Toggle(int index) {
    const auto kind = static_cast<BalloonKind>(index);
    const bool on = !balloons.enabled(kind);
    if (storeUserValue(userStore_, kNotifyValues[static_cast<std::size_t>(index)], on ? 1 : 0) !=
        0) {
        // Not kept: the switch stays as it was, and the user hears why.
        messages.show(texts[TextId::NotifyNotSaved], platform::MessageIcon::Error);
        return;
    }
    balloons.setEnabled(kind, on);
    TrayIcon1.setToggle(static_cast<std::size_t>(index), on);
}

void TMainForm::ShowBalloon(std::string_view text) {
    questionBalloon_ = false;
    TrayIcon1.showBalloon(withoutLineEnd(texts[TextId::ProgramTitle]), text);
}

void TMainForm::BalloonTick() {
    StatusReading reading;
    if (!session.AdapterReady() || !status.lastReading(reading)) {
        return;  // nothing read: nothing changed
    }
    LinkReading now;
    now.connected = reading.connected;
    now.bssid = reading.bssidBytes;
    now.ssid.append(reading.ssid);
    // In ad hoc mode the signal is not measured: it is never weak.
    now.signal = link.signalPercent() >= 0 ? link.signalPercent() : 100;
    Balloon balloon;
    if (!balloons.onReading(now, system.now().monotonicMs, balloon)) {
        return;
    }
    ShowBalloon(balloonText(balloon, texts));
}

}  // namespace wlan
