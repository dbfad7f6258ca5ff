// The report of settings that did not all go through.
#include "pages/ApplyReport.h"

#include <string>

namespace wlan {

namespace {
constexpr const char* kInvalidKeyIdText = "Invalid WEP key ID";
}  // namespace

void ApplyReport::showKeyIdRefused() {
    messages_.show(kInvalidKeyIdText, platform::MessageIcon::Warning);
}

void ApplyReport::showKeyRefused() {
    // A catalogue text that says nothing would leave an empty box: the built-in one says what
    // is wrong.
    const std::string& text = texts_[TextId::ErrorKey];
    messages_.show(text.empty() ? Texts::builtIn(TextId::ErrorKey) : std::string_view(text),
                   platform::MessageIcon::Warning);
}

void ApplyReport::showProfileRefusal(ProfileRefusal refusal) {
    switch (refusal) {
        case ProfileRefusal::None:
        case ProfileRefusal::NoDriverKey:
            break;
        case ProfileRefusal::Incomplete:
            messages_.show(texts_[TextId::ProfileIncomplete], platform::MessageIcon::Warning);
            break;
        case ProfileRefusal::KeyUnusable:
            messages_.show(texts_[TextId::ProfileKeyUnusable], platform::MessageIcon::Warning);
            break;
        case ProfileRefusal::NoKey:
            messages_.show(texts_[TextId::ProfileNoKey], platform::MessageIcon::Warning);
            break;
        case ProfileRefusal::KeyIdInvalid:
            showKeyIdRefused();
            break;
        case ProfileRefusal::KeyInvalid:
            showKeyRefused();
            break;
    }
}

void ApplyReport::showJoinGone() {
    messages_.show(texts_[TextId::JoinGone], platform::MessageIcon::Warning);
}

void ApplyReport::show(ApplyOutcome outcome, ApplyRequest request) {
    switch (outcome) {
        case ApplyOutcome::Applied:
        case ApplyOutcome::Refused:
            return;
        case ApplyOutcome::NotStored:
            messages_.show(texts_[TextId::NotSaved], platform::MessageIcon::Error);
            return;
        case ApplyOutcome::RequestRefused: {
            std::string text = texts_[request == ApplyRequest::Join ? TextId::JoinRefused
                                                                    : TextId::SettingsRefused];
            text += '\n';
            text += texts_[TextId::SavedForNextStart];
            messages_.show(text, platform::MessageIcon::Warning);
            return;
        }
    }
}

}  // namespace wlan
