// The core below the pages, on the host without the control model: the settings service as the
// one path of every change (who asked, what and when; what its listeners hear, and in which
// order; refusals before any write), the survey session's scans in both driver flavours, the
// vendor join's fresh place, and the per-user values' DWORD form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AdapterTestDoubles.h"
#include "SurveyEntries.h"
#include "adapter/Oids.h"
#include "core/AutoConnect.h"
#include "core/LinkStatus.h"
#include "core/SettingsService.h"
#include "core/SurveySession.h"
#include "core/UserValues.h"
#include "records/ConfigRecord.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;

// A driver that answers the OIDs it knows (a query gets their bytes), refuses the others, and
// keeps a line per request.
class CoreLibrary : public ScriptedNdisLibrary {
  public:
    // An OID is known when its key is present, whatever the bytes: an empty vector still means
    // success and leaves a query's buffer as it was.
    std::map<std::uint32_t, std::vector<std::uint8_t>> answers;
    // Requests are logged before the answer is looked up, so a refused one leaves its line too.
    // Tests take the size beforehand and compare what was added.
    std::vector<std::string> log;
    // Whether the poll tick was held at each set request.
    const Polling* polling = nullptr;
    // True means the polling flag was off at that moment. Nothing is added while `polling` is
    // null.
    std::vector<bool> heldAtSets;
    // The data of the last set request, as it went out.
    std::vector<std::uint8_t> lastSet;

    // The request is recorded first and answered second, so the log, `lastSet` and `heldAtSets`
    // also show requests that end in a refusal.
    std::uint32_t makeNdisRequest(std::int32_t handle, platform::RequestBlock& block,
                                  std::span<std::uint8_t> buffer,
                                  platform::OverlappedRecord& overlapped) override {
        // The base double sees the request too, but its status is dropped: the status the core
        // gets is decided below by `answers` alone.
        ScriptedNdisLibrary::makeNdisRequest(handle, block, buffer, overlapped);
        namespace rb = platform::request_block;
        const std::uint32_t oid = platform::getU32(block.data() + rb::kOidOffset);
        // The longest line, "query 0x" with eight digits, takes 16 characters and the terminator,
        // so nothing is cut.
        char line[32];
        std::snprintf(line, sizeof line, "%s 0x%08X",
                      block[rb::kTypeOffset] == rb::kQuery ? "query" : "set",
                      static_cast<unsigned>(oid));
        log.emplace_back(line);
        if (block[rb::kTypeOffset] == rb::kSet) {
            lastSet.assign(buffer.begin(), buffer.end());
            if (polling != nullptr) {
                heldAtSets.push_back(!polling->polling());
            }
        }
        const auto answer = answers.find(oid);
        if (answer == answers.end()) {
            return 0xC0010017;  // NDIS_STATUS_INVALID_OID
        }
        // The copy is limited by the shorter side: a small buffer gets the first bytes of the
        // answer, and a large one keeps its own bytes behind them. Both count as success.
        if (block[rb::kTypeOffset] == rb::kQuery) {
            std::copy_n(answer->second.begin(), std::min(answer->second.size(), buffer.size()),
                        buffer.begin());
        }
        // A set to a known OID succeeds without changing `answers`, so a later query still gets
        // the old bytes until the test replaces them.
        return 0;
    }
    // The core tells the flavours apart by this query: a success makes the driver a standard one,
    // a refusal a vendor one. The four bytes are a little-endian 1.
    void standardDriver() { answers[oid::k80211NetworkTypeInUse] = {1, 0, 0, 0}; }
    void vendorDriver() { answers.erase(oid::k80211NetworkTypeInUse); }
};

// Only a flag, with no timer behind it. It starts on, so a set request sent without holding the
// tick first would show up as false in `heldAtSets`.
class RecordedPolling : public Polling {
  public:
    void setPolling(bool enabled) override { on = enabled; }
    bool polling() const override { return on; }
    bool on = true;
};

// What a listener heard, in order.
class Heard : public SettingsListener {
  public:
    // The library is kept by reference and must outlive the listener; `CoreWorld` sees to that by
    // declaring it earlier.
    explicit Heard(const CoreLibrary& library) : library_(library) {}
    void changeBegins(const ChangeRecord& record) override {
        // Actor and kind are written as their enum numbers, so reordering either enum changes the
        // strings the tests expect.
        events.push_back("begins " + std::to_string(static_cast<int>(record.actor)) + "/" +
                         std::to_string(static_cast<int>(record.kind)) + " at " +
                         std::to_string(record.atMs));
    }
    void networkJoined(std::string_view ssid) override {
        // The request count fixes the moment of the call among the driver requests, which lets a
        // test prove that listeners hear of a join before it is sent.
        events.push_back("joined " + std::string(ssid) + " after " +
                         std::to_string(library_.log.size()) + " requests");
    }
    void profileApplied(const Profile& profile, ApplyOutcome outcome) override {
        events.push_back("applied " + profile.name + " " +
                         std::to_string(static_cast<int>(outcome)));
    }
    std::vector<std::string> events;

