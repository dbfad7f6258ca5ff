#pragma once
// The access library's interface served by the simulator, for host tests and the simulator DLL.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NdisLibrary.h"
#include "platform/Registry.h"
#include "sim/FileProbe.h"
#include "sim/LiveAdapter.h"
#include "sim/Scenario.h"

namespace wlan::sim {

// The Windows a library runs on, as GetVersionEx tells it: the family and the major version.
struct WindowsVersion {
    bool nt = true;
    std::uint32_t major = 5;
};

struct SimOptions {
    // A scenario file read now and again whenever its size or modification time changes.
    // While it is missing, the scenario given to the constructor applies.
    std::string scenarioFile;
    // A request log: one line per open, close and request, appended and flushed at once.
    std::string logFile;
    // Where the problems of a scenario file go, once per version of the file; standard
    // error when empty.
    std::function<void(std::string_view)> diagnostics;
    // How the scenario file is looked at; the C library's stat() when empty.
    std::shared_ptr<FileProbe> fileProbe;
    // The Windows the library runs on. When given, W32N_IsWindowsNT and
    // W32N_OSGetPlatformVersion report it unless the scenario names `nt` or `platform_version`.
    std::optional<WindowsVersion> runningOn;
};

// The NDIS access library, its protocol driver and the adapter's miniport, simulated over a
// registry and a scenario. Host tests use it as the program's NdisLibrary; the W32N50.DLL
// stand-in exports its functions. With no scenario file and no log, opening, closing and the
// requests the poll tick makes allocate nothing once warmed up.
class SimulatedNdisLibrary final : public platform::NdisLibrary {
  public:
    SimulatedNdisLibrary(platform::Registry& registry, Scenario scenario, SimOptions options = {});
    SimulatedNdisLibrary(platform::Registry& registry, std::string_view scenarioText,
                         SimOptions options = {});
    SimulatedNdisLibrary(const SimulatedNdisLibrary&) = delete;
    SimulatedNdisLibrary& operator=(const SimulatedNdisLibrary&) = delete;

    bool isWindowsNT() override;
    std::uint32_t osGetPlatformVersion(std::uint32_t selector) override;
    std::uint32_t getAdapterRegistryInfo(platform::RegistryInfoRecord& record,
                                         const char* subkeyName) override;
    std::int32_t openAdapter(const char* adapterName) override;
    std::uint32_t getLastError() override { return lastError_; }
    void closeAdapter(std::int32_t handle) override { close(handle); }
    std::uint32_t makeNdisRequest(std::int32_t handle, platform::RequestBlock& block,
                                  std::span<std::uint8_t> buffer,
                                  platform::OverlappedRecord& overlapped) override;

    // W32N_CloseAdapter's answer: false when the handle was not open.
    bool close(std::int32_t handle);
    // A request on the memory the block names; fills the block's two count fields.
    std::uint32_t request(std::int32_t handle, platform::RequestBlock& block,
                          std::span<std::uint8_t> buffer);

    // Takes a new scenario as a re-read file would: adapters still described keep their
    // running state; an adapter unplugged (or gone) invalidates the handles opened on it.
    void replaceScenario(Scenario scenario);
    const Scenario& scenario() const { return scenario_; }
    // Problems found in the last scenario text read.
    const std::vector<std::string>& scenarioProblems() const { return problems_; }
    std::size_t scenarioReads() const { return scenarioReads_; }

    std::size_t openHandleCount() const { return handles_.size(); }
    // The running state of the adapter with this device name (or, failing that, subkey).
    const LiveAdapter* adapter(std::string_view name) const;

    // The class key this library reads, per the scenario's Windows family.
    const char* classKey() const;

  private:
    struct Slot {
        std::uint32_t id;
        std::uint32_t epoch;  // advances whenever the adapter is unplugged
        std::uint32_t failOpenLeft;
        LiveAdapter live;
    };
    struct OpenHandle {
        std::int32_t handle;
        std::uint32_t adapterId;
        std::uint32_t epoch;
    };

    void setUp();
    void refresh();
    void readScenarioText(std::string_view text, std::string_view origin);
    Slot* findSlot(std::uint32_t id);
    Slot* matchName(const char* adapterName);
    std::int32_t openResult(const char* name, std::int32_t handle, std::uint32_t error);
    void log(const std::string& line);
    void logRequest(std::uint8_t type, std::uint32_t oidValue, std::uint32_t length,
                    std::span<const std::uint8_t> data);

    platform::Registry& registry_;
    SimOptions options_;
    Scenario fallback_;
    Scenario scenario_;
    std::vector<Slot> slots_;
    std::vector<OpenHandle> handles_;
    std::vector<std::string> problems_;
    std::uint32_t nextAdapterId_ = 1;
    std::int32_t nextHandle_ = 1;
    std::uint32_t lastError_ = 0;
    std::size_t scenarioReads_ = 0;
    FileStamp fileStamp_;
    bool fileSeen_ = false;
    std::string fileText_;
    std::string registryText_;
    std::array<char, 512> pathBuffer_ = {};
    std::string logLine_;
};

}  // namespace wlan::sim
