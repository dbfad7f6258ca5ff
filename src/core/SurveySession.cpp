// The survey session: the scan's start and stop in the driver's flavour, the list's copy and its
// memory.
#include "core/SurveySession.h"

#include "adapter/Oids.h"
#include "adapter/StaticRecord.h"

namespace wlan {

SurveySession::SurveySession(AdapterSession& session, platform::System& system)
    : session_(session), system_(system) {}

bool SurveySession::ProbeStandardOids() {
    return session_.adapter().QueryOid(oid::k80211NetworkTypeInUse, scratchRequestBuffer()) == 0;
}

bool SurveySession::ReadSiteSurvey(SiteSurveyList& list) {
    // A failed read leaves zeros, never a half-written or stale list.
    list.fill(0);
    return session_.adapter().QueryOid(oid::kSiteSurvey, list) == 0;
}

bool SurveySession::refresh() {
    const bool read = ReadSiteSurvey(siteSurvey_);
    siteSurveyListed_ = read ? static_cast<std::int32_t>(listedSurveyEntries(siteSurvey_)) : 0;
    const platform::ClockReading now = system_.now();
    memory_.update(siteSurvey_, now.monotonicMs, TimeOfDay{now.hour, now.minute, now.second});
    if (read && logFile_ != nullptr) {
        appendLog(now);
    }
    return read;
}

int SurveySession::heardSignal(const std::array<std::uint8_t, kMacAddressSize>& bssid) const {
    const std::size_t entry = memory_.find(bssid);
    return entry < memory_.size() && memory_.at(entry).heardNow ? memory_.at(entry).ap.signal : -1;
}

platform::WriteResult SurveySession::startLog(platform::GrowingFile& file, const char* path) {
    stopLog();
    logLines_.clear();
    beginSurveyLog(logLines_);
    platform::WriteResult made = file.create(path, logLines_);
    logFailed_ = false;
    if (made.ok()) {
        logFile_ = &file;
        // Room for a full read's lines, so that the ticks do not grow it.
        logLines_.reserve(kSiteSurveyEntries * 160);
    }
    return made;
}

void SurveySession::stopLog() {
    if (logFile_ != nullptr) {
        logFile_->close();
        logFile_ = nullptr;
    }
}

void SurveySession::appendLog(const platform::ClockReading& now) {
    logLines_.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(siteSurveyListed_); ++i) {
        appendSurveyReading(logLines_, now, heardAp(siteSurvey_, i), position_);
    }
    if (logLines_.empty()) {
        return;
    }
    // One append for the tick: its lines go whole or not at all.
    long error = logFile_->append(logLines_);
    if (error == 0) {
        error = logFile_->flush();
    }
    if (error != 0) {
        stopLog();
        logFailed_ = true;
    }
}

bool SurveySession::sendScanStart(bool& vendor) {
    // Neither start request carries data the driver reads.
    vendor = !ProbeStandardOids();
    return (vendor
                ? session_.adapter().QueryOid(oid::kScanStart, scratchRequestBuffer())
                : session_.adapter().SetOid(oid::k80211BssidListScan, scratchRequestBuffer())) == 0;
}

bool SurveySession::sendVendorStop() {
    return session_.adapter().QueryOid(oid::kScanStop, scratchRequestBuffer()) == 0;
}

bool SurveySession::startScan(ScanOwner owner) {
    if (!session_.AdapterReady() || ScanActive()) {
        return false;
    }
    bool vendor = false;
    if (!sendScanStart(vendor)) {
        return false;
    }
    scanOwner_ = owner;
    return true;
}

bool SurveySession::stopScan() {
    if (!session_.AdapterReady() || !ScanActive()) {
        return false;
    }
    // The standard requests have no stop: such a driver ends its scan by itself.
    if (!ProbeStandardOids() && !sendVendorStop()) {
        return false;
    }
    scanOwner_ = ScanOwner::None;
    return true;
}

void SurveySession::stopScanOnLeave() {
    if (ScanActive() && session_.AdapterReady() && sendVendorStop()) {
        scanOwner_ = ScanOwner::None;
    }
}

bool SurveySession::startAutomaticScan() {
    bool vendor = false;
    const bool started = sendScanStart(vendor);
    // A start the driver refused leaves nothing to stop.
    automaticVendorScan_ = started && vendor;
    return started;
}

bool SurveySession::readAutomaticScan(SiteSurveyList& list) {
    const bool read = ReadSiteSurvey(list);
    if (automaticVendorScan_) {
        // The vendor's scan runs until stopped.
        sendVendorStop();
        automaticVendorScan_ = false;
    }
    return read;
}

void SurveySession::endAutomaticScan() {
    if (automaticVendorScan_) {
        if (session_.AdapterReady()) {
            sendVendorStop();
        }
        automaticVendorScan_ = false;
    }
}

void SurveySession::adapterClosing() {
    stopScanOnLeave();
    endAutomaticScan();
    scanOwner_ = ScanOwner::None;
}

}  // namespace wlan
