// The simulated adapter's miniport: answers each request by its OID with the bytes a real driver
// would.
#include "sim/LiveAdapter.h"

#include <algorithm>
#include <cstring>

#include "adapter/Oids.h"

namespace wlan::sim {

namespace {

// Plays the driver's side of one adapter: a request is checked against a table of accepted OIDs,
// directions and lengths, then answered from or applied to the adapter's state. Sets and joins
// change the configuration, the WEP level and the pinned access point. Association is not stored
// but worked out from these and the caller's access points whenever the configuration is queried,
// so a changed scenario shows at the next query. Records are written byte by byte in little-endian
// order, because their fields are packed and may be unaligned.
constexpr std::uint8_t kQuery = 0;
constexpr std::uint8_t kSet = 1;

// One row per OID. An OID that allows both directions has a single length for both, as kConfig
// does.
struct OidRule {
    std::uint32_t oid;
    bool query;
    bool set;
    std::uint32_t length;  // the least data the request needs
};

// What the miniport accepts: the requests, their direction and the data each needs. The
// scan, stop and clear requests carry no data the driver reads, so any length does.
constexpr OidRule kRules[] = {
    {oid::k8023CurrentAddress, true, false, record_size::kMacAddress},
    {oid::k80211Ssid, false, true, record_size::kSsidRecord},
    {oid::k80211BssidListScan, false, true, 0},
    {oid::k80211NetworkTypeInUse, true, false, 4},
    {oid::kConfig, true, true, record_size::kConfig},
    {oid::kWep, false, true, record_size::kWep},
    {oid::kRegDomain, true, false, record_size::kRegDomain},
    {oid::kScanStart, true, false, 0},
    {oid::kSiteSurvey, true, false, record_size::kSiteSurvey},
    {oid::kScanStop, true, false, 0},
    {oid::kJoin, false, true, record_size::kJoinIndex},
    {oid::kVersion, true, false, record_size::kVersion},
    {oid::kStatistics, true, false, record_size::kStatistics},
    {oid::kClearStatistics, true, false, 0},
};

// NDIS_802_11_NETWORK_TYPE: Ndis802_11DS, the 802.11b direct-sequence PHY.
constexpr std::uint32_t kNetworkTypeDs = 1;

// The top byte of an OID names its group: 0x0D010102 shifted right by 24 gives 0x0D. The Ethernet
// address request lies outside this group, so a vendor driver still answers it.
bool isStandard80211(std::uint32_t oidValue) {
    return (oidValue >> 24) == 0x0D;
}

// `needed` is filled in for requests with too little data; the other refusals leave it 0.
RequestOutcome failure(std::uint32_t status, std::uint32_t error, std::uint32_t needed = 0) {
    RequestOutcome outcome;
    outcome.status = status;
    outcome.win32Error = error;
    outcome.bytesNeeded = needed;
    return outcome;
}

// Status and Win32 error keep the defaults of RequestOutcome, which mean success.
RequestOutcome success(std::uint32_t transferred) {
    RequestOutcome outcome;
    outcome.bytesTransferred = transferred;
    return outcome;
}

void putU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
std::uint16_t getU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}
void putU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}
std::uint32_t getU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// An access point's SSID as the air carries it: at most 32 bytes, whatever a scenario built
// in code holds.
std::span<const std::uint8_t> ssidOf(const AccessPointSpec& ap) {
    // The span points into the access point's own string, so it must not outlive that object or a
    // change to its SSID.
    return {reinterpret_cast<const std::uint8_t*>(ap.ssid.data()),
            std::min<std::size_t>(ap.ssid.size(), 32)};
}

// Compares length first, then bytes, so case matters and "Home" does not match "HomeNet".
bool sameSsid(const AccessPointSpec& ap, const LiveAdapter::Config& config) {
    std::span<const std::uint8_t> ssid = ssidOf(ap);
    return ssid.size() == config.ssidLength &&
           std::equal(ssid.begin(), ssid.end(), config.ssid.begin());
}

// Clearing first keeps the tail of a longer old SSID from staying behind the new one. The caller
// must pass at most 32 bytes, and they must not lie in config.ssid itself, which is wiped before
// the copy.
void assignSsid(LiveAdapter::Config& config, const std::uint8_t* bytes, std::size_t length) {
    config.ssid.fill(0);
    std::copy_n(bytes, length, config.ssid.begin());
    config.ssidLength = static_cast<std::uint8_t>(length);
}

