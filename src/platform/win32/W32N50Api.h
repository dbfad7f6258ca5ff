#pragma once
// Our own declarations of the seven functions of the NDIS access library W32N50.DLL that the
// program uses, kept in this one place so they are easy to check against the library. All
// are __stdcall and exported under their plain names.
#include <windows.h>

namespace wlan::w32n {

// W32N_IsWindowsNT(): non-zero on the NT family.
using IsWindowsNTFn = BOOL(__stdcall*)();
// W32N_OSGetPlatformVersion(selector): with selector 2, 5 or more on Windows 2000 and later.
using OSGetPlatformVersionFn = DWORD(__stdcall*)(DWORD selector);
// W32N_GetAdapterRegistryInfo(record of 776 bytes, subkey name): 0 when filled.
using GetAdapterRegistryInfoFn = DWORD(__stdcall*)(BYTE* record, LPCSTR subkeyName);
// W32N_OpenAdapterA(adapter name): a handle, INVALID_HANDLE_VALUE on failure.
using OpenAdapterAFn = HANDLE(__stdcall*)(LPCSTR adapterName);
// W32N_GetLastError(): the Win32 code of the library's last failure.
using GetLastErrorFn = DWORD(__stdcall*)();
// W32N_CloseAdapter(handle).
using CloseAdapterFn = BOOL(__stdcall*)(HANDLE adapter);
// W32N_MakeNdisRequest(handle, request record of 44 bytes, overlapped, wait): with wait = 1
// the request has completed on return; the low 8 bits of the result are 0 on success.
using MakeNdisRequestFn = DWORD(__stdcall*)(HANDLE adapter, BYTE* request, OVERLAPPED* overlapped,
                                            BOOL wait);

inline constexpr const char* kLibraryName = "W32N50.DLL";
inline constexpr const char* kIsWindowsNT = "W32N_IsWindowsNT";
inline constexpr const char* kOSGetPlatformVersion = "W32N_OSGetPlatformVersion";
inline constexpr const char* kGetAdapterRegistryInfo = "W32N_GetAdapterRegistryInfo";
inline constexpr const char* kOpenAdapterA = "W32N_OpenAdapterA";
inline constexpr const char* kGetLastError = "W32N_GetLastError";
inline constexpr const char* kCloseAdapter = "W32N_CloseAdapter";
inline constexpr const char* kMakeNdisRequest = "W32N_MakeNdisRequest";

}  // namespace wlan::w32n
