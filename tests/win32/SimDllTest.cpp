// The simulator built as the real W32N50.DLL, loaded through the program's own binding: its
// exports, the registry it reads, the scenario and log files named by the environment and
// the overlapped event it signals.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "Win32TestSupport.h"
#include "platform/win32/Win32NdisLibrary.h"

namespace wlan::platform {
namespace {

// Takes the simulated adapter from its registry key and scenario file through open, query, close
// and unplug. The device and subkey names are made once and written both to the registry and to
// the scenario, so the two agree about one adapter. The environment variables have to be set
// before the first call into the library, and the log is read at the end, since its expected lines
// contain the handle returned by the open.
constexpr const char* kClassKey =
    "System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";

// A class subkey for this test run, removed again afterwards.
class ClassSubkey {
  public:
    // A failed create is not reported here: no values are written and construction still
    // completes.
    ClassSubkey(const std::string& name, const std::string& device) : name_(name) {
        path_ = std::string(kClassKey) + "\\" + name;
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr) == ERROR_SUCCESS) {
            setString(key, "DriverDesc", "Simulated test adapter");
            setString(key, "NetCfgInstanceId", device);
            RegCloseKey(key);
        }
    }
    // The values go with the key. The result is ignored, so a key that was never created does no
    // harm here.
    ~ClassSubkey() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, path_.c_str()); }
    ClassSubkey(const ClassSubkey&) = delete;
    ClassSubkey& operator=(const ClassSubkey&) = delete;

  private:
    static void setString(HKEY key, const char* name, const std::string& text) {
        // The size of a REG_SZ value counts its closing NUL, so the 22 characters of "Simulated
        // test adapter" are stored as 23 bytes.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    }
    std::string name_;
    std::string path_;
};

void writeFile(const std::string& path, const std::string& text) {
    // Binary mode keeps "\n" as one byte, and truncation lets a second write replace the whole
    // scenario. The stream closes on return, so the text is in the file before the library is
    // called again.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A missing or empty file inserts nothing and gives an empty string, so the log checks then
    // fail on their search.
    text << in.rdbuf();
    return text.str();
}

TEST(SimDllTest, OpensTheScenarioAdapterAndAnswersAConfigQuery) {
    test::ScratchFolder folder;
    const std::string subkey = test::uniqueName("sim");
    const std::string device = "{" + test::uniqueName("SIMTEST-") + "}";
    ClassSubkey classSubkey(subkey, device);
    const std::string scenario = folder.file("scenario.txt");
    const std::string log = folder.file("requests.log");
    writeFile(scenario, "[adapter]\ndevice = " + device + "\nsubkey = " + subkey +
                            "\nssid = Lab\n[ap]\nbssid = 02-00-00-00-00-07\nssid = Lab\n"
                            "channel = 11\nsignal = 33\n");
    // The library reads both variables once, at its first call.
    SetEnvironmentVariableA("WLANSIM_SCENARIO", scenario.c_str());
    SetEnvironmentVariableA("WLANSIM_LOG", log.c_str());

    auto loaded =
        Win32NdisLibrary::load((test::programFolder() + "..\\..\\bin\\W32N50.DLL").c_str());
    ASSERT_NE(loaded.library, nullptr) << loaded.error;
    NdisLibrary& library = *loaded.library;
    EXPECT_TRUE(library.isWindowsNT());
    EXPECT_GE(library.osGetPlatformVersion(2), 5u);

    RegistryInfoRecord info{};
    ASSERT_EQ(library.getAdapterRegistryInfo(info, subkey.c_str()), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(info.data()), "Simulated test adapter");
    const std::string deviceName =
        "\\Device\\" +
        std::string(reinterpret_cast<const char*>(info.data() + kRegistryInfoDeviceNameOffset));
    EXPECT_EQ(deviceName, "\\Device\\" + device);

    std::int32_t handle = library.openAdapter(deviceName.c_str());
    ASSERT_GT(handle, 0);
    // Auto-reset and unsignalled at first, so the zero-timeout wait after the request succeeds
    // only if the request signalled it.
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    OverlappedRecord overlapped;
    overlapped.event = toSeam<EventHandle>(event);
    RequestBlock block{};
    putU32(block.data() + request_block::kOidOffset, 0xFF000002);
    // Must match the size of the config array below, which receives the answer.
    putU32(block.data() + request_block::kBufferLengthOffset, 55);
    std::array<std::uint8_t, 55> config{};
    EXPECT_EQ(library.makeNdisRequest(handle, block, config, overlapped) & 0xFF, 0u);
    EXPECT_EQ(getU32(block.data() + request_block::kBytesTransferredOffset), 55u);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    CloseHandle(event);
    // The scenario gives channel 11, and its bssid ends in 07.
    EXPECT_EQ(config[1], 11);
    EXPECT_EQ(config[48], 1);
    EXPECT_EQ(config[47], 7);
    library.closeAdapter(handle);

    // The adapter unplugged by rewriting the file.
    writeFile(scenario, "[adapter]\ndevice = " + device + "\nplugged = no\n");
    // The library is not reloaded in between, so this open has to see the new contents of the
    // scenario file.
    EXPECT_EQ(library.openAdapter(deviceName.c_str()), -1);
    EXPECT_EQ(library.getLastError(), 1167u);

    // Read while the library is still loaded, so its lines must reach the file without waiting for
    // the unload.
    const std::string text = readFile(log);
    EXPECT_NE(text.find("open " + deviceName + " -> " + std::to_string(handle) + "\n"),
              std::string::npos)
        << text;
    // Two hex digits for each of the 55 bytes make 110 zeros. The buffer was zero before the call
    // and not after it, so the log shows the bytes as they were passed in.
    EXPECT_NE(text.find("query 0xFF000002 55 " + std::string(110, '0') + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("close " + std::to_string(handle) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" -> -1 error 1167\n"), std::string::npos) << text;
    loaded.library.reset();
}

}  // namespace
}  // namespace wlan::platform
