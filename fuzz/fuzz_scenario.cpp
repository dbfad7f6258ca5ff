// Feeds arbitrary bytes to the simulator as a scenario file, checks what the parser kept, then
// opens every adapter it describes and sends each request the program knows, with the exact
// lengths and with short ones, so that odd scenario values reach every record encoder.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "adapter/Oids.h"
#include "platform/fake/FakeRegistry.h"
#include "sim/SimulatedNdisLibrary.h"

namespace {

using namespace wlan;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct Request {
    std::uint8_t type;
    std::uint32_t oid;
    std::uint32_t length;
};

// The requests run from top to bottom on one handle, so a later one meets whatever state the
// earlier ones left; the scan is started before the survey is read. No length may exceed
// record_size::kSiteSurvey, the size of the buffer that each request's data is cut from.
constexpr Request kRequests[] = {
    {0, oid::k8023CurrentAddress, record_size::kMacAddress},
    {1, oid::k80211Ssid, record_size::kSsidRecord},
    {1, oid::k80211BssidListScan, record_size::kScratch},
    {0, oid::k80211NetworkTypeInUse, record_size::kScratch},
    {0, oid::kConfig, record_size::kConfig},
    {1, oid::kConfig, record_size::kConfig},
    {1, oid::kWep, record_size::kWep},
    {0, oid::kRegDomain, record_size::kRegDomain},
    {0, oid::kScanStart, record_size::kScratch},
    {0, oid::kSiteSurvey, record_size::kSiteSurvey},
    {0, oid::kScanStop, record_size::kScratch},
    {1, oid::kJoin, record_size::kJoinIndex},
    {0, oid::kVersion, record_size::kVersion},
    {0, oid::kStatistics, record_size::kStatistics},
    {0, oid::kClearStatistics, record_size::kScratch},
};

void checkScenario(const sim::Scenario& scenario, const std::vector<std::string>& problems) {
    check(problems.size() <= sim::kMaxProblems + 1);
    for (std::size_t i = 0; i < scenario.adapters.size(); ++i) {
        const sim::AdapterSpec& a = scenario.adapters[i];
        // Either name is enough here, so device may be empty even when the scenario is nt; the
        // name opened below is then just the "\Device\" prefix.
        check(!a.device.empty() || !a.subkey.empty());
        check(a.config.ssid.size() <= 32);
        check(a.config.channel >= 1 && a.config.channel <= 14);
        for (std::size_t j = 0; j < i; ++j) {
            const sim::AdapterSpec& b = scenario.adapters[j];
            // Names differing only in case count as the same device. Adapters without a device
            // name are exempt, and each pair is compared once because j stays below i.
            check(a.device.empty() || !sim::equalsIgnoreCase(a.device, b.device));
        }
    }
    for (const sim::AccessPointSpec& ap : scenario.accessPoints) {
        check(ap.ssid.size() <= 32);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    // Parsed separately first, to get at the list of problems; the library below is given the same
    // raw text.
    checkScenario(sim::parseScenario(text, problems), problems);

    platform::fake::FakeRegistry registry;
    sim::SimOptions options;
    options.diagnostics = [](std::string_view) {};
    sim::SimulatedNdisLibrary library(registry, text, options);
    const sim::Scenario& scenario = library.scenario();

    // Data sent with the sets: taken from the input too, so joins and configurations vary.
    std::array<std::uint8_t, record_size::kSiteSurvey> buffer{};
    for (const sim::AdapterSpec& spec : scenario.adapters) {
        std::string name = scenario.nt ? "\\Device\\" + spec.device : spec.subkey;
        // The result is not tested here: requests go out on a handle that failed to open as well,
        // and the check on the result covers that case.
        std::int32_t handle = library.openAdapter(name.c_str());
        for (const Request& request : kRequests) {
            // Half the length rounds down, so 13 is followed by 6, which cuts a record in the
            // middle.
            for (std::uint32_t length : {request.length, request.length / 2}) {
                for (std::size_t i = 0; i < length; ++i) {
                    // Refilled for every request, since a reply may have overwritten the buffer.
                    // The oid shifts the starting point: with size 10 and oid 3, the bytes come
                    // from 3, 4, 5 and so on. Empty input gives zeros and avoids a remainder by
                    // zero.
                    buffer[i] = size == 0 ? 0 : data[(i * 31 + request.oid) % size];
                }
                platform::RequestBlock block{};
                block[platform::request_block::kTypeOffset] = request.type;
                platform::putU32(block.data() + platform::request_block::kOidOffset, request.oid);
                platform::putU32(block.data() + platform::request_block::kBufferLengthOffset,
                                 length);
                platform::OverlappedRecord overlapped;
                std::uint32_t result = library.makeNdisRequest(
                    handle, block, std::span(buffer.data(), length), overlapped);
                std::uint32_t written = platform::getU32(
                    block.data() + platform::request_block::kBytesTransferredOffset);
                // The count is read back from the block, which was zeroed for this request, so it
                // cannot be one left by the request before.
                check(written <= length);
                // A result with a zero low byte is accepted only on a positive handle; on any
                // other handle the low byte must be nonzero.
                check((result & 0xFF) != 0 || handle > 0);
            }
        }
        library.closeAdapter(handle);
    }
    // Every handle was closed once, including those that failed to open, so the count must be back
    // at exactly zero.
    check(library.openHandleCount() == 0);
    return 0;
}
