// The simulated access library: opens adapters found in the registry as the real one does, logs
// every request with its bytes, and hands it to the live adapter.
#include "sim/SimulatedNdisLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace wlan::sim {

namespace {

// Parents of the adapter subkeys; classKey() picks one of the three from the scenario's `nt` and
// `platformVersion`.
constexpr const char* kClassKey9x = "System\\CurrentControlSet\\Services\\Class\\Net";
constexpr const char* kClassKeyNt4 =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards";
constexpr const char* kClassKeyNt5 =
    "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
constexpr std::string_view kDevicePrefix = "\\Device\\";

// A scenario file larger than this is read only this far: it is a test fixture, never data.
constexpr std::size_t kScenarioFileLimit = 1 << 20;
// Request data beyond this many bytes is left out of the log line.
constexpr std::size_t kLogDataLimit = 4096;
constexpr std::uint32_t kHighBitsSuccess = 0x100;

// Copies `text` into `record` at `offset`, at most `capacity` - 1 bytes and a NUL.
void putText(platform::RegistryInfoRecord& record, std::size_t offset, std::size_t capacity,
             std::string_view text) {
    // `capacity` must be at least 1, or the subtraction wraps around. With capacity 4, "abcdef" is
    // stored as "abc" and the NUL lands at offset + 3.
    std::size_t length = std::min(text.size(), capacity - 1);
    std::copy_n(text.begin(), length, record.begin() + static_cast<std::ptrdiff_t>(offset));
    record[offset + length] = 0;
}

// The name by which replaceScenario() recognises an adapter across scenario versions. The view
// points into `spec`, so it must not outlive it.
std::string_view identity(const AdapterSpec& spec) {
    return spec.device.empty() ? std::string_view(spec.subkey) : std::string_view(spec.device);
}

void writeStderr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

// setUp() has to come first, because refresh() calls the file probe and the diagnostics callback
// without checking that they are set.
SimulatedNdisLibrary::SimulatedNdisLibrary(platform::Registry& registry, Scenario scenario,
                                           SimOptions options)
    : registry_(registry), options_(std::move(options)), fallback_(std::move(scenario)) {
    setUp();
    // The file's first version gives the adapters their starting state (counters, initial
    // configuration); the scenario passed in serves only while no file has been read.
    refresh();
    // The count is still 0 when no file is configured, or when it is missing, empty or unreadable.
    // For a missing file refresh() has already installed the fallback; installing it again matches
    // the same adapters and keeps their ids.
    if (scenarioReads_ == 0) {
        replaceScenario(fallback_);
    }
}

// The text is installed before the scenario file is looked at, and its parsed form is kept as the
// fallback for when that file is missing. Adapters that the file also names keep the slots created
// from the text.
SimulatedNdisLibrary::SimulatedNdisLibrary(platform::Registry& registry,
                                           std::string_view scenarioText, SimOptions options)
    : registry_(registry), options_(std::move(options)) {
    setUp();
    readScenarioText(scenarioText, "scenario");
    fallback_ = scenario_;
    refresh();
}

void SimulatedNdisLibrary::setUp() {
    if (!options_.diagnostics) {
        options_.diagnostics = writeStderr;
    }
    if (!options_.fileProbe) {
        options_.fileProbe = std::make_shared<CFileProbe>();
    }
    handles_.reserve(32);
    registryText_.reserve(600);
}

void SimulatedNdisLibrary::readScenarioText(std::string_view text, std::string_view origin) {
    problems_.clear();
    Scenario parsed = parseScenario(text, problems_);
    ++scenarioReads_;
    for (const std::string& problem : problems_) {
        std::string message = "wlansim: ";
        message.append(origin);
        message += ": ";
        message += problem;
        options_.diagnostics(message);
    }
    replaceScenario(std::move(parsed));
}

// Runs at the start of the calls that depend on the scenario, so an edited file takes effect
// without a restart. It may rebuild `slots_`, so a Slot pointer must be looked up after this call,
// not before it.
void SimulatedNdisLibrary::refresh() {
    if (options_.scenarioFile.empty()) {
        return;
    }
    const char* path = options_.scenarioFile.c_str();
    FileStamp stamp = options_.fileProbe->stamp(path);
    // `fileSeen_` makes the first look act even if the file's stamp happens to equal the initial
    // `fileStamp_`.
    if (fileSeen_ && stamp == fileStamp_) {
        return;
    }
    // The stamp is taken before the read: a file rewritten meanwhile differs from it at the
    // next look and is read again.
    fileSeen_ = true;
    fileStamp_ = stamp;
    if (!stamp.exists) {
        problems_.clear();
        replaceScenario(fallback_);
        return;
    }
    if (stamp.size == 0) {
        // A shell rewriting the file truncates it first: an empty file is one being written,
        // and the next change brings its content. A scenario without adapters says so in a
        // comment line.
        return;
    }
    bool truncated = false;
    // The stamp is already recorded, so a failed read is not repeated until the file changes; the
    // message appears once per change rather than on every request.
    if (!options_.fileProbe->read(path, kScenarioFileLimit, fileText_, truncated)) {
        options_.diagnostics("wlansim: " + options_.scenarioFile +
                             ": cannot be read; the previous scenario stays");
        return;
    }
    if (truncated) {
        options_.diagnostics("wlansim: " + options_.scenarioFile +
                             ": larger than 1 MiB; only its start is read");
    }
    readScenarioText(fileText_, options_.scenarioFile);
}

void SimulatedNdisLibrary::replaceScenario(Scenario scenario) {
    if (options_.runningOn) {
        if (!scenario.ntGiven) {
            scenario.nt = options_.runningOn->nt;
        }
        if (!scenario.platformVersionGiven) {
            scenario.platformVersion = options_.runningOn->major;
        }
    }
    std::vector<Slot> next;
    next.reserve(scenario.adapters.size());
    for (const AdapterSpec& spec : scenario.adapters) {
        // Id 0 marks a slot already taken over by an earlier adapter of the new scenario.
        auto old = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& slot) {
            return slot.id != 0 && equalsIgnoreCase(identity(slot.live.spec()), identity(spec));
        });
        if (old != slots_.end()) {
            Slot slot = std::move(*old);
            old->id = 0;
            if (slot.live.spec().plugged && !spec.plugged) {
                ++slot.epoch;
            }
            // The open failures are counted from when the rule appears: the same file read
            // again (a test touching it) must not start the count afresh.
            if (slot.live.spec().failOpen != spec.failOpen ||
                slot.live.spec().failOpenTimes != spec.failOpenTimes) {
                slot.failOpenLeft = spec.failOpenTimes;
            }
            slot.live.updateSpec(spec);
            next.push_back(std::move(slot));
        } else {
            next.push_back(Slot{nextAdapterId_++, 0, spec.failOpenTimes, LiveAdapter(spec)});
        }
    }
    slots_ = std::move(next);
    scenario_ = std::move(scenario);
}

