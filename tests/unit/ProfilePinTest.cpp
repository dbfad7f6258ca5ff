// Profiles pinned to their access points and the question before a profile joins a new one: the
// access points kept with each profile (in the store and in files, old ones without them), the
// automatic connection's choice, and the whole window on the fake clock against the simulator:
// the balloon, the Profiles page's Connect and Ignore, and a pinned profile's refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "core/Roaming.h"
#include "settings/ProfileFile.h"
#include "settings/Profiles.h"
#include "shell/Commands.h"

namespace wlan::test {
namespace {

constexpr Bssid kA = {0x02, 0, 0, 0, 0, 0x0A};
constexpr Bssid kB = {0x02, 0, 0, 0, 0, 0x0B};
constexpr Bssid kTwin = {0x02, 0, 0, 0, 0, 0x66};

std::string textOf(const platform::UserValue* value) {
    return value == nullptr ? "<missing>" : std::string(value->bytes.begin(), value->bytes.end());
}

TEST(AccessPointList, BoundedOldestFirstOutAndItsTextReadStrictly) {
    AccessPointList list;
    for (std::uint8_t n = 1; n <= kMaxProfileAccessPoints + 2; ++n) {
        list.add({0x02, 0, 0, 0, 0, n});
    }
    list.add({0x02, 0, 0, 0, 0, 5});  // there already: stays where it is
    ASSERT_EQ(list.size(), kMaxProfileAccessPoints);
    EXPECT_EQ(list.items().front()[5], 3);  // the two oldest gave their places
    EXPECT_TRUE(list.remove({0x02, 0, 0, 0, 0, 3}));
    EXPECT_FALSE(list.remove({0x02, 0, 0, 0, 0, 3}));

    AccessPointList read;
    EXPECT_TRUE(AccessPointList::parse(list.text(), read));
    EXPECT_EQ(read, list);
    EXPECT_TRUE(AccessPointList::parse("02-00-00-00-00-0a 02-00-00-00-00-0A", read));
    EXPECT_EQ(read.size(), 1u);  // either case, counted once
    EXPECT_TRUE(AccessPointList::parse("", read));
    EXPECT_TRUE(read.empty());

    std::string nine;
    for (int n = 0; n < 9; ++n) {
        nine += (n > 0 ? " 02-00-00-00-00-0" : "02-00-00-00-00-0") + std::to_string(n);
    }
    for (const std::string& bad :
         std::vector<std::string>{"02-00-00-00-00-0G", "02-00-00-00-00-01 ", " 02-00-00-00-00-01",
                                  "02-00-00-00-00-01  02-00-00-00-00-02", "02:00:00:00:00:01",
                                  "02-00-00-00-00-001", nine}) {
        read.add(kA);
        EXPECT_FALSE(AccessPointList::parse(bad, read)) << bad;
        EXPECT_TRUE(read.empty()) << bad;
    }
}

// Stored and exported only when set, so that a profile without them is written as before they
// existed; a file or a stored profile without them reads unpinned with none known; a bad value
// in a file is refused by its line.
TEST(ProfilePins, KeptWithTheProfileOnlyWhenSetAndOldProfilesReadUnpinned) {
    platform::NoSecretSealer none;
    Profile pinned = openNetworkProfile("Home", "HomeNet", true);
    pinned.pinned = true;
    pinned.accessPoints.add(kA);
    pinned.accessPoints.add(kB);
    pinned.refusedAccessPoints.add(kTwin);
    const Profile plain = openNetworkProfile("Cafe", "CafeNet");

    const std::vector<platform::UserValue> values = pinned.values(none);
    EXPECT_EQ(textOf(findUserValue(values, kProfilePinnedValue)), "1");
    EXPECT_EQ(textOf(findUserValue(values, kProfileAccessPointsValue)),
              "02-00-00-00-00-0A 02-00-00-00-00-0B");
    EXPECT_EQ(textOf(findUserValue(values, kProfileRefusedValue)), "02-00-00-00-00-66");
    const Profile back = Profile::fromValues("Home", values, none);
    EXPECT_TRUE(back.pinned);
    EXPECT_EQ(back.accessPoints, pinned.accessPoints);
    EXPECT_EQ(back.refusedAccessPoints, pinned.refusedAccessPoints);

    platform::fake::FakeUserStore names;
    const std::vector<Profile> both = {pinned, plain};
    const std::string text = writeProfileFile(both, false);
    const ProfileFileReading reading = readProfileFile(text, names);
    ASSERT_EQ(reading.fault, ProfileFileFault::None);
    EXPECT_TRUE(reading.entries[0].profile.pinned);
    EXPECT_EQ(reading.entries[0].profile.accessPoints, pinned.accessPoints);
    EXPECT_EQ(reading.entries[0].profile.refusedAccessPoints, pinned.refusedAccessPoints);
    // The unpinned profile's section is as an earlier version wrote it, and reads back so.
    const std::string plainSection = text.substr(text.find("[Cafe]"));
    EXPECT_EQ(plainSection.find("AccessPoints"), std::string::npos);
    EXPECT_EQ(plainSection.find(kProfilePinnedValue), std::string::npos);
    EXPECT_FALSE(reading.entries[1].profile.pinned);
    EXPECT_TRUE(reading.entries[1].profile.accessPoints.empty());

    // A stored value damaged: the list reads as none (a pinned profile then joins nothing).
    std::vector<platform::UserValue> damaged = values;
    for (platform::UserValue& value : damaged) {
        if (value.name == kProfileAccessPointsValue) {
            value.bytes.assign({'x'});
        }
    }
    const Profile hurt = Profile::fromValues("Home", damaged, none);
    EXPECT_TRUE(hurt.pinned);
    EXPECT_TRUE(hurt.accessPoints.empty());
    EXPECT_TRUE(hurt.complete);

    for (const auto& [good, bad] : std::vector<std::pair<std::string, std::string>>{
             {"PinnedToAccessPoints=1", "PinnedToAccessPoints=yes"},
             {"AccessPoints=02-00-00-00-00-0A", "AccessPoints=02-00-00-00-00-0Z"},
             {"RefusedAccessPoints=02-00-00-00-00-66", "RefusedAccessPoints=02-00-00-00-00-66,"}}) {
        std::string wrong = text;
        const std::size_t at = wrong.find(good);
        ASSERT_NE(at, std::string::npos) << good;
        wrong.replace(at, good.size(), bad);
        const ProfileFileReading refused = readProfileFile(wrong, names);
        EXPECT_EQ(refused.fault, ProfileFileFault::BadValue) << bad;
        EXPECT_TRUE(refused.entries.empty());
    }
}

// The automatic connection's choice for each kind of profile and what is heard of its network.
TEST(ProfilePins, TheChoiceJoinsKnownAccessPointsAsksForNewOnesAndNeverForAPinnedProfile) {
    AccessPointList knownA;
    knownA.add(kA);
    AccessPointList refusedTwin;
    refusedTwin.add(kTwin);
    AccessPointList none;
    enum class Then { Nothing, JoinA, JoinTwin, AskTwin };
    struct Case {
        const char* what;
        bool pinned;
        const AccessPointList* known;
        const AccessPointList* refused;
        std::vector<RoamingAp> heard;
        bool mayAsk;
        Then then;
    };
    const RoamingAp a{"Net", kA, 20};
    const RoamingAp twin{"Net", kTwin, 90};  // the stronger
    const std::vector<Case> cases = {
        {"unpinned, its own heard", false, &knownA, &none, {a}, true, Then::JoinA},
        {"unpinned, its own and a stronger twin",
         false,
         &knownA,
         &none,
         {twin, a},
         true,
         Then::JoinA},
        {"unpinned, only a new one", false, &knownA, &none, {twin}, true, Then::AskTwin},
        {"unpinned, none known yet", false, &none, &none, {twin}, true, Then::AskTwin},
        {"unpinned, only a new one, a question open",
         false,
         &knownA,
         &none,
         {twin},
         false,
         Then::Nothing},
        {"unpinned, only a refused one", false, &knownA, &refusedTwin, {twin}, true, Then::Nothing},
        {"unpinned, known and refused both: known",
         false,
         &refusedTwin,
         &refusedTwin,
         {twin},
         true,
         Then::JoinTwin},
        {"pinned, its own and a stronger twin", true, &knownA, &none, {twin, a}, true, Then::JoinA},
        {"pinned, only a twin", true, &knownA, &none, {twin}, true, Then::Nothing},
        {"pinned, none known", true, &none, &none, {a, twin}, true, Then::Nothing},
        {"nothing heard", false, &knownA, &none, {}, true, Then::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoamingProfile profile{"Net", true, true, false, "P", c.pinned, c.known, c.refused};
        const auto choice =
            chooseRoamingTarget(std::span(&profile, 1), c.heard, nullptr, 0, c.mayAsk);
        Then then = Then::Nothing;
        if (choice) {
            const bool isA = c.heard[choice->ap].bssid == kA;
            then = choice->ask ? Then::AskTwin : isA ? Then::JoinA : Then::JoinTwin;
            EXPECT_FALSE(choice->ask && isA);
        }
        EXPECT_EQ(static_cast<int>(c.then), static_cast<int>(then));
    }
}

// --- the whole window, tick by tick on the fake clock -----------------------------------------

class PinTest : public SettingsTest {
  protected:
    void SetUp() override {
        store("Operating_Mode", "1");  // infrastructure
        start();
    }
    void add(const Profile& profile) {
        ProfileBook book(userStore, sealer);
        ASSERT_EQ(book.add(profile), ProfileBook::Result::Done);
    }
    void tickAfter(std::uint64_t ms) {
        system.advanceClock(ms);
        ui::dispatch([this] { form.GetTimerTimer(); });
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            tickAfter(1000);
        }
    }
    // The link goes by the user's Change, and the minute it holds the automatic connection off
    // passes.
    void loseLink() {
        form.configuration.CSSIDEdit.setText("Nowhere");
        form.configuration.ChangeButton.click();
        system.advanceClock(100000);
        tickAfter(0);
    }
    std::string stored(const char* profile, const char* value) const {
        return textOf(userStore.value(std::string("Profiles\\") + profile, value));
    }
    ProfilesPage& page() { return form.profiles; }
};

TEST_F(PinTest, AnUnpinnedProfileAsksBeforeANewAccessPointAndIgnoreIsNotAskedAgain) {
    add(openNetworkProfile("Home", "HomeNet"));
    add(openNetworkProfile("Cafe", "CoffeeShop", true));
    loseLink();
    const int balloons = form.TrayIcon1.balloons();
    ticks(13);  // ten seconds without a link, the scan, its list read
    EXPECT_EQ(SettingsTest::stored("ESSID"), "Nowhere");  // nothing applied
    ASSERT_EQ(form.TrayIcon1.balloons(), balloons + 1);
    EXPECT_EQ(form.TrayIcon1.balloonText(),
              "New access point 00-09-5B-44-55-66 (CoffeeShop) for the profile Cafe. Click to "
              "connect to it or ignore it.");
    ASSERT_TRUE(page().asking());
    EXPECT_TRUE(page().ConnectQuestionButton.visible());
    EXPECT_EQ(page().JoinQuestionLabel.caption(),
              "New access point 00-09-5B-44-55-66 (CoffeeShop) for the profile Cafe.");

    // The balloon's click opens the Profiles page; Ignore remembers the refusal.
    form.TrayIcon1.minimize();
    form.TrayIcon1.userClickedBalloon();
    EXPECT_FALSE(form.TrayIcon1.minimized());
    EXPECT_EQ(form.MainPageControl.activePageIndex(), 6);
    EXPECT_EQ(page().ProfilesStringGrid.highlightedRow(), 2);  // Cafe, the question's
    page().IgnoreQuestionButton.click();
    EXPECT_FALSE(page().asking());
    EXPECT_FALSE(page().ConnectQuestionButton.visible());
    EXPECT_EQ(stored("Cafe", kProfileRefusedValue), "00-09-5B-44-55-66");

    // Not asked again, nothing applied, however long.
    ticks(300);
    EXPECT_EQ(form.TrayIcon1.balloons(), balloons + 1);
    EXPECT_FALSE(page().asking());
    EXPECT_EQ(SettingsTest::stored("ESSID"), "Nowhere");
    EXPECT_TRUE(system.messageBoxes().empty());
}

TEST_F(PinTest, ConnectAppliesAsApplyDoesAndTheAccessPointIsKnownFromThen) {
    add(openNetworkProfile("Cafe", "CoffeeShop", true));
    loseLink();
    ticks(13);
    ASSERT_TRUE(page().asking());
    page().ConnectQuestionButton.click();
    EXPECT_FALSE(page().asking());
    EXPECT_EQ(SettingsTest::stored("ESSID"), "CoffeeShop");
    EXPECT_EQ(stored("Cafe", kProfileAccessPointsValue), "00-09-5B-44-55-66");
    EXPECT_EQ(form.MainPageControl.activePageIndex(), 0);  // the Status page, as after Apply
    tickAfter(1000);
    EXPECT_EQ(form.TrayIcon1.iconIndex(), tray_picture::kConnected);
    // The page shows the count beside the pin.
    form.MainPageControl.userSelectPage(6);
    EXPECT_EQ(page().KnownApsLabel.caption(), "Known access points: 1");
}

// The access point the link shows after the user's Apply is learnt, but not over the user's own
// refusal of it.
TEST_F(PinTest, AProfileAppliedByTheUserLearnsTheAccessPointItsLinkShows) {
    const Bssid coffeeShop = {0x00, 0x09, 0x5B, 0x44, 0x55, 0x66};
    struct Case {
        const char* name;
        bool pinned;
        bool refused;
        const char* known;
    };
    const std::vector<Case> cases = {{"Plain", false, false, "00-09-5B-44-55-66"},
                                     {"Refusing", false, true, "<missing>"}};
    form.MainPageControl.userSelectPage(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile cafe = openNetworkProfile(c.name, "CoffeeShop");
        cafe.pinned = c.pinned;
        if (c.refused) {
            cafe.refusedAccessPoints.add(coffeeShop);
        }
        userStore.remove("Profiles");
        add(cafe);
        form.profiles.refreshList();
        page().ProfilesStringGrid.setRow(1);
        page().ApplyProfileButton.click();
        ticks(2);
        EXPECT_EQ(SettingsTest::stored("ESSID"), "CoffeeShop");
        EXPECT_EQ(stored(c.name, kProfileAccessPointsValue), c.known);
        form.MainPageControl.userSelectPage(6);
    }
    EXPECT_TRUE(system.messageBoxes().empty());
}

// Saved while linked to its network: the profile knows that access point; saved while not: none.
TEST_F(PinTest, SaveCurrentKnowsTheAccessPointOfTheLinkToItsNetwork) {
    form.configuration.CSSIDEdit.setText("CoffeeShop");
    form.configuration.ChangeButton.click();
    tickAfter(1000);  // the link to the simulator's access point of CoffeeShop
    ASSERT_EQ(form.status.StatusEdit.text(), "Connected with 00-09-5B-44-55-66");
    form.MainPageControl.userSelectPage(6);
    dialogs.answer("Here");
    page().SaveProfileButton.click();
    EXPECT_EQ(stored("Here", kProfileAccessPointsValue), "00-09-5B-44-55-66");
    EXPECT_EQ(page().KnownApsLabel.caption(), "Known access points: 1");

    form.configuration.CSSIDEdit.setText("Elsewhere");  // another network than the link's
    dialogs.answer("There");
    page().SaveProfileButton.click();
    EXPECT_EQ(stored("There", kProfileAccessPointsValue), "<missing>");
    EXPECT_TRUE(system.messageBoxes().empty());
}

// A pinned profile whose network is heard only on another access point: never joined on its
// own, nothing asked; the user's Apply is refused with the reason and nothing stored (a command
// is refused without a box); unpinned
// from the page, the same Apply joins.
TEST_F(PinTest, APinnedProfileJoinsNoOtherAccessPointAndApplySaysWhy) {
    Profile cafe = openNetworkProfile("Cafe", "CoffeeShop", true);
    cafe.pinned = true;
    cafe.accessPoints.add(kTwin);  // its own access point, not heard here
    add(cafe);
    loseLink();
    const int balloons = form.TrayIcon1.balloons();
    ticks(180);
    EXPECT_EQ(SettingsTest::stored("ESSID"), "Nowhere");
    EXPECT_FALSE(page().asking());
    EXPECT_EQ(form.TrayIcon1.balloons(), balloons);

    form.MainPageControl.userSelectPage(6);
    page().ProfilesStringGrid.setRow(1);
    page().ProfilesStringGrid.userSelectedRow(1);
    EXPECT_TRUE(page().PinTickBox.checked());
    page().ApplyProfileButton.click();
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(system.messageBoxes()[0].text,
              "Not applied: the profile is pinned to its access points.\nIts network is heard "
              "only on others: impostors, perhaps.\nTo join them, untick its pin on the Profiles "
              "page.");
    EXPECT_EQ(SettingsTest::stored("ESSID"), "Nowhere");
    // /apply likewise: refused, without a box.
    Command apply;
    apply.kind = CommandKind::Apply;
    apply.argument = "Cafe";
    EXPECT_EQ(form.RunCommand(apply), kCommandRefused);
    EXPECT_EQ(SettingsTest::stored("ESSID"), "Nowhere");
    EXPECT_EQ(system.messageBoxes().size(), 1u);

    page().PinTickBox.click();
    EXPECT_FALSE(page().PinTickBox.checked());
    EXPECT_EQ(stored("Cafe", kProfilePinnedValue), "0");
    page().ApplyProfileButton.click();
    EXPECT_EQ(SettingsTest::stored("ESSID"), "CoffeeShop");
    EXPECT_EQ(system.messageBoxes().size(), 1u);
}

// The store's answers: an access point moves between the known and the refused list; a
// profile that is gone is NotFound, a store that refuses is told.
TEST_F(PinTest, TheAnswersMoveAnAccessPointBetweenTheLists) {
    add(openNetworkProfile("Cafe", "CoffeeShop"));
    ProfileBook book(userStore, sealer);
    using Answer = ProfileBook::Answer;
    EXPECT_EQ(book.rememberAccessPoint("Cafe", kA, Answer::Refused), ProfileBook::Result::Done);
    EXPECT_EQ(book.rememberAccessPoint("Cafe", kB, Answer::Known), ProfileBook::Result::Done);
    EXPECT_EQ(book.rememberAccessPoint("Cafe", kA, Answer::Known), ProfileBook::Result::Done);
    EXPECT_EQ(stored("Cafe", kProfileAccessPointsValue), "02-00-00-00-00-0B 02-00-00-00-00-0A");
    EXPECT_EQ(stored("Cafe", kProfileRefusedValue), "");
    EXPECT_EQ(book.rememberAccessPoint("Gone", kA, Answer::Known), ProfileBook::Result::NotFound);
    userStore.failWrites("Profiles\\Cafe");
    EXPECT_EQ(book.rememberAccessPoint("Cafe", kTwin, Answer::Refused),
              ProfileBook::Result::StoreRefused);
}

}  // namespace
}  // namespace wlan::test
