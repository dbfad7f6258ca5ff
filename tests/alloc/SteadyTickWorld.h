#pragma once
// The program's main window over the fakes and the simulated access library, with the
// simulator's default adapter (or the first of `scenario`) registered under the class key,
// started and ticked once.
#include <cstdint>
#include <memory>
#include <utility>

#include "adapter/Adapter.h"
#include "platform/fake/FakeMonitoring.h"
#include "platform/fake/FakeRegistry.h"
#include "platform/fake/FakeSerialPort.h"
#include "platform/fake/FakeServiceManager.h"
#include "platform/fake/FakeSystem.h"
#include "platform/fake/FakeUserStore.h"
#include "shell/MainForm.h"
#include "sim/SimulatedNdisLibrary.h"
#include "ui/Controls.h"

namespace wlan::test {

struct SteadyTickWorld {
    // Without `started`, the window is made but not started: a test prepares the fakes first,
    // then calls start().
    explicit SteadyTickWorld(sim::Scenario scenario = sim::Scenario::builtInDefault(),
                             bool started = true)
        : library(registry, std::move(scenario)) {
        const std::string key = std::string(class_key::kWindows2000) + "\\0000";
        registry.setString(key, "DriverDesc", "Wireless USB Adapter");
        registry.setString(key, "NetCfgInstanceId",
                           sim::Scenario::builtInDefault().adapters[0].device);
        registry.setString(key, kMarkerValue, "1");
        if (started) {
            start();
        }
    }
    void start() {
        form.FormCreate();
        tick();
    }
    // One tick `ms` after the last on the clock, with the captured diagnostic output emptied
    // first (its storage is kept).
    void tick(std::uint64_t ms = 1000) {
        system.clearStdout();
        system.advanceClock(ms);
        form.GetTimer.tick();
    }

    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    sim::SimulatedNdisLibrary library;
    CAdapter adapter{library, registry, services, system};
    ui::Application application;
    // The survey tools' seams: the tone, the recording and the GPS receiver run in the tick as
    // well.
    platform::fake::FakeUserStore userStore;
    platform::fake::FakeSecretSealer sealer;
    platform::fake::FakeDialogs dialogs;
    platform::fake::FakeUserFiles files;
    ProfileServices profileServices{userStore, sealer, dialogs, files};
    platform::fake::FakeTonePlayer tones;
    platform::fake::FakeGrowingFile recordFile;
    platform::fake::FakeGrowingFile sessionFile;
    platform::fake::FakeSerialPort gpsPort;
    MonitoringServices monitoring{tones, recordFile, sessionFile, &gpsPort};
    TMainForm form{application, system, adapter, &profileServices, &monitoring};
};

}  // namespace wlan::test