const char* SimulatedNdisLibrary::classKey() const {
    if (!scenario_.nt) {
        return kClassKey9x;
    }
    return scenario_.platformVersion < 5 ? kClassKeyNt4 : kClassKeyNt5;
}

bool SimulatedNdisLibrary::isWindowsNT() {
    refresh();
    return scenario_.nt;
}

std::uint32_t SimulatedNdisLibrary::osGetPlatformVersion(std::uint32_t selector) {
    refresh();
    // Selector 2 asks for the major version; the others are not used by the program.
    return selector == 2 ? scenario_.platformVersion : 0;
}

// Returns 0 or a Win32 error code, which is also kept in `lastError_`. The answer comes from the
// registry and not from the slots, so a subkey can be described even if no scenario adapter
// corresponds to it.
std::uint32_t SimulatedNdisLibrary::getAdapterRegistryInfo(platform::RegistryInfoRecord& record,
                                                           const char* subkeyName) {
    refresh();
    if (subkeyName == nullptr) {
        lastError_ = sim_error::kInvalidParameter;
        return lastError_;
    }
    const char* base = classKey();
    std::size_t baseLength = std::strlen(base);
    std::size_t nameLength = std::strlen(subkeyName);
    // The two extra bytes are the backslash and the NUL. The Windows 9x key has 43 characters, so
    // subkey "0000" needs 43 + 1 + 4 + 1 = 49 bytes.
    if (baseLength + 1 + nameLength + 1 > pathBuffer_.size()) {
        // No key name is that long; such a subkey cannot exist.
        lastError_ = sim_error::kFileNotFound;
        return lastError_;
    }
    char* path = pathBuffer_.data();
    std::memcpy(path, base, baseLength);
    path[baseLength] = '\\';
    std::memcpy(path + baseLength + 1, subkeyName, nameLength + 1);

    long error = 0;
    platform::RegKey key =
        platform::RegKey::open(registry_, path, platform::RegAccess::Read, &error);
    if (!key) {
        // A failed open that reports no error still has to return a nonzero code, since 0 means
        // success here.
        lastError_ = error != 0 ? static_cast<std::uint32_t>(error) : sim_error::kFileNotFound;
        return lastError_;
    }
    // Cleared only once the key is open, so a failed call leaves the caller's record alone. A
    // device name that is not filled in below reads as an empty string.
    record.fill(0);
    constexpr std::size_t kNameCapacity = platform::kRegistryInfoDeviceNameOffset;
    constexpr std::size_t kDeviceCapacity =
        platform::kRegistryInfoSize - platform::kRegistryInfoDeviceNameOffset;
    if (registry_.readString(key.get(), "DriverDesc", registryText_) == 0) {
        putText(record, platform::kRegistryInfoAdapterNameOffset, kNameCapacity, registryText_);
    } else {
        putText(record, platform::kRegistryInfoAdapterNameOffset, kNameCapacity, subkeyName);
    }
    if (scenario_.nt) {
        // A missing value is not an error: the call still succeeds, with an empty device name.
        const char* valueName = scenario_.platformVersion < 5 ? "ServiceName" : "NetCfgInstanceId";
        if (registry_.readString(key.get(), valueName, registryText_) == 0) {
            putText(record, platform::kRegistryInfoDeviceNameOffset, kDeviceCapacity,
                    registryText_);
        }
    }
    return 0;
}

