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
    if (refusal == ProfileRefusal::KeyIdInvalid) {
        showKeyIdRefused();
    } else if (refusal == ProfileRefusal::KeyInvalid) {
        showKeyRefused();
    } else if (refusal == ProfileRefusal::PinnedElsewhere) {
        messages_.show(texts_[TextId::ProfilePinnedElsewhere] + '\n' +
                           texts_[TextId::ProfilePinnedOthers] + '\n' +
                           texts_[TextId::ProfilePinnedUntick],
                       platform::MessageIcon::Warning);
    } else if (refusal != ProfileRefusal::None && refusal != ProfileRefusal::NoDriverKey) {
        // The profile's own refusals: incomplete, its key unusable, or no key.
        const TextId text = refusal == ProfileRefusal::Incomplete    ? TextId::ProfileIncomplete
                            : refusal == ProfileRefusal::KeyUnusable ? TextId::ProfileKeyUnusable
                                                                     : TextId::ProfileNoKey;
        messages_.show(texts_[text], platform::MessageIcon::Warning);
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
