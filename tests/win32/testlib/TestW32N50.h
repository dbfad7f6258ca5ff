#pragma once
// What the test stand-in for W32N50.DLL remembers of the calls made to it, read by the
// binding's tests through the extra export TestW32N_Record.
#include <windows.h>

struct TestW32NRecord {
    int requests;
    HANDLE requestHandle;
    BYTE block[44];
    BYTE bufferIn[8];  // the first bytes of the named buffer, before the stand-in fills it
    HANDLE overlappedEvent;
    ULONG_PTR overlappedInternalIn;
    BOOL wait;
    HANDLE closedHandle;
    char openedName[128];
};

using TestW32NRecordFn = const TestW32NRecord*(__stdcall*)();

// What the stand-in answers, so the tests can tell its values from defaults.
inline constexpr BOOL kTestIsWindowsNT = 7;
inline constexpr DWORD kTestPlatformFlag = 0x80000000u;
inline constexpr UINT_PTR kTestAdapterHandle = 0x1234;
inline constexpr DWORD kTestLastError = 1058;
inline constexpr DWORD kTestRequestResult = 0x1200;  // low 8 bits zero: success
inline constexpr ULONG_PTR kTestInternalOut = 0x5A5A;
inline constexpr BYTE kTestFill = 0xA5;
