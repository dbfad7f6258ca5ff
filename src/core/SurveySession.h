#pragma once
// The one owner of the scan and of the list it fills, for the AP Browser, the Channels page and
// the automatic connection: they read the list here and ask here for a scan, and the session
// stops what was started.
//
// The driver comes in two flavours. One answers the standard NDIS 802.11 requests and is scanned
// through them (it ends a scan by itself: there is no standard stop); the other knows only the
// vendor requests, whose scan runs until it is stopped. Each start and each stop the user asks
// for first asks a standard question to learn which one it talks to. The list itself is always
// read through the vendor request.
#include <array>
#include <cstdint>
#include <string>

#include "app/AdapterSession.h"
#include "core/SurveyLog.h"
#include "core/SurveyMemory.h"
#include "platform/GrowingFile.h"
#include "platform/System.h"
#include "records/SiteSurvey.h"

namespace wlan {

// Who asked for a scan: the pages share theirs (the user's Scan on the AP Browser, the Channels
// page and the alignment view while they are shown), the automatic connection has one of its own.
enum class ScanOwner : std::uint8_t { None, ApBrowser, ChannelsPage, Alignment };

class SurveySession {
  public:
    SurveySession(AdapterSession& session, platform::System& system);
    SurveySession(const SurveySession&) = delete;
    SurveySession& operator=(const SurveySession&) = delete;

    // True when the driver answers the standard 802.11 requests.
    bool ProbeStandardOids();
    // Zeroes `list`, then reads the driver's site survey into it; true when the read worked.
    bool ReadSiteSurvey(SiteSurveyList& list);

    // One read into the list and the scan session's memory. A failed read hears nothing: every
    // access point fades, and none can be joined from a list that holds zeros.
    bool refresh();
    // The list last read (joins take their entry from it), kept for the whole run, with the
    // number of entries it listed.
    const SiteSurveyList& SiteSurvey() const { return siteSurvey_; }
    std::int32_t SiteSurveyListed() const { return siteSurveyListed_; }
    // Every access point heard since the session began; the AP Browser's rows.
    const SurveyMemory& memory() const { return memory_; }
    // The signal in percent of the access point with `bssid` in the latest read, or -1 while it
    // is not heard: what the tones that follow one access point sound.
    int heardSignal(const std::array<std::uint8_t, kMacAddressSize>& bssid) const;

    // A page's scan, in the driver's flavour: refused while no adapter is ready or a page's scan
    // runs already. ScanActive() while it runs; scanOwner() says which page started it.
    bool startScan(ScanOwner owner);
    bool ScanActive() const { return scanOwner_ != ScanOwner::None; }
    ScanOwner scanOwner() const { return scanOwner_; }
    // The user's Stop, in the driver's flavour: a standard driver's scan ends by itself, a
    // vendor one is stopped. False, with the scan still on, when the stop is refused.
    bool stopScan();
    // A page that scanned is left: the scan stops with the vendor request, whatever the driver.
    // When that fails the scan stays on, and the next listing offers Stop again.
    void stopScanOnLeave();

    // A survey session to a file (core/SurveyLog): the file is made with its first lines, all or
    // nothing; then each read that works appends a line per access point it lists, with the
    // latest position, and puts them on the disk at once, so that a kill loses at most the
    // tick it hits. A write that fails ends the session (the lines before it stay) and
    // logFailed() says so until the next start.
    platform::WriteResult startLog(platform::GrowingFile& file, const char* path);
    void stopLog();
    bool logging() const { return logFile_ != nullptr; }
    bool logFailed() const { return logFailed_; }
    // The position each reading from now on is tagged with (invalid: none).
    void setPosition(const SurveyPosition& position) { position_ = position; }

    // The automatic connection's scan, in the driver's flavour; true when it started.
    bool startAutomaticScan();
    // The list that scan filled, read into `list`; a vendor scan is stopped then. True when the
    // read worked.
    bool readAutomaticScan(SiteSurveyList& list);
    // That scan ends unread (the link came back, the adapter closes, the program ends): a vendor
    // scan is stopped. Nothing is sent when none of ours runs.
    void endAutomaticScan();
    // The adapter closes (the program ends, or the adapter went): every scan this session
    // started and has not stopped is stopped first, the pages' and the automatic one, in the
    // vendor's way (a standard driver ends its own), and none counts as running after.
    void adapterClosing();

  private:
    // The unit tests start from a memory and a scan state of their choosing.
    friend struct SurveySessionTestAccess;

    void appendLog(const platform::ClockReading& now);
    // Sends the start request of the driver's flavour; `vendor` says which it was.
    bool sendScanStart(bool& vendor);
    bool sendVendorStop();

    AdapterSession& session_;
    platform::System& system_;
    SiteSurveyList siteSurvey_{};
    std::int32_t siteSurveyListed_ = 0;
    SurveyMemory memory_;
    ScanOwner scanOwner_ = ScanOwner::None;
    bool automaticVendorScan_ = false;
    platform::GrowingFile* logFile_ = nullptr;
    bool logFailed_ = false;
    SurveyPosition position_;
    // The lines of one tick, kept: once it has held a tick's worth, a tick allocates nothing.
    std::string logLines_;
};

}  // namespace wlan
