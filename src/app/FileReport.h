#pragma once
// The text that tells the user about a file write that failed: what the feature could not do,
// then where the file that was there and the new data are, when either is left elsewhere.
#include <string>

#include "app/Texts.h"
#include "platform/WholeFile.h"

namespace wlan {

// `headline`, then a line for each thing the write left: the file that was there kept as it was
// or under the name it was renamed to, the new data whole or in part in a file of its own (the
// name on a line of its own).
std::string writeFailureText(const Texts& texts, TextId headline,
                             const platform::WriteResult& result);

}  // namespace wlan
