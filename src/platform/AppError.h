#pragma once
// The one exception family of the framework layer, with the exact texts the error report shows.
#include <stdexcept>
#include <string>

namespace wlan {

// A failure of the framework layer (a registry value of the wrong type, a write the registry
// refuses, an icon file that does not load). It ends the handler it happens in; the event
// dispatch shows its text in the standard error report and the program goes on.
class AppError : public std::runtime_error {
  public:
    explicit AppError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace wlan