// Both ends are accepted: 64 and 2346 pass, 63 and 2347 do not.
bool thresholdValid(std::uint16_t value) {
    return value >= 64 && value <= 2346;
}

}  // namespace

// Each domain narrows the default range 1..14, and both ends count. Channel 12 is refused under
// 0x10, whose last is 11, but allowed under 0x32, which runs from 10 to 13. Channel 0 is refused
// everywhere.
bool channelAllowed(std::uint8_t regDomain, std::uint8_t channel) {
    std::uint8_t first = 1;
    std::uint8_t last = 14;
    switch (regDomain) {
        case 0x10:  // FCC
        case 0x20:  // IC
            last = 11;
            break;
        case 0x30:  // ETSI
            last = 13;
            break;
        case 0x31:  // Spain
            first = 10;
            last = 11;
            break;
        case 0x32:  // France
            first = 10;
            last = 13;
            break;
        default:  // Japan (0x41) and codes this driver does not know
            break;
    }
    return channel >= first && channel <= last;
}

// Access points on channels 6, 1, 0, 11 count as 2: the one on channel 0 ends the list even though
// another follows. joinByIndex takes this count as its upper bound.
std::size_t surveyEntryCount(std::span<const AccessPointSpec> accessPoints) {
    std::size_t count = 0;
    while (count < accessPoints.size() && count < kSurveyEntries &&
           accessPoints[count].channel != 0) {
        ++count;
    }
    return count;
}

// Copies the scenario's starting values into the running state once; updateSpec later replaces
// spec_ without coming back here. An SSID longer than 32 bytes is cut. The starting WEP level
// counts for association at once, although no WEP record has been set and wepSets_ is still 0.
LiveAdapter::LiveAdapter(const AdapterSpec& spec) : spec_(spec), counters_(spec.counters) {
    const InitialConfig& initial = spec.config;
    config_.networkType = initial.networkType;
    config_.channel = initial.channel;
    std::size_t length = std::min<std::size_t>(initial.ssid.size(), config_.ssid.size());
    assignSsid(config_, reinterpret_cast<const std::uint8_t*>(initial.ssid.data()), length);
    config_.txRate = initial.txRate;
    config_.preamble = initial.preamble;
    config_.fragThreshold = initial.fragThreshold;
    config_.rtsThreshold = initial.rtsThreshold;
    wepLevel_ = initial.wepLevel;
}

