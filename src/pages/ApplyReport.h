#pragma once
// What became of a set of settings sent to the adapter (Change, Modify, a join, a profile), and
// the one place that tells the user when it did not all go through.
#include <cstdint>

#include "app/MessageRoute.h"
#include "app/Texts.h"

namespace wlan {

enum class ApplyOutcome : std::uint8_t {
    // Stored in the driver key and taken by the adapter.
    Applied,
    // Refused before anything was written; the refusal has been shown already.
    Refused,
    // The driver key refused a write: what had been written is put back, nothing was sent.
    NotStored,
    // Stored in the driver key, but the adapter refused the set request: the driver reads the
    // stored values when it next starts.
    RequestRefused,
};

// Which request an outcome is about: the settings records, or the join of a listed network.
enum class ApplyRequest : std::uint8_t { Settings, Join };

// The combined outcome of two applies made one after the other: the worse of the two.
ApplyOutcome worseOutcome(ApplyOutcome first, ApplyOutcome second);

class ApplyReport {
  public:
    ApplyReport(MessageRoute& messages, const Texts& texts) : messages_(messages), texts_(texts) {}

    // Shows the box an outcome calls for, if any (none for Applied and Refused).
    void show(ApplyOutcome outcome, ApplyRequest request);
    // A join refused before anything was written or sent: the access point the user chose is
    // no longer in the adapter's list.
    void showJoinGone();

  private:
    MessageRoute& messages_;
    const Texts& texts_;
};

}  // namespace wlan