// Handles store an id instead of a pointer because replaceScenario() moves slots to a new vector.
// Null means the adapter has left the scenario.
SimulatedNdisLibrary::Slot* SimulatedNdisLibrary::findSlot(std::uint32_t id) {
    for (Slot& slot : slots_) {
        if (slot.id == id) {
            return &slot;
        }
    }
    return nullptr;
}

// On the NT family the prefix is required and must be followed by something: "\Device\" alone
// matches nothing, so an adapter with an empty device name cannot be opened there. On Windows 9x
// the whole name is compared with the subkey. The first match wins.
SimulatedNdisLibrary::Slot* SimulatedNdisLibrary::matchName(const char* adapterName) {
    std::string_view name(adapterName);
    if (scenario_.nt) {
        // The protocol driver names its bindings "\Device\<service name>".
        if (name.size() <= kDevicePrefix.size() ||
            !equalsIgnoreCase(name.substr(0, kDevicePrefix.size()), kDevicePrefix)) {
            return nullptr;
        }
        name.remove_prefix(kDevicePrefix.size());
        for (Slot& slot : slots_) {
            if (equalsIgnoreCase(slot.live.spec().device, name)) {
                return &slot;
            }
        }
        return nullptr;
    }
    for (Slot& slot : slots_) {
        if (!name.empty() && equalsIgnoreCase(slot.live.spec().subkey, name)) {
            return &slot;
        }
    }
    return nullptr;
}