RequestOutcome LiveAdapter::request(std::uint8_t type, std::uint32_t oidValue,
                                    std::span<std::uint8_t> data,
                                    std::span<const AccessPointSpec> accessPoints) {
    const OidRule* rule = nullptr;
    for (const OidRule& candidate : kRules) {
        if (candidate.oid == oidValue) {
            rule = &candidate;
        }
    }
    // A vendor driver gives the same answer for a standard 802.11 OID as for one that is not in
    // the table, so a caller cannot tell the two apart.
    if (rule == nullptr || (isStandard80211(oidValue) && spec_.flavour == Flavour::Vendor)) {
        return failure(ndis_status::kInvalidOid, sim_error::kNotSupported);
    }
    // Types other than 0 and 1 are refused here too, so the code below may treat whatever is not a
    // query as a set.
    if ((type == kQuery && !rule->query) || (type == kSet && !rule->set) ||
        (type != kQuery && type != kSet)) {
        return failure(ndis_status::kNotSupported, sim_error::kNotSupported);
    }
    // The handlers index into `data` without checks of their own and rely on this one. A longer
    // buffer passes; the outcome then reports the record's length, not the buffer's.
    if (data.size() < rule->length) {
        return failure(type == kQuery ? ndis_status::kBufferTooShort : ndis_status::kInvalidLength,
                       sim_error::kInsufficientBuffer, rule->length);
    }

    switch (oidValue) {
        case oid::k8023CurrentAddress:
            std::copy(spec_.mac.begin(), spec_.mac.end(), data.begin());
            return success(record_size::kMacAddress);
        case oid::k80211NetworkTypeInUse:
            putU32(data.data(), kNetworkTypeDs);
            return success(4);
        case oid::k80211Ssid:
            return joinBySsid(data);
        case oid::k80211BssidListScan:
        case oid::kScanStart:
            // Nothing in this class ends a scan by itself: the flag stays up until kScanStop. A
            // start during a running scan is accepted and counted again.
            scanning_ = true;
            ++scanStarts_;
            return success(0);
        case oid::kScanStop:
            scanning_ = false;
            return success(0);
        case oid::kConfig:
            return type == kQuery ? queryConfig(data, accessPoints) : setConfig(data);
        case oid::kWep:
            return setWep(data);
        case oid::kRegDomain:
            data[0] = spec_.regDomain;
            return success(record_size::kRegDomain);
        case oid::kSiteSurvey:
            return querySurvey(data, accessPoints);
        case oid::kJoin:
            return joinByIndex(data, accessPoints);
        case oid::kVersion: {
            // Driver a.b.c (8-bit each) then d (16-bit); firmware four 16-bit numbers. The
            // 16-bit fields start at odd offsets: the record is packed.
            std::uint8_t* out = data.data();
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<std::uint8_t>(spec_.driverVersion[i]);
            }
            putU16(out + 3, spec_.driverVersion[3]);
            for (int i = 0; i < 4; ++i) {
                putU16(out + 5 + 2 * i, spec_.firmwareVersion[i]);
            }
            return success(record_size::kVersion);
        }
        case oid::kStatistics:
            return queryStatistics(data);
        case oid::kClearStatistics:
            counters_.fill(0);
            return success(0);
        // Reached by an OID that has a row in kRules but no case here, so a new request needs
        // both.
        default:
            return failure(ndis_status::kInvalidOid, sim_error::kNotSupported);
    }
}

// The name "ANY" is matched with case, so "any" is an ordinary SSID.
bool LiveAdapter::wildcardSsid() const {
    return config_.ssidLength == 0 ||
           (config_.ssidLength == 3 && std::memcmp(config_.ssid.data(), "ANY", 3) == 0);
}

const AccessPointSpec* LiveAdapter::association(
    std::span<const AccessPointSpec> accessPoints) const {
    // Only infrastructure mode (1) associates; in ad hoc mode the configuration query reports the
    // link as down.
    if (config_.networkType != 1) {
        return nullptr;
    }
    // An access point that uses WEP takes only a station with WEP switched on; one off the
    // air (channel outside 1..14) takes nobody.
    auto reachable = [&](const AccessPointSpec& ap) {
        return ap.channel >= 1 && ap.channel <= 14 && (!ap.privacy || wepLevel_ != 0);
    };
    // The pin holds while its access point is listed, reachable and still carries the configured
    // SSID. Otherwise the search below picks another, but pinned_ stays set, so the adapter goes
    // back to the pinned one as soon as it qualifies again.
    if (pinned_) {
        for (const AccessPointSpec& ap : accessPoints) {
            if (ap.bssid == pinnedBssid_ && reachable(ap) && sameSsid(ap, config_)) {
                return &ap;
            }
        }
    }
    // The strongest match wins, and on equal signal the one listed first, because the comparison
    // is strict. The result points into the caller's list and is valid only as long as that list
    // is.
    const AccessPointSpec* best = nullptr;
    bool any = wildcardSsid();
    for (const AccessPointSpec& ap : accessPoints) {
        if (reachable(ap) && (any || sameSsid(ap, config_)) &&
            (best == nullptr || ap.signal > best->signal)) {
            best = &ap;
        }
    }
    return best;
}

