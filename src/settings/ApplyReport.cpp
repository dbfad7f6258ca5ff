// The report of settings that did not all go through.
#include "settings/ApplyReport.h"

#include <string_view>

namespace wlan {
namespace {

// A catalogue text keeps the line feed that ended its line.
std::string_view withoutLineFeed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

ApplyOutcome worseOutcome(ApplyOutcome first, ApplyOutcome second) {
    // The ranks differ from the enum's declared order: Refused is declared second but ranks
    // highest, so comparing the enumerators' own values would put it below NotStored.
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
        // Reached only by a value outside the enumerators, which then counts as badly as Refused.
        return 3;
    };
    // Applied (0) with NotStored (2) gives NotStored, in either order; a tie returns the first.
    return rank(first) >= rank(second) ? first : second;
}

void ApplyReport::showJoinGone() {
    messages_.show(withoutLineFeed(JoinGoneMessage), platform::MessageIcon::Warning);
}

void ApplyReport::show(ApplyOutcome outcome, ApplyRequest request) {
    switch (outcome) {
        case ApplyOutcome::Applied:
        case ApplyOutcome::Refused:
            return;
        case ApplyOutcome::NotStored:
            messages_.show(withoutLineFeed(NotSavedMessage), platform::MessageIcon::Error);
            return;
        case ApplyOutcome::RequestRefused: {
            const std::string& first =
                request == ApplyRequest::Join ? JoinRefusedMessage : SettingsRefusedMessage;
            std::string text(withoutLineFeed(first));
            text += '\n';
            text += withoutLineFeed(SavedForNextStartMessage);
            messages_.show(text, platform::MessageIcon::Warning);
            return;
        }
    }
}

}  // namespace wlan
