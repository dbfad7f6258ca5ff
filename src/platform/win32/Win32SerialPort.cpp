// The serial port a GPS receiver talks on, through the Win32 communications functions, opened
// on a thread of its own.
#include "platform/win32/Win32SerialPort.h"

#include <memory>

namespace wlan::platform {
namespace {

using PendingOpen = Win32SerialPort::PendingOpen;

// CreateFile, then the speed, 8N1 and timeouts that make a read return at once with whatever
// the driver holds; the port's handle, or the error and no handle.
void openPort(PendingOpen& job) {
    const HANDLE port =
        CreateFileA(job.name.data(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        job.error = static_cast<long>(GetLastError());
        return;
    }
    UniqueKernelObject held(port);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(port, &dcb)) {
        job.error = static_cast<long>(GetLastError());
        return;
    }
    dcb.BaudRate = job.baud;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    if (!SetCommState(port, &dcb) || !SetCommTimeouts(port, &timeouts)) {
        job.error = static_cast<long>(GetLastError());
        return;
    }
    job.port = held.release();
}

DWORD WINAPI openThread(LPVOID parameter) {
    auto* job = static_cast<PendingOpen*>(parameter);
    openPort(*job);
    int opening = Win32SerialPort::kOpening;
    if (!job->state.compare_exchange_strong(opening, Win32SerialPort::kDone)) {
        // The port gave the open up meanwhile: nobody takes what it opened.
        const std::unique_ptr<PendingOpen> abandoned(job);
        if (abandoned->port != nullptr) {
            CloseHandle(abandoned->port);
        }
    }
    return 0;
}

}  // namespace

long Win32SerialPort::open(unsigned number, unsigned baud) {
    close();
    if (number == 0 || number > kMostComPort) {
        return ERROR_INVALID_PARAMETER;
    }
    auto job = std::make_unique<PendingOpen>();
    // \\.\COMn: the port's device name, built from the number alone.
    job->name = {'\\', '\\', '.', '\\', 'C', 'O', 'M'};
    std::size_t at = 7;
    char digits[3];
    std::size_t count = 0;
    for (unsigned n = number; n > 0; n /= 10) {
        digits[count++] = static_cast<char>('0' + n % 10);
    }
    while (count > 0) {
        job->name[at++] = digits[--count];
    }
    job->baud = baud;
    // Windows 95, 98 and Me refuse a thread whose identifier has nowhere to go.
    DWORD threadId = 0;
    const HANDLE thread = CreateThread(nullptr, 0, openThread, job.get(), 0, &threadId);
    if (thread == nullptr) {
        // No thread to spare: opened here, as the port would be without one.
        openPort(*job);
        job->state = kDone;
        pending_ = job.release();
        return takeOpened();
    }
    // The thread runs on its own; its handle is not needed.
    CloseHandle(thread);
    pending_ = job.release();
    return 0;
}

bool Win32SerialPort::opening() const {
    return pending_ != nullptr && pending_->state.load() == kOpening;
}

long Win32SerialPort::takeOpened() {
    const std::unique_ptr<PendingOpen> job(pending_);
    pending_ = nullptr;
    if (job->error != 0) {
        return job->error;
    }
    port_.reset(job->port);
    return 0;
}

long Win32SerialPort::read(std::span<char> buffer, std::size_t& got) {
    got = 0;
    if (pending_ != nullptr) {
        if (pending_->state.load() == kOpening) {
            return 0;  // nothing can have come yet
        }
        if (const long error = takeOpened(); error != 0) {
            return error;
        }
    }
    if (!port_) {
        return ERROR_INVALID_HANDLE;
    }
    DWORD read = 0;
    if (!ReadFile(port_.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
        return static_cast<long>(GetLastError());
    }
    got = read;
    return 0;
}

void Win32SerialPort::close() {
    if (pending_ != nullptr) {
        int opening = kOpening;
        if (pending_->state.compare_exchange_strong(opening, kAbandoned)) {
            // Still opening: the thread frees it and closes what it opens.
            pending_ = nullptr;
        } else {
            takeOpened();
        }
    }
    port_.reset();
}

}  // namespace wlan::platform