  private:
    const CoreLibrary& library_;
};

// The list entry and the registry share this path, so what the settings service stores for the
// adapter can be read back here.
constexpr const char* kDriverKey = "System\\CurrentControlSet\\Services\\Class\\Net\\0000";

// The core over one open adapter listed at position 0, with its driver key.
struct CoreWorld {
    // The registry key, the plugged instance and the list entry must stand before `Open(0)`, which
    // works from them. The session is declared ready only after that.
    CoreWorld() {
        registry.createKeyPath(kDriverKey);
        library.plugged.insert("0000");
        library.infos["0000"] = {"Adapter", ""};
        AdapterTestAccess::setListEntry(adapter, 0, 0, "Adapter", kDriverKey);
        AdapterTestAccess::setListCount(adapter, 1);
        EXPECT_TRUE(adapter.Open(0));
        session.setAdapterReady(true);
        // These OIDs succeed with no data. The network type is left out, so a new world has a
        // vendor driver, and the site survey is refused until a test supplies a list.
        for (std::uint32_t known : {oid::kConfig, oid::kWep, oid::kJoin, oid::kScanStart,
                                    oid::kScanStop, oid::k80211BssidListScan, oid::k80211Ssid}) {
            library.answers[known] = {};
        }
        // The fake clock moves only when a test moves it, which is why the change records read
        // exactly "at 5000".
        system.clock.monotonicMs = 5000;
        // Connected after `Open`, so a set request made while opening would leave no entry in
        // `heldAtSets`.
        library.polling = &polling;
        settings.listen(heard);
    }
    // `from` is a log size taken earlier. The log only grows, so the range stays valid; with no
    // request since then the result is empty.
    std::vector<std::string> requestsSince(std::size_t from) const {
        return {library.log.begin() + static_cast<std::ptrdiff_t>(from), library.log.end()};
    }

    // The order of the members matters: each one takes references to those above it, so they are
    // built first and destroyed last.
    platform::fake::FakeRegistry registry;
    platform::fake::FakeSystem system;
    platform::fake::FakeServiceManager services;
    CoreLibrary library;
    CAdapter adapter{library, registry, services, system};
    int position = 0;
    // The position is read through the callback at each call, so a test that changes `position`
    // later changes what the session sees. The lambda holds `this`, so a world must not be copied
    // or moved.
    AdapterSession session{adapter, [this] { return position; }};
    RecordedPolling polling;
    SurveySession survey{session, system};
    SettingsService settings{session, survey, system, polling};
    Heard heard{library};
};

// A profile that passes every check, for tests to spoil in one point. Its key has ten hex digits,
// which is five bytes or 40 bits, the length a 64-bit WEP key needs.
Profile office() {
    Profile profile;
    profile.name = "Office";
    profile.configuration = {1, 6, "Office", 3, 0, 2346, 2346};
    profile.encryption.keyIndex = 0;
    profile.encryption.wepMode = 0;
    profile.encryption.authenticationType = 0;
    profile.encryption.encryptionLevel = kWepLevel64;
    profile.encryption.key.assign("0011223344");
    profile.complete = true;
    profile.keyUsable = true;
    profile.keyPresent = true;
    return profile;
}

// Compared as whole strings with the library's log, so the spelling must match its format: the
// verb, then eight upper-case hex digits.
const std::string kSetConfig = "set 0xFF000002";
const std::string kSetWep = "set 0xFF000009";

