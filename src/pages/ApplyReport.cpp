// The report of settings that did not all go through.
#include "pages/ApplyReport.h"

#include <string>

namespace wlan {

ApplyOutcome worseOutcome(ApplyOutcome first, ApplyOutcome second) {
    auto rank = [](ApplyOutcome outcome) {
        switch (outcome) {
            case ApplyOutcome::Applied:
                return 0;
            case ApplyOutcome::RequestRefused:
                return 1;
            case ApplyOutcome::NotStored:
                return 2;
            case ApplyOutcome::Refused:
                return 3;
        }
        return 3;
    };
    return rank(first) >= rank(second) ? first : second;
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