// The checks run from unknown name to unplugged to the failure rule, so opens of an unplugged
// adapter report `openError` and do not use up the `failOpenTimes` count.
std::int32_t SimulatedNdisLibrary::openAdapter(const char* adapterName) {
    refresh();
    if (adapterName == nullptr) {
        lastError_ = sim_error::kInvalidParameter;
        return openResult("(null)", platform::kInvalidAdapterHandle, lastError_);
    }
    Slot* slot = matchName(adapterName);
    if (slot == nullptr) {
        return openResult(adapterName, platform::kInvalidAdapterHandle, sim_error::kFileNotFound);
    }
    const AdapterSpec& spec = slot->live.spec();
    if (!spec.plugged) {
        return openResult(adapterName, platform::kInvalidAdapterHandle, spec.openError);
    }
    // With `failOpenTimes` 2 the count goes 2, 1, 0 and the third open succeeds. With 0 the first
    // half of the inner test holds every time, so the rule does not run out.
    if (spec.failOpen != 0 && (spec.failOpenTimes == 0 || slot->failOpenLeft > 0)) {
        if (slot->failOpenLeft > 0) {
            --slot->failOpenLeft;
        }
        return openResult(adapterName, platform::kInvalidAdapterHandle, spec.failOpen);
    }
    std::int32_t handle = nextHandle_;
    // Handles stay positive and distinct: a stale one is never mistaken for a newer open.
    nextHandle_ = nextHandle_ == 0x7FFFFFFF ? 1 : nextHandle_ + 1;
    // The id and epoch tie the handle to this plugged-in period of the adapter; request() compares
    // both later.
    handles_.push_back(OpenHandle{handle, slot->id, slot->epoch});
    return openResult(adapterName, handle, 0);
}

// The common exit of openAdapter(). A successful open leaves `lastError_` as it was, so it is
// meaningful only after a failure.
std::int32_t SimulatedNdisLibrary::openResult(const char* name, std::int32_t handle,
                                              std::uint32_t error) {
    if (handle == platform::kInvalidAdapterHandle) {
        lastError_ = error;
    }
    if (!options_.logFile.empty()) {
        logLine_ = "open ";
        logLine_ += name;
        logLine_ += " -> ";
        logLine_ += std::to_string(handle);
        if (handle == platform::kInvalidAdapterHandle) {
            logLine_ += " error ";
            logLine_ += std::to_string(error);
        }
        log(logLine_);
    }
    return handle;
}

// Does not consult the scenario: a handle whose adapter was unplugged or dropped stays in the
// table until it is closed, and closing it succeeds. A second close of the same handle fails.
bool SimulatedNdisLibrary::close(std::int32_t handle) {
    if (!options_.logFile.empty()) {
        logLine_ = "close " + std::to_string(handle);
        log(logLine_);
    }
    auto open = std::find_if(handles_.begin(), handles_.end(),
                             [&](const OpenHandle& entry) { return entry.handle == handle; });
    if (open == handles_.end()) {
        lastError_ = sim_error::kInvalidHandle;
        return false;
    }
    *open = handles_.back();
    // The last entry has just been copied over the closed one, so the removal shifts nothing; the
    // order of `handles_` carries no meaning.
    handles_.pop_back();
    return true;
}

// The overlapped record is ignored because the request is complete when request() returns.
std::uint32_t SimulatedNdisLibrary::makeNdisRequest(std::int32_t handle,
                                                    platform::RequestBlock& block,
                                                    std::span<std::uint8_t> buffer,
                                                    platform::OverlappedRecord&) {
    return request(handle, block, buffer);
}

