#pragma once
// The Win32 error codes the program tells apart. The values are Windows' own, so the fakes
// and the real seams report the same numbers.
namespace wlan::platform::win32code {
inline constexpr long kSuccess = 0;
inline constexpr long kFileNotFound = 2;
inline constexpr long kPathNotFound = 3;
inline constexpr long kAccessDenied = 5;
inline constexpr long kSharingViolation = 32;
inline constexpr long kInvalidParameter = 87;
inline constexpr long kAlreadyExists = 183;
inline constexpr long kFileTooLarge = 223;
inline constexpr long kMoreData = 234;
inline constexpr long kNoMoreItems = 259;
inline constexpr long kServiceDisabled = 1058;
inline constexpr long kServiceDoesNotExist = 1060;
inline constexpr long kServiceNotActive = 1062;
}  // namespace wlan::platform::win32code
