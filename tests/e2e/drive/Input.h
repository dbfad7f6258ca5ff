#pragma once
// Input as a user makes it, for the commands of other groups that post keys themselves.
#include <windows.h>

namespace wlandrive {

// Posts a key's press and release to a window, without waiting for their handling.
void postKey(HWND target, WORD vk);

}  // namespace wlandrive