// Refusals are decided here in a fixed order: unknown handle, removed adapter, short buffer, then
// a request listed in `failOids`. What passes goes to the live adapter, whose own status is
// returned.
std::uint32_t SimulatedNdisLibrary::request(std::int32_t handle, platform::RequestBlock& block,
                                            std::span<std::uint8_t> buffer) {
    refresh();
    namespace rb = platform::request_block;
    std::uint8_t type = block[rb::kTypeOffset];
    std::uint32_t oidValue = platform::getU32(block.data() + rb::kOidOffset);
    std::uint32_t length = platform::getU32(block.data() + rb::kBufferLengthOffset);
    // Clamped so that logging stays inside the buffer. A block claiming 20 bytes over an 8-byte
    // buffer logs 8 and is then refused with kInvalidLength.
    std::span<std::uint8_t> data = buffer.first(std::min<std::size_t>(length, buffer.size()));
    if (!options_.logFile.empty()) {
        // Logged before the checks, so refused requests appear in the log as well.
        logRequest(type, oidValue, length, data);
    }

    RequestOutcome outcome;
    auto open = std::find_if(handles_.begin(), handles_.end(),
                             [&](const OpenHandle& entry) { return entry.handle == handle; });
    Slot* slot = open != handles_.end() ? findSlot(open->adapterId) : nullptr;
    if (open == handles_.end()) {
        outcome.status = ndis_status::kFailure;
        outcome.win32Error = sim_error::kInvalidHandle;
    } else if (slot == nullptr || !slot->live.spec().plugged || slot->epoch != open->epoch) {
        outcome.status = ndis_status::kAdapterRemoved;
        outcome.win32Error = sim_error::kDeviceNotConnected;
    } else if (buffer.size() < length) {
        outcome.status = ndis_status::kInvalidLength;
        outcome.win32Error = sim_error::kInvalidParameter;
    } else if (std::find(slot->live.spec().failOids.begin(), slot->live.spec().failOids.end(),
                         oidValue) != slot->live.spec().failOids.end()) {
        outcome.status = ndis_status::kFailure;
        outcome.win32Error = sim_error::kGenFailure;
    } else {
        // The earlier length check guarantees that `data` spans the full length the block claims.
        // The access points are passed on each call, so a reread scenario applies at once.
        outcome = slot->live.request(type, oidValue, data, scenario_.accessPoints);
    }

    // Both counts are written on failure too, so the caller can read the needed size after a
    // refusal.
    platform::putU32(block.data() + rb::kBytesTransferredOffset, outcome.bytesTransferred);
    platform::putU32(block.data() + rb::kBytesNeededOffset, outcome.bytesNeeded);
    if (outcome.status != ndis_status::kSuccess) {
        lastError_ = outcome.win32Error;
        return outcome.status;
    }
    // `slot` is not null here: the branches for a bad handle or a missing slot set a failure
    // status and have returned above.
    return slot->live.spec().resultHighBits ? kHighBitsSuccess : ndis_status::kSuccess;
}

// Device names are searched through all slots first, so a device match beats a subkey match in an
// earlier slot. The scenario file is not reread here, and the pointer is good only until the next
// scenario replaces the slots.
const LiveAdapter* SimulatedNdisLibrary::adapter(std::string_view name) const {
    for (const Slot& slot : slots_) {
        if (equalsIgnoreCase(slot.live.spec().device, name)) {
            return &slot.live;
        }
    }
    for (const Slot& slot : slots_) {
        if (equalsIgnoreCase(slot.live.spec().subkey, name)) {
            return &slot.live;
        }
    }
    return nullptr;
}

void SimulatedNdisLibrary::log(const std::string& line) {
    appendLine(options_.logFile.c_str(), line);
}

// A two-byte query holding 01 AF is logged as "query 0x0D010102 2 01AF". The number is the length
// the block claims, which can exceed the bytes shown. The longest head, with a three-digit type
// and a ten-digit length, takes 34 bytes including the NUL.
void SimulatedNdisLibrary::logRequest(std::uint8_t type, std::uint32_t oidValue,
                                      std::uint32_t length, std::span<const std::uint8_t> data) {
    char head[48];
    if (type == platform::request_block::kQuery) {
        std::snprintf(head, sizeof head, "query 0x%08X %u ", oidValue, length);
    } else if (type == platform::request_block::kSet) {
        std::snprintf(head, sizeof head, "set 0x%08X %u ", oidValue, length);
    } else {
        std::snprintf(head, sizeof head, "request%u 0x%08X %u ", static_cast<unsigned>(type),
                      oidValue, length);
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    logLine_ = head;
    std::size_t shown = std::min(data.size(), kLogDataLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        logLine_.push_back(kHex[data[i] >> 4]);
        logLine_.push_back(kHex[data[i] & 0x0F]);
    }
    // The dots mark data cut at the limit; 4096 bytes have by then become 8192 hex digits.
    if (shown < data.size()) {
        logLine_ += "...";
    }
    log(logLine_);
}

}  // namespace wlan::sim
