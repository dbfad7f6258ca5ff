#pragma once
// The poll tick as the parts that must not be interleaved with it see it: held while settings are
// written and sent, and put back as it was.

namespace wlan {

class Polling {
  public:
    // Holds (false) or resumes (true) the poll tick; whether it is on now.
    virtual void setPolling(bool enabled) = 0;
    virtual bool polling() const = 0;

  protected:
    ~Polling() = default;
};

// Holds the poll tick while it lives, and puts it back as it was however the scope is left: a
// handler that writes settings and sends requests is not interleaved with a tick. As it was,
// not on: a handler that runs while the tick itself lets messages through (discovery's settle
// waits) finds polling held by the tick, and must leave it held.
class PollingPause {
  public:
    explicit PollingPause(Polling& polling) : polling_(polling), was_(polling.polling()) {
        polling_.setPolling(false);
    }
    ~PollingPause() { polling_.setPolling(was_); }
    PollingPause(const PollingPause&) = delete;
    PollingPause& operator=(const PollingPause&) = delete;

  private:
    Polling& polling_;
    bool was_;
};

}  // namespace wlan