RequestOutcome LiveAdapter::queryConfig(std::span<std::uint8_t> data,
                                        std::span<const AccessPointSpec> accessPoints) const {
    std::uint8_t* out = data.data();
    // Clears the record first, so that bytes not written below, such as 36 and, without an
    // association, the BSSID at 42 to 47, read as zero rather than as what the caller's buffer
    // held.
    std::fill_n(out, kConfigRecordSize, std::uint8_t{0});
    const AccessPointSpec* ap = association(accessPoints);
    out[0] = config_.networkType;
    // While associated, channel and SSID are those of the access point, not the configured ones.
    // An adapter set to channel 6 with an empty SSID reports channel 11 and "CoffeeShop" when that
    // is its access point.
    out[1] = ap != nullptr ? ap->channel : config_.channel;
    if (ap != nullptr) {
        std::span<const std::uint8_t> ssid = ssidOf(*ap);
        std::copy(ssid.begin(), ssid.end(), out + 2);
        out[34] = static_cast<std::uint8_t>(ssid.size());
    } else {
        std::copy_n(config_.ssid.begin(), config_.ssidLength, out + 2);
        out[34] = config_.ssidLength;
    }
    out[35] = config_.txRate;
    out[37] = config_.preamble;
    putU16(out + 38, config_.fragThreshold);
    putU16(out + 40, config_.rtsThreshold);
    if (ap != nullptr) {
        std::copy(ap->bssid.begin(), ap->bssid.end(), out + 42);
        out[48] = spec_.linkUpValue;
        // The loss for signal 20 is (40 - 20) / 2 = 10, for signal 0 it is 20, and from 40 up it
        // is 0; the cap at 40 keeps the difference from going negative. Without an association the
        // value is 40, more than this formula can give.
        out[49] = ap->signal;
        // Without a measured value, a weaker signal loses more frames: 40 steps is a full bar.
        out[50] = ap->qualityLoss >= 0
                      ? static_cast<std::uint8_t>(ap->qualityLoss)
                      : static_cast<std::uint8_t>((40 - std::min<int>(ap->signal, 40)) / 2);
    } else {
        out[48] = spec_.linkDownValue;
        out[49] = 0;
        out[50] = 40;
    }
    return success(kConfigRecordSize);
}

RequestOutcome LiveAdapter::setConfig(std::span<const std::uint8_t> data) {
    const std::uint8_t* in = data.data();
    // Works on a copy, so config_ stays as it was until all fields have passed. The bytes from 42
    // on, where a query reports BSSID and link state, are not read.
    Config next = config_;
    next.networkType = in[0];
    next.channel = in[1];
    next.ssidLength = in[34];
    next.txRate = in[35];
    next.preamble = in[37];
    next.fragThreshold = getU16(in + 38);
    next.rtsThreshold = getU16(in + 40);
    // The firmware refuses the whole record when one field is out of range, so a refused
    // set changes nothing.
    bool valid = next.networkType <= 1 && channelAllowed(spec_.regDomain, next.channel) &&
                 next.ssidLength <= 32 && next.txRate <= 4 && next.preamble <= 2 &&
                 thresholdValid(next.fragThreshold) && thresholdValid(next.rtsThreshold);
    if (!valid) {
        return failure(ndis_status::kInvalidData, sim_error::kInvalidData);
    }
    // Must come after the check: the length byte can be up to 255, and copying that many would run
    // past the 32-byte array.
    assignSsid(next, in + 2, next.ssidLength);
    config_ = next;
    // A set gives up the pin even when it writes back the same SSID, so the next association goes
    // to the strongest match again.
    pinned_ = false;
    return success(kConfigRecordSize);
}

RequestOutcome LiveAdapter::setWep(std::span<const std::uint8_t> data) {
    const std::uint8_t* in = data.data();
    std::uint8_t keyIndex = in[0];
    std::uint8_t mode = in[1];
    std::uint16_t auth = getU16(in + 2);
    std::uint8_t level = in[4];
    // With level 0 the key index is not looked at, so switching WEP off works with whatever index
    // the record holds. Mode and authentication must be in range at every level.
    bool valid = level <= 2 && mode <= 1 && auth <= 1 && (level == 0 || keyIndex <= 3);
    if (!valid) {
        return failure(ndis_status::kInvalidData, sim_error::kInvalidData);
    }
    // Stored and counted only after the check, so a refused record leaves the last accepted one,
    // the level and the count in place. The new level decides from the next query on whether
    // access points with privacy are reachable.
    std::copy_n(in, kWepRecordSize, wepRecord_.begin());
    wepLevel_ = level;
    ++wepSets_;
    return success(kWepRecordSize);
}

