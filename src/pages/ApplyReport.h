#pragma once
// The one place that tells the user when settings sent to the adapter (Change, Modify, a join, a
// profile) did not all go through, or were refused before anything was written.
#include <cstdint>

#include "app/MessageRoute.h"
#include "app/Texts.h"
#include "core/SettingsService.h"

namespace wlan {

// Which request an outcome is about: the settings records, or the join of a listed network.
enum class ApplyRequest : std::uint8_t { Settings, Join };

class ApplyReport {
  public:
    ApplyReport(MessageRoute& messages, const Texts& texts) : messages_(messages), texts_(texts) {}

    // Shows the box an outcome calls for, if any (none for Applied and Refused).
    void show(ApplyOutcome outcome, ApplyRequest request);
    // A join refused before anything was written or sent: the access point the user chose is
    // no longer in the adapter's list.
    void showJoinGone();
    // A choice or a profile refused before anything was written: a key id out of range, a key
    // that does not fit its level, or a profile that cannot be applied (nothing is said when no
    // adapter is selected).
    void showKeyIdRefused();
    void showKeyRefused();
    void showProfileRefusal(ProfileRefusal refusal);

  private:
    MessageRoute& messages_;
    const Texts& texts_;
};

}  // namespace wlan