TEST(SettingsService, AProgramsProfileIsRecordedStoredAndSentWithTheTickHeldThenHeard) {
    CoreWorld w;
    // Taken after the world is built, so the requests made while opening the adapter are not
    // counted.
    const std::size_t from = w.library.log.size();
    EXPECT_EQ(w.settings.applyProfile(office(), Actor::Program), ApplyOutcome::Applied);
    EXPECT_THAT(w.requestsSince(from), ElementsAre(kSetConfig, kSetWep));
    // One entry per set request: the tick was off for both the configuration and the key, and the
    // next check shows that it came back on afterwards.
    EXPECT_THAT(w.library.heldAtSets, ElementsAre(true, true));
    EXPECT_TRUE(w.polling.on);
    // Actor 2 is the program, kind 3 a profile, and the closing 0 means applied. The beginning is
    // heard first, the outcome last.
    EXPECT_THAT(w.heard.events, ElementsAre("begins 2/3 at 5000", "applied Office 0"));
    const ChangeRecord& last = w.settings.lastChange();
    EXPECT_EQ(last.actor, Actor::Program);
    EXPECT_EQ(last.kind, ChangeKind::Profile);
    EXPECT_EQ(last.atMs, 5000u);
    EXPECT_TRUE(last.ended);
    EXPECT_EQ(last.outcome, ApplyOutcome::Applied);
    EXPECT_EQ(w.settings.lastProfile(), "Office");
    EXPECT_EQ(w.registry.stringValue(kDriverKey, "ESSID"), "Office");
    EXPECT_EQ(w.registry.stringValue(kDriverKey, "WEP_KEY_4"), "0011223344");
}