RequestOutcome LiveAdapter::querySurvey(std::span<std::uint8_t> data,
                                        std::span<const AccessPointSpec> accessPoints) const {
    std::uint8_t* out = data.data();
    // Unused slots stay zero, and a slot on channel 0 is what surveyEntryCount takes as the end of
    // the list.
    std::fill_n(out, record_size::kSiteSurvey, std::uint8_t{0});
    std::size_t count = std::min(accessPoints.size(), kSurveyEntries);
    for (std::size_t i = 0; i < count; ++i) {
        // Entry: channel, SSID[32], SSID length, BSSID[6], signal, privacy, then the beacon
        // interval and capability field the program does not read.
        const AccessPointSpec& ap = accessPoints[i];
        std::uint8_t* entry = out + i * record_size::kSiteSurveyEntry;
        entry[0] = ap.channel;
        std::span<const std::uint8_t> ssid = ssidOf(ap);
        std::copy(ssid.begin(), ssid.end(), entry + 1);
        // A scenario may give a length byte that disagrees with the SSID; the name's bytes are
        // written as they are either way.
        entry[33] = ap.ssidLengthByte >= 0 ? static_cast<std::uint8_t>(ap.ssidLengthByte)
                                           : static_cast<std::uint8_t>(ssid.size());
        std::copy(ap.bssid.begin(), ap.bssid.end(), entry + 34);
        entry[40] = ap.signal;
        entry[41] = ap.privacy ? 1 : 0;
        putU16(entry + 42, 100);
        // In the 802.11 capability field bit 0 marks an infrastructure network and bit 4 privacy,
        // so 0x0011 has both set.
        putU16(entry + 44, ap.privacy ? 0x0011 : 0x0001);
    }
    return success(record_size::kSiteSurvey);
}

RequestOutcome LiveAdapter::joinByIndex(std::span<const std::uint8_t> data,
                                        std::span<const AccessPointSpec> accessPoints) {
    // Read as signed, so that 0xFFFFFFFF becomes -1 and is refused by the first test.
    auto index = static_cast<std::int32_t>(getU32(data.data()));
    if (index < 0 || static_cast<std::size_t>(index) >= surveyEntryCount(accessPoints)) {
        return failure(ndis_status::kInvalidData, sim_error::kInvalidData);
    }
    const AccessPointSpec& ap = accessPoints[static_cast<std::size_t>(index)];
    // Joining from the survey is an association with that access point, in infrastructure
    // mode on its channel.
    config_.networkType = 1;
    config_.channel = ap.channel;
    std::span<const std::uint8_t> ssid = ssidOf(ap);
    assignSsid(config_, ssid.data(), ssid.size());
    // Success means that the request was taken, not that a link exists. Joining an access point
    // with privacy while the WEP level is 0 succeeds here, yet association() skips it until WEP is
    // switched on.
    pinned_ = true;
    pinnedBssid_ = ap.bssid;
    return success(record_size::kJoinIndex);
}

RequestOutcome LiveAdapter::joinBySsid(std::span<const std::uint8_t> data) {
    // NDIS_802_11_SSID: a 32-bit length, then 32 SSID bytes. A length of 0 asks for any
    // network.
    std::uint32_t length = getU32(data.data());
    // Refused before anything changes, and before assignSsid could copy more than the 32 bytes it
    // has room for.
    if (length > 32) {
        return failure(ndis_status::kInvalidData, sim_error::kInvalidData);
    }
    // The channel setting is left alone, unlike in a join by index; the search in association()
    // does not look at it.
    config_.networkType = 1;
    assignSsid(config_, data.data() + 4, length);
    pinned_ = false;
    return success(record_size::kSsidRecord);
}

RequestOutcome LiveAdapter::queryStatistics(std::span<std::uint8_t> data) {
    std::uint8_t* out = data.data();
    std::fill_n(out, record_size::kStatistics, std::uint8_t{0});
    // The answer holds the values before the step: a counter that starts at 10 with step 5 reads
    // 10, then 15. After a clear the next read gives 0.
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        putU32(out + 4 * i, counters_[i]);
    }
    // Traffic goes on between two reads: the next one sees every counter advanced by its
    // step (wrapping at 2^32 like the driver's own counters).
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        counters_[i] += spec_.counterStep[i];
    }
    return success(record_size::kStatistics);
}

}  // namespace wlan::sim
