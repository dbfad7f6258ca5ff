#pragma once
// What a scenario file says: which adapters are plugged, their driver flavour, access points and
// faults.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wlan::sim {

using MacAddress = std::array<std::uint8_t, 6>;

// Which requests the miniport answers. A `Standard` driver answers the NDIS 802.11 requests
// (0x0D...) as well as the vendor ones; a `Vendor` driver refuses every 802.11 request but
// still answers the 802.3 current address, as every Ethernet-class miniport must.
enum class Flavour { Standard, Vendor };

// The settings the miniport starts with when the adapter first appears.
struct InitialConfig {
    std::uint8_t networkType = 1;  // 0 ad hoc, 1 infrastructure
    std::uint8_t channel = 6;
    std::string ssid = "ANY";  // at most 32 bytes
    std::uint8_t txRate = 4;
    std::uint8_t preamble = 2;
    std::uint16_t rtsThreshold = 2346;
    std::uint16_t fragThreshold = 2346;
    std::uint8_t wepLevel = 0;  // 0 off, 1 64-bit, 2 128-bit
};

inline constexpr std::size_t kCounterCount = 10;
using Counters = std::array<std::uint32_t, kCounterCount>;

struct AdapterSpec {
    // How the adapter is named: on the NT family by its device name after "\Device\" (the
    // class subkey's "NetCfgInstanceId" or "ServiceName"), on Windows 9x by its class subkey.
    std::string device = "{8E3C5A10-6B2D-4F1E-9A7C-0D5E2F4B6A18}";
    std::string subkey = "0000";
    bool plugged = true;
    // Why an open of the unplugged adapter fails (ERROR_DEVICE_NOT_CONNECTED by default).
    std::uint32_t openError = 1167;
    // Opens fail with this code even while plugged (0: they do not): the first
    // `failOpenTimes` opens after the rule appeared (0: every open).
    std::uint32_t failOpen = 0;
    std::uint32_t failOpenTimes = 0;
    Flavour flavour = Flavour::Vendor;
    MacAddress mac = {0x00, 0x60, 0xB3, 0x12, 0x34, 0x56};
    std::uint8_t regDomain = 0x10;
    // Driver a.b.c.d (the first three 8-bit, the last 16-bit) and firmware a.b.c.d (16-bit).
    std::array<std::uint16_t, 4> driverVersion = {2, 1, 0, 515};
    std::array<std::uint16_t, 4> firmwareVersion = {1, 8, 3, 22};
    InitialConfig config;
    std::vector<std::uint32_t> failOids;
    // Report success as 0x100 instead of 0: the program must look at the low 8 bits only.
    bool resultHighBits = false;
    // The LinkState byte reported with and without an association (1 and 5 both mean
    // connected to the program; other values mean not connected).
    std::uint8_t linkUpValue = 1;
    std::uint8_t linkDownValue = 0;
    // Counters the adapter starts with and what each statistics query adds after answering.
    Counters counters = {1000, 11, 200, 2, 3000, 33, 4000, 4, 55, 6};
    Counters counterStep = {10, 1, 3, 2, 20, 4, 30, 5, 6, 7};
};

struct AccessPointSpec {
    MacAddress bssid = {};
    std::string ssid;  // at most 32 bytes, any byte values
    std::uint8_t channel = 1;
    std::uint8_t signal = 20;  // 2.5 % per step
    bool privacy = false;
    // Link-quality loss while associated with this access point; negative: derived from
    // the signal.
    int qualityLoss = -1;
    // The SSID length byte written into the site survey; negative: the SSID's own length.
    // Lets a scenario send a length above 32 to exercise the program's handling of it.
    int ssidLengthByte = -1;
};

struct Scenario {
    bool nt = true;
    std::uint32_t platformVersion = 5;
    // Whether the text named them; the library takes those it did not name from the Windows it
    // runs on when it is told which (SimOptions::runningOn).
    bool ntGiven = false;
    bool platformVersionGiven = false;
    std::vector<AdapterSpec> adapters;
    std::vector<AccessPointSpec> accessPoints;

    // One plugged vendor-flavour adapter and six access points: what the simulator serves
    // when no scenario file is given.
    static Scenario builtInDefault();
    static std::vector<AccessPointSpec> builtInAccessPoints();
};

// Parses the scenario text format (see sim/SCENARIO.md). Never fails: a line that cannot be
// used is skipped and described in `problems` ("line N: ..."), at most kMaxProblems of them
// plus one line telling how many more there were.
inline constexpr std::size_t kMaxProblems = 20;
Scenario parseScenario(std::string_view text, std::vector<std::string>& problems);

// Case-insensitive ASCII comparison, as Windows compares device and key names.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace wlan::sim
