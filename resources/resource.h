#pragma once
// Resource identifiers shared by the resource script and the program.

// The program's own icon (16x16 and 32x32); the lowest ID, so Explorer shows it for the exe.
#define IDI_WLANUTIL 1

// The tray pictures, in the order of the tray image list: connected, present but not
// connected, no usable adapter.
#define IDI_TRAY_CONNECTED 101
#define IDI_TRAY_DISCONNECTED 102
#define IDI_TRAY_NODEVICE 103
