// A stand-in for the NDIS access library that records what the program's binding hands it.
// Built twice: complete, and (TEST_W32N_PARTIAL) exporting only the first three functions,
// so that loading it must report the fourth as missing.
#include "TestW32N50.h"

#include <cstring>

#define EXPORT extern "C" __declspec(dllexport)

EXPORT BOOL __stdcall W32N_IsWindowsNT() {
    return kTestIsWindowsNT;
}

EXPORT DWORD __stdcall W32N_OSGetPlatformVersion(DWORD selector) {
    return kTestPlatformFlag | selector;
}

// Puts the subkey name at offset 0 and "svc-" followed by it at offset 520.
EXPORT DWORD __stdcall W32N_GetAdapterRegistryInfo(BYTE* info, LPCSTR subkeyName) {
    std::size_t length = strnlen(subkeyName, 100);
    std::memcpy(info, subkeyName, length);
    info[length] = 0;
    std::memcpy(info + 520, "svc-", 4);
    std::memcpy(info + 524, subkeyName, length);
    info[524 + length] = 0;
    return 0;
}

#ifndef TEST_W32N_PARTIAL

namespace {
TestW32NRecord record;
DWORD lastError = 0;

DWORD get32(const BYTE* at) {
    return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 |
           static_cast<DWORD>(at[2]) << 16 | static_cast<DWORD>(at[3]) << 24;
}
}  // namespace

EXPORT TestW32NRecord* __stdcall TestW32N_Record() {
    return &record;
}

// "missing" fails with ERROR_SERVICE_DISABLED; any other name opens.
EXPORT HANDLE __stdcall W32N_OpenAdapterA(LPCSTR name) {
    std::size_t length = strnlen(name, sizeof record.openedName - 1);
    std::memcpy(record.openedName, name, length);
    record.openedName[length] = 0;
    if (std::strcmp(name, "missing") == 0) {
        lastError = kTestLastError;
        return INVALID_HANDLE_VALUE;
    }
    return reinterpret_cast<HANDLE>(kTestAdapterHandle);
}

EXPORT DWORD __stdcall W32N_GetLastError() {
    return lastError;
}

EXPORT BOOL __stdcall W32N_CloseAdapter(HANDLE adapter) {
    record.closedHandle = adapter;
    return TRUE;
}

// Fills the named buffer through the address in the record, as the library's driver does.
EXPORT DWORD __stdcall W32N_MakeNdisRequest(HANDLE adapter, BYTE* block, OVERLAPPED* overlapped,
                                            BOOL wait) {
    ++record.requests;
    record.requestHandle = adapter;
    std::memcpy(record.block, block, sizeof record.block);
    record.overlappedEvent = overlapped->hEvent;
    record.overlappedInternalIn = overlapped->Internal;
    record.wait = wait;
    if (adapter == INVALID_HANDLE_VALUE) {
        return 0x1F;
    }
    DWORD length = get32(block + 32);
    // The binding puts only addresses below 4 GB in the record, in a 64-bit build as well.
    BYTE* buffer = reinterpret_cast<BYTE*>(static_cast<UINT_PTR>(get32(block + 28)));
    std::memcpy(record.bufferIn, buffer,
                length < sizeof record.bufferIn ? length : sizeof record.bufferIn);
    std::memset(buffer, kTestFill, length);
    block[36] = static_cast<BYTE>(length);
    overlapped->Internal = kTestInternalOut;
    overlapped->InternalHigh = length;
    return kTestRequestResult;
}

#endif