TEST(SettingsService, AProfileThatCannotBeAppliedIsRefusedBeforeAnyWriteAndNotHeardAsApplied) {
    // `spoil` damages one thing in a good world. It gets the position by reference because a
    // missing adapter is a fault of the session and not of the profile.
    struct Case {
        const char* what;
        void (*spoil)(Profile&, int& position);
        ProfileRefusal refusal;
    };
    // The "no key" row also clears `keyUsable`, so it proves that a missing key is reported ahead
    // of an unusable one. Key ids run from 0 to 3, which makes 4 the first bad one. A 128-bit
    // level needs 26 hex digits, and the profile has ten.
    const Case cases[] = {
        {"no adapter selected", [](Profile&, int& position) { position = -1; },
         ProfileRefusal::NoDriverKey},
        {"incomplete", [](Profile& p, int&) { p.complete = false; }, ProfileRefusal::Incomplete},
        {"key unsealable", [](Profile& p, int&) { p.keyUsable = false; },
         ProfileRefusal::KeyUnusable},
        {"no key",
         [](Profile& p, int&) {
             p.keyUsable = false;
             p.keyPresent = false;
         },
         ProfileRefusal::NoKey},
        {"key id 4", [](Profile& p, int&) { p.encryption.keyIndex = 4; },
         ProfileRefusal::KeyIdInvalid},
        {"128-bit level, 64-bit key",
         [](Profile& p, int&) { p.encryption.encryptionLevel = kWepLevel128; },
         ProfileRefusal::KeyInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per row, so that no stored value or heard event of an earlier row can hide a
        // write.
        CoreWorld w;
        Profile profile = office();
        c.spoil(profile, w.position);
        const std::size_t from = w.library.log.size();
        SettingsService::Change change = w.settings.begin(Actor::User, ChangeKind::Profile);
        // The reason can be asked for without applying anything; `profile` then refuses by itself,
        // so a caller that skipped the question still writes nothing.
        EXPECT_EQ(change.profileRefusal(profile), c.refusal);
        EXPECT_EQ(change.profile(profile), ApplyOutcome::Refused);
        EXPECT_TRUE(w.requestsSince(from).empty());
        EXPECT_FALSE(w.registry.stringValue(kDriverKey, "ESSID").has_value());
        // Beginning the change is heard even though it is refused later; only the "applied" event
        // is missing.
        EXPECT_THAT(w.heard.events, ElementsAre("begins 0/3 at 5000"));
        EXPECT_EQ(w.settings.lastProfile(), "");
        // The encryption part's own check is the one Modify's refusals and profiles share.
        if (c.refusal == ProfileRefusal::KeyIdInvalid || c.refusal == ProfileRefusal::KeyInvalid) {
            EXPECT_EQ(storedEncryptionRefusal(profile.encryption), c.refusal);
        }
    }
}

TEST(SettingsService, AVendorJoinStoresTheNetworkIsHeardThenJoinsTheEntrysPlaceNow) {
    CoreWorld w;
    w.library.vendorDriver();
    w.library.answers[oid::kSiteSurvey] = surveyOf({ap(1, "Cafe", 1), ap(6, "Office", 2)});
    w.survey.refresh();
    // Entry 1 of the old list, "Office". What is remembered is the access point, and its place may
    // be out of date by the time of the join.
    const RememberedAp office = w.survey.memory().at(1);
    // The driver's list has moved on: "Office" is first now.
    w.library.answers[oid::kSiteSurvey] = surveyOf({ap(6, "Office", 2)});
    const std::size_t from = w.library.log.size();
    SettingsService::Change change = w.settings.begin(Actor::User, ChangeKind::Join);
    // The join looks the access point up in a newly read list. Trusting the remembered place 1
    // would have sent 1, 0, 0, 0 and named an entry that no longer exists.
    EXPECT_EQ(change.join(office), JoinOutcome::Joined);
    // The probe, the fresh list, then the join by place 0.
    EXPECT_THAT(w.requestsSince(from),
                ElementsAre("query 0x0D010204", "query 0xFF010005", "set 0xFF020007"));
    // The place goes out as a four-byte little-endian number, here 0.
    EXPECT_THAT(w.library.lastSet, ElementsAre(0, 0, 0, 0));
    // Two requests, the probe and the list, come before the event and the set comes after it.
    // Entry 0 of the events is the beginning of the change.
    EXPECT_THAT(w.heard.events[1], "joined Office after " + std::to_string(from + 2) + " requests");
    EXPECT_EQ(w.registry.stringValue(kDriverKey, "ESSID"), "Office");
    EXPECT_EQ(w.registry.stringValue(kDriverKey, "Operating_Mode"), "1");

    // Gone from the list: nothing stored or sent, no one told of a join.
    w.library.answers[oid::kSiteSurvey] = surveyOf({ap(1, "Cafe", 1)});
    // A marker value: if the failed join stored anything, "Before" would be gone.
    w.registry.setString(kDriverKey, "ESSID", "Before");
    SettingsService::Change again = w.settings.begin(Actor::User, ChangeKind::Join);
    EXPECT_EQ(again.join(office), JoinOutcome::Gone);
    EXPECT_EQ(w.registry.stringValue(kDriverKey, "ESSID"), "Before");
    EXPECT_EQ(w.library.log.back(), "query 0xFF010005");
    // Three events in all: begin and join of the first change, then only the begin of the second.
    EXPECT_EQ(w.heard.events.size(), 3u);
}

TEST(SurveySession, ScansStartAndStopInTheDriversFlavourAndTheAutomaticOneStopsWhatItStarted) {
    // The expected request lines per flavour. They are compared in order and in full, so an extra
    // request fails the test as well.
    struct Case {
        bool standard;
        std::vector<std::string> start;
        std::vector<std::string> userStop;       // Stop
        std::vector<std::string> automaticRead;  // the automatic scan's list read
        std::vector<std::string> closing;        // both scans running as the adapter closes
    };
    const std::string probe = "query 0x0D010204";
    const std::string read = "query 0xFF010005";
    const std::string vendorStop = "query 0xFF010008";
    const Case cases[] = {
        {true, {probe, "set 0x0D01011A"}, {probe}, {read}, {vendorStop}},
        {false,
         {probe, "query 0xFF010004"},
         {probe, vendorStop},
         {read, vendorStop},
         {vendorStop, vendorStop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard ? "standard" : "vendor");
        CoreWorld w;
        c.standard ? w.library.standardDriver() : w.library.vendorDriver();
        std::size_t from = w.library.log.size();
        EXPECT_TRUE(w.survey.startScan(ScanOwner::ApBrowser));
        EXPECT_EQ(w.requestsSince(from), c.start);
        EXPECT_EQ(w.survey.scanOwner(), ScanOwner::ApBrowser);
        // One scan at a time: the Channels page gets none while this one runs.
        EXPECT_FALSE(w.survey.startScan(ScanOwner::ChannelsPage));
        from = w.library.log.size();
        // With a standard driver the stop succeeds although only the probe goes out: that scan has
        // no stop request, and the session merely forgets it.
        EXPECT_TRUE(w.survey.stopScan());
        EXPECT_EQ(w.requestsSince(from), c.userStop);
        EXPECT_FALSE(w.survey.ScanActive());

        // Leaving a page stops with the vendor request, whatever the driver.
        ASSERT_TRUE(w.survey.startScan(ScanOwner::ChannelsPage));
        from = w.library.log.size();
        w.survey.stopScanOnLeave();
        EXPECT_THAT(w.requestsSince(from), ElementsAre(vendorStop));
        EXPECT_FALSE(w.survey.ScanActive());

        ASSERT_TRUE(w.survey.startAutomaticScan());
        // `ScanActive` speaks of the pages' scans only, so a running automatic scan does not count
        // here.
        EXPECT_FALSE(w.survey.ScanActive());
        SiteSurveyList list{};
        from = w.library.log.size();
        w.library.answers[oid::kSiteSurvey] = surveyOf({ap(6, "Office", 2)});
        EXPECT_TRUE(w.survey.readAutomaticScan(list));
        EXPECT_EQ(w.requestsSince(from), c.automaticRead);
        EXPECT_EQ(surveySsid(list, 0), "Office");

        // The adapter closes with a page's scan and the automatic one running: each is stopped
        // (a standard driver ends its automatic scan by itself), and none runs after.
        ASSERT_TRUE(w.survey.startScan(ScanOwner::ChannelsPage));
        // The automatic scan may start beside a page's scan, unlike a second page's scan, so
        // closing can find both running.
        ASSERT_TRUE(w.survey.startAutomaticScan());
        from = w.library.log.size();
        w.survey.adapterClosing();
        EXPECT_EQ(w.requestsSince(from), c.closing);
        EXPECT_FALSE(w.survey.ScanActive());
        // The first call cleared both scans, so closing again must send nothing.
        from = w.library.log.size();
        w.survey.adapterClosing();
        EXPECT_TRUE(w.requestsSince(from).empty());
    }
}

TEST(SurveySession, NoScanWhileNoAdapterIsReady) {
    CoreWorld w;
    // The adapter itself stays open and would still answer, so it is the session's ready flag
    // alone that keeps both calls from sending a request.
    w.session.setAdapterReady(false);
    const std::size_t from = w.library.log.size();
    EXPECT_FALSE(w.survey.startScan(ScanOwner::ApBrowser));
    EXPECT_FALSE(w.survey.stopScan());
    EXPECT_TRUE(w.requestsSince(from).empty());
}

TEST(AutoConnectHoldOff, EveryChangeTheUserOrACommandMakesHoldsItOffNotTheProgramsOwn) {
    struct Case {
        Actor actor;
        ChangeKind kind;
        bool holds;
    };
    // The profile kind appears with all three actors, which shows that who asked decides, and not
    // what was asked.
    const Case cases[] = {
        {Actor::User, ChangeKind::Change, true},      {Actor::User, ChangeKind::Modify, true},
        {Actor::User, ChangeKind::Profile, true},     {Actor::Command, ChangeKind::Profile, true},
        {Actor::Program, ChangeKind::Profile, false}, {Actor::User, ChangeKind::Join, true},
    };
    for (const Case& c : cases) {
        ChangeRecord record;
        record.actor = c.actor;
        record.kind = c.kind;
        EXPECT_EQ(holdsAutoConnectOff(record), c.holds)
            << static_cast<int>(c.actor) << "/" << static_cast<int>(c.kind);
    }
}

// --- the automatic connection over the core, tick by tick ---------------------------------------

class ShownChoices : public ConfigurationChoice, public EncryptionChoice {
  public:
    bool infrastructureMode() const override { return true; }
    bool everyListChosen() const override { return true; }
    // False means the page offers no settings, and the argument is left untouched.
    bool settingsToApply(ConfigurationSettings&) override { return false; }
    bool encryptionDisabled() const override { return true; }
    bool settingsToApply(EncryptionSettings&) override { return false; }
    bool hasUnsavedEdits() const override { return edited; }
    bool edited = false;
};

// The list is handed out by reference, so an access point remembered during a run is seen at the
// next look. Every profile of the given name gets it, and an unknown name changes none.
class StoredProfiles : public ProfileSource {
  public:
    const std::vector<Profile>& currentProfiles() override { return list; }
    void rememberJoined(std::string_view name, const Bssid& bssid) override {
        for (Profile& profile : list) {
            if (profile.name == name) {
                profile.accessPoints.add(bssid);
            }
        }
        ++remembered;
    }
    std::vector<Profile> list;
    int remembered = 0;
};

// The BSSID of ap(channel, ssid, last).
Bssid bssidOf(std::uint8_t last) {
    // Taken from `ap` itself, so the address in a profile always equals the one in a survey entry
    // with the same last number.
    return ap(1, "", last).bssid;
}

// An open profile that knows the access point ap(..., 1) unless told otherwise.
Profile openProfile(std::string name, std::string ssid, bool automatic = true,
                    std::vector<std::uint8_t> known = {1}, bool pinned = false) {
    // Starts from the valid profile and removes only the encryption, so it stays complete. An
    // empty `known` gives a profile that has met no access point yet.
    Profile profile = office();
    profile.name = std::move(name);
    profile.configuration.ssid = std::move(ssid);
    profile.encryption.encryptionLevel = 0;
    profile.encryption.key.clear();
    profile.automatic = automatic;
    for (std::uint8_t last : known) {
        profile.accessPoints.add(bssidOf(last));
    }
    profile.pinned = pinned;
    return profile;
}

// The live record, linked (when `connected`) through the access point ap(..., last).
std::vector<std::uint8_t> configRecord(bool connected, const std::string& ssid,
                                       std::uint8_t last = 1) {
    // Fields not set below stay zero. The SSID is copied at its full length, so it must fit its
    // field in the record.
    std::vector<std::uint8_t> record(kConfigRecordSize, 0);
    record[config_record::kNetworkType] = 1;
    record[config_record::kChannel] = 6;
    std::copy(ssid.begin(), ssid.end(), record.begin() + config_record::kSsid);
    record[config_record::kSsidLength] = static_cast<std::uint8_t>(ssid.size());
    const Bssid bssid = bssidOf(last);
    std::copy(bssid.begin(), bssid.end(), record.begin() + config_record::kBssid);
    record[config_record::kLinkState] = connected ? 1 : 0;
    return record;
}

// The driver is a vendor one because `run` counts scans by the vendor start and stop requests; a
// standard driver's scans would not be counted. It begins without a link, the state in which the
// automatic connection has work to do.
struct AutoConnectWorld : CoreWorld {
    AutoConnectWorld() {
        library.vendorDriver();
        library.answers[oid::k8023CurrentAddress] = {2, 0, 0, 0, 0, 1};
        library.answers[oid::kConfig] = configRecord(false, "");
    }
    // One second's tick: the Status page's read of the link, then the automatic connection.
    // When `linkTo` is given, an apply brings a link to that SSID by the next tick.
    struct Run {
        int applies = 0, scans = 0, stops = 0, notices = 0, questions = 0;
        std::vector<std::uint64_t> appliedAtS;
    };
    // Clock, link and history carry over from one call to the next, so two runs in a row behave
    // like one longer run; only the counts begin at zero.
    Run run(int seconds, const std::string* linkTo = nullptr, std::uint8_t linkVia = 1) {
        Run out;
        for (int second = 0; second < seconds; ++second) {
            // The clock moves first and the link is read next, so each tick decides on the link as
            // it is in that same second.
            system.clock.monotonicMs += 1000;
            link.refresh();
            // Taken after the link is read, so the Status page's own requests are not counted as
            // the automatic connection's.
            const std::size_t from = library.log.size();
            if (autoConnect.tick()) {
                ++out.notices;
            }
            if (JoinQuestion question; autoConnect.takeQuestion(question)) {
                ++out.questions;
            }
            for (const std::string& line : requestsSince(from)) {
                out.scans += line == "query 0xFF010004";
                out.stops += line == "query 0xFF010008";
                // An apply sends the configuration once, so each such line counts as one apply.
                if (line == kSetConfig) {
                    ++out.applies;
                    out.appliedAtS.push_back(system.clock.monotonicMs / 1000);
                    if (linkTo != nullptr) {
                        // Changed after the tick, so the new link is first seen when the next
                        // second's refresh reads the record.
                        library.answers[oid::kConfig] = configRecord(true, *linkTo, linkVia);
                    }
                }
            }
        }
        return out;
    }
    ShownChoices choices;
    StoredProfiles profiles;
    LinkStatus link{session, choices};
    AutoConnect autoConnect{session, system, choices, choices, link, survey, settings, profiles};
};

TEST(AutoConnect, TriesOnlyWhatCouldLinkCountsOnlyALinkAndBacksOffEachFailedPair) {
    // The last two fields have defaults, so a row may end after `scans`.
    struct Case {
        const char* what;
        std::vector<Profile> profiles;
        std::vector<Entry> heard;
        const char* linkTo;  // the link an apply brings, none when null
        int applies;         // in ten minutes
        int notices;
        int scans;  // started, in ten minutes
        int questions = 0;
        std::uint8_t linkVia = 1;  // the access point ap(..., linkVia) the link comes through
    };
    // Twenty scans in 600 seconds are one every 30 seconds. The five applies of the backed-off row
    // follow from the waits: 30 + 60 + 120 + 240 puts the fifth at least 450 seconds after the
    // first, and the next wait of 480 leads past the end of the run.
    const std::vector<Case> cases = {
        {"an open profile heard only on a WEP access point",
         {openProfile("Office", "Office")},
         {ap(6, "Office", 1, 60, 1)},
         nullptr,
         0,
         0,
         20},
        {"no profile ticked",
         {openProfile("Office", "Office", false)},
         {ap(6, "Office", 1)},
         nullptr,
         0,
         0,
         0},
        {"no profile at all", {}, {ap(6, "Office", 1)}, nullptr, 0, 0, 0},
        {"applied, but the link never comes: backed off",
         {openProfile("Office", "Office")},
         {ap(6, "Office", 1)},
         nullptr,
         5,
         0,
         18},
        {"applied, and a link to another network is no success (but a link: no more tries)",
         {openProfile("Office", "Office")},
         {ap(6, "Office", 1)},
         "Cafe",
         1,
         0,
         1},
        {"applied and linked: one notice, then no more scans",
         {openProfile("Office", "Office")},
         {ap(6, "Office", 1)},
         "Office",
         1,
         1,
         1},
        // A twin of the network (same SSID, another access point).
        {"an unpinned profile meets a new access point: asked once, nothing applied",
         {openProfile("Office", "Office", true, {})},
         {ap(6, "Office", 2)},
         "Office",
         0,
         0,
         20,
         1},
        {"pinned, and only a twin heard: nothing asked, nothing applied",
         {openProfile("Office", "Office", true, {1}, true)},
         {ap(6, "Office", 2, 90)},
         "Office",
         0,
         0,
         20},
        {"pinned, its own and a stronger twin heard: its own applied",
         {openProfile("Office", "Office", true, {1}, true)},
         {ap(6, "Office", 2, 90), ap(6, "Office", 1, 20)},
         "Office",
         1,
         1,
         1},
        {"pinned, its own heard, and the driver links through a twin: no success, no notice",
         {openProfile("Office", "Office", true, {1}, true)},
         {ap(6, "Office", 1, 20)},
         "Office",
         1,
         0,
         1,
         0,
         2},
        {"the twin refused before: nothing asked",
         [] {
             // It knows no access point, just like the row that is asked once, so the refusal is
             // the only thing that keeps the question away.
             Profile office = openProfile("Office", "Office", true, {});
             office.refusedAccessPoints.add(bssidOf(2));
             return std::vector<Profile>{office};
         }(),
         {ap(6, "Office", 2)},
         "Office",
         0,
         0,
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoConnectWorld w;
        w.profiles.list = c.profiles;
        w.library.answers[oid::kSiteSurvey] = surveyOf(c.heard);
        // A string cannot be built from a null pointer, so the empty one stands in, and `run` is
        // given null instead of its address.
        const std::string linkTo = c.linkTo != nullptr ? c.linkTo : "";
        const AutoConnectWorld::Run run =
            w.run(600, c.linkTo != nullptr ? &linkTo : nullptr, c.linkVia);
        EXPECT_EQ(c.applies, run.applies);
        EXPECT_EQ(c.notices, run.notices);
        EXPECT_EQ(c.scans, run.scans);
        EXPECT_EQ(c.questions, run.questions);
        // Every vendor scan started was stopped (the last may still run as the run ends).
        EXPECT_EQ(run.scans - (w.autoConnect.scanning() ? 1 : 0), run.stops);
        // Each wait between applies is at least the back-off of the failures before it.
        for (std::size_t i = 1; i < run.appliedAtS.size(); ++i) {
            // Apply `i` has `i` failures before it: between the first two applies there is one, so
            // at least 30 seconds. The gap may be longer, as an apply also has to wait for a scan.
            // Times are in seconds here and in milliseconds in the back-off.
            EXPECT_GE((run.appliedAtS[i] - run.appliedAtS[i - 1]) * 1000,
                      RoamingBackOff::waitAfterFailures(static_cast<std::uint32_t>(i)))
                << "apply " << i;
        }
    }
}

TEST(AutoConnect, WaitsForTheUserAndStopsItsScanWhenTheLinkReturnsMeanwhile) {
    AutoConnectWorld w;
    w.profiles.list = {openProfile("Office", "Office")};
    w.library.answers[oid::kSiteSurvey] = surveyOf({ap(6, "Office", 1)});

    // Edits not yet saved on a settings page: it waits, whatever the time.
    w.choices.edited = true;
    EXPECT_EQ(0, w.run(120).scans);
    w.choices.edited = false;

    // The user's join (as any change of theirs) holds it off for a minute.
    (void)w.settings.begin(Actor::User, ChangeKind::Join);
    // Beginning the change is enough to hold it off, even with no join made. The change stands at
    // second 125 and the last tick comes at 184, one second short of the full minute.
    EXPECT_EQ(0, w.run(59).scans);

    // Its scan starts; the link comes back before the list is read: the scan is stopped unread,
    // nothing is applied.
    AutoConnectWorld::Run run;
    // One second at a time, so the loop ends right after the tick that started the scan, before a
    // later tick can read the list.
    while (run.scans == 0) {
        run = w.run(1);
    }
    w.library.answers[oid::kConfig] = configRecord(true, "Office");
    run = w.run(1);
    EXPECT_EQ(1, run.stops);
    EXPECT_EQ(0, run.applies);
    EXPECT_FALSE(w.autoConnect.scanning());
}

TEST(RoamingBackOff, ThirtySecondsDoubledPerFailureUpToFifteenMinutesPerProfileAndAccessPoint) {
    // The index is the number of failures, in seconds. Doubling 480 would give 960, so from the
    // sixth failure on the limit of 900 holds.
    const std::uint64_t table[] = {0, 30, 60, 120, 240, 480, 900, 900};
    for (std::uint32_t failures = 0; failures < std::size(table); ++failures) {
        EXPECT_EQ(table[failures] * 1000, RoamingBackOff::waitAfterFailures(failures)) << failures;
    }
    RoamingBackOff backOff;
    const std::array<std::uint8_t, 6> one{1}, two{2};
    backOff.failed("Office", one, 1000);
    // One failure at 1000 blocks for 30000 ms: 30999 is still inside, and 31000 is already free.
    EXPECT_TRUE(backOff.blocked("Office", one, 30999));
    EXPECT_FALSE(backOff.blocked("Office", one, 31000));
    EXPECT_FALSE(backOff.blocked("Office", two, 2000));  // another access point
    EXPECT_FALSE(backOff.blocked("Home", one, 2000));    // another profile
    backOff.failed("Office", one, 31000);
    // The second failure of the pair doubles the wait to 60 seconds, counted from 31000, so it
    // ends at 91000.
    EXPECT_TRUE(backOff.blocked("Office", one, 90999));
    // A link wipes the pair's failures, so its next failure would start again at 30 seconds.
    backOff.connected("Office", one);
    EXPECT_EQ(0u, backOff.failures("Office", one));
    // A full table gives the oldest pair's place.
    for (std::uint8_t n = 0; n < RoamingBackOff::kPairs + 1; ++n) {
        // One pair more than the table holds, each with a later time than the one before, so the
        // pair with n = 0 is the oldest. It loses its count, while the last one is kept with one
        // failure.
        backOff.failed("P", {n, 9}, 100000u + n);
    }
    EXPECT_EQ(0u, backOff.failures("P", {0, 9}));
    EXPECT_EQ(1u, backOff.failures("P", {static_cast<std::uint8_t>(RoamingBackOff::kPairs), 9}));
}

TEST(UserValues, ADwordIsFourLittleEndianBytesAndOnlyThatReadsBack) {
    // The negative numbers and the smallest one make sure that the sign bit survives the way
    // through unsigned bytes.
    const std::int32_t numbers[] = {0, 1, -1, 1234567, std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t number : numbers) {
        const platform::UserValue value = encodeDword("Left", number);
        // Not one of the tested numbers, so a decoder that reports success without writing
        // anything is caught.
        std::int32_t back = 7;
        EXPECT_TRUE(decodeDword(value, back));
        EXPECT_EQ(back, number);
    }
    // As 32 bits, -2 is 0xFFFFFFFE, and its lowest byte comes first.
    EXPECT_THAT(encodeDword("Left", -2).bytes, ElementsAre(0xFE, 0xFF, 0xFF, 0xFF));
    std::int32_t untouched = 7;
    // Length and type are checked separately: three bytes of the right type fail, and so do four
    // bytes of the wrong type. Neither may touch the output, so a caller's default survives.
    EXPECT_FALSE(decodeDword({"Left", platform::RegValueType::Dword, {1, 0, 0}}, untouched));
    EXPECT_FALSE(decodeDword({"Left", platform::RegValueType::String, {1, 0, 0, 0}}, untouched));
    EXPECT_EQ(untouched, 7);
    // The table's rows stand in the order of their ids.
    for (std::size_t row = 0; row < kUserValues.size(); ++row) {
        // With each row at the place of its id, the table can be indexed by the id directly; a row
        // inserted out of order fails here.
        EXPECT_EQ(static_cast<std::size_t>(kUserValues[row].id), row);
    }
}

}  // namespace
}  // namespace wlan::test
