// The user's order of profiles and their tick for automatic connection: stored with each
// profile, read from profiles and files made before there were either, changed from the page;
// and the automatic connection run by the poll tick on the fake clock against the simulator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsWorld.h"
#include "adapter/Oids.h"
#include "settings/ProfileFile.h"
#include "settings/Profiles.h"
#include "shell/Commands.h"

namespace wlan::test {
namespace {

std::string textOf(const platform::UserValue& value) {
    return {value.bytes.begin(), value.bytes.end()};
}

class ProfileOrderTest : public SettingsTest {
  protected:
    void SetUp() override { start(); }
    void showPage() { form.MainPageControl.userSelectPage(6); }
    ui::Grid& grid() { return form.profiles.ProfilesStringGrid; }
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        for (int row = 1; row < grid().rowCount(); ++row) {
            names.push_back(grid().cell(0, row) + (grid().cell(4, row).empty() ? "" : "*"));
        }
        return names;
    }
    // A profile as a version without order or tick stored it.
    void storeOld(const std::string& name) {
        std::vector<platform::UserValue> values =
            openNetworkProfile(name, name + "Net").values(sealer);
        std::erase_if(values, [](const auto& v) { return v.name == kProfileAutoValue; });
        userStore.write(("Profiles\\" + name).c_str(), values);
    }
    void select(int row) {
        grid().setRow(row);
        grid().userSelectedRow(row);
    }
};

// Old profiles (no order, no tick) list first, by name, and are not automatic;
// new ones join the end; Move up and Move down swap neighbours and stay on the moved one.
TEST_F(ProfileOrderTest, OldProfilesKeepTheirPlaceNewOnesJoinTheEndAndMovesSwapNeighbours) {
    storeOld("Cafe");
    storeOld("Alpha");
    ProfileBook book(userStore, sealer);
    ASSERT_EQ(book.add(openNetworkProfile("Zulu", "ZuluNet")), ProfileBook::Result::Done);
    showPage();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Alpha", "Cafe", "Zulu"}));

    select(3);  // Zulu
    form.profiles.MoveUpProfileButton.click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Alpha", "Zulu", "Cafe"}));
    EXPECT_EQ(grid().highlightedRow(), 2);
    form.profiles.MoveUpProfileButton.click();
    form.profiles.MoveUpProfileButton.click();  // at the top already: stays
    EXPECT_EQ(listed(), (std::vector<std::string>{"Zulu", "Alpha", "Cafe"}));
    select(3);
    form.profiles.MoveDownProfileButton.click();  // at the bottom already
    EXPECT_EQ(listed(), (std::vector<std::string>{"Zulu", "Alpha", "Cafe"}));
    // Every profile now has its place stored, old ones too.
    EXPECT_EQ(textOf(*userStore.value("Profiles\\Cafe", kProfileOrderValue)), "2");
    EXPECT_TRUE(system.messageBoxes().empty());

    // The order survives a new start of the page's list.
    ASSERT_EQ(book.add(openNetworkProfile("Beta", "BetaNet")), ProfileBook::Result::Done);
    book.load();
    std::vector<std::string> names;
    for (const Profile& p : book.profiles()) {
        names.push_back(p.name);
        EXPECT_FALSE(p.automatic) << p.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Zulu", "Alpha", "Cafe", "Beta"}));
}

TEST_F(ProfileOrderTest, AMoveTheStoreRefusesPutsEveryPlaceBack) {
    ProfileBook book(userStore, sealer);
    for (const char* name : {"A", "B", "C"}) {
        ASSERT_EQ(book.add(openNetworkProfile(name, name)), ProfileBook::Result::Done);
    }
    userStore.failWrites("Profiles\\A");
    showPage();
    select(1);
    form.profiles.MoveDownProfileButton.click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(system.messageBoxes().size(), 1u);
    EXPECT_EQ(textOf(*userStore.value("Profiles\\B", kProfileOrderValue)), "1");
}

// The tick box and Space on the row switch the highlighted profile; the Auto column shows it,
// and the tick box follows the row the user chooses.
TEST_F(ProfileOrderTest, TheTickBoxAndSpaceSwitchAutomaticConnection) {
    ProfileBook book(userStore, sealer);
    ASSERT_EQ(book.add(openNetworkProfile("Home", "HomeNet")), ProfileBook::Result::Done);
    ASSERT_EQ(book.add(openNetworkProfile("Office", "Office-WLAN", true)),
              ProfileBook::Result::Done);
    showPage();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Home", "Office*"}));
    EXPECT_FALSE(form.profiles.AutoConnectTickBox.checked());
    select(2);
    EXPECT_TRUE(form.profiles.AutoConnectTickBox.checked());

    select(1);
    form.profiles.AutoConnectTickBox.click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Home*", "Office*"}));
    EXPECT_TRUE(form.profiles.AutoConnectTickBox.checked());
    EXPECT_EQ(textOf(*userStore.value("Profiles\\Home", kProfileAutoValue)), "1");
    char space = ' ';
    grid().onKeyPress.fire(space);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Home", "Office*"}));
    EXPECT_FALSE(form.profiles.AutoConnectTickBox.checked());

    // A store that refuses: told, and the tick stays as stored.
    userStore.failWrites("Profiles\\Home");
    form.profiles.AutoConnectTickBox.click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Home", "Office*"}));
    EXPECT_FALSE(form.profiles.AutoConnectTickBox.checked());
    EXPECT_EQ(system.messageBoxes().size(), 1u);
}

// Files carry the tick; a file from before there was one imports as not automatic; a bad tick
// is named by its line.
TEST(ProfileFileAuto, FilesCarryTheTickAndOldFilesReadAsNotAutomatic) {
    platform::fake::FakeUserStore names;
    const std::vector<Profile> profiles = {openNetworkProfile("Home", "HomeNet", true),
                                           openNetworkProfile("Cafe", "CafeNet")};
    const std::string text = writeProfileFile(profiles, false);
    EXPECT_NE(text.find("AutoConnect=1\r\n"), std::string::npos);
    const ProfileFileReading reading = readProfileFile(text, names);
    ASSERT_EQ(reading.fault, ProfileFileFault::None);
    ASSERT_EQ(reading.entries.size(), 2u);
    EXPECT_TRUE(reading.entries[0].profile.automatic);
    EXPECT_FALSE(reading.entries[1].profile.automatic);

    std::string old = text;
    for (std::size_t at; (at = old.find("AutoConnect=")) != std::string::npos;) {
        old.erase(at, old.find('\n', at) + 1 - at);
    }
    const ProfileFileReading oldReading = readProfileFile(old, names);
    ASSERT_EQ(oldReading.fault, ProfileFileFault::None);
    EXPECT_FALSE(oldReading.entries[0].profile.automatic);

    std::string bad = text;
    bad.replace(bad.find("AutoConnect=1"), 13, "AutoConnect=yes");
    const ProfileFileReading badReading = readProfileFile(bad, names);
    EXPECT_EQ(badReading.fault, ProfileFileFault::BadValue);
    EXPECT_TRUE(badReading.entries.empty());
}

// --- automatic connection, tick by tick on the fake clock ------------------------------------

class AutoConnectTest : public SettingsTest {
  protected:
    void SetUp() override {
        store("Operating_Mode", "1");  // infrastructure
        start();
        ProfileBook book(userStore, sealer);
        // Home is heard (the simulator's built-in access points) but not ticked; Office-WLAN
        // needs a key its profile lacks; CoffeeShop is ticked and open.
        ASSERT_EQ(book.add(openNetworkProfile("Home", "HomeNet")), ProfileBook::Result::Done);
        Profile office = openNetworkProfile("Office", "Office-WLAN", true);
        office.encryption.encryptionLevel = 1;
        office.keyUsable = false;
        ASSERT_EQ(book.add(office), ProfileBook::Result::Done);
        // Cafe knows the café's access point: it joins without asking.
        Profile cafe = openNetworkProfile("Cafe", "CoffeeShop", true);
        cafe.accessPoints.add(kCoffeeShopAp);
        ASSERT_EQ(book.add(cafe), ProfileBook::Result::Done);
    }
    static constexpr Bssid kCoffeeShopAp = {0x00, 0x09, 0x5B, 0x44, 0x55, 0x66};
    // One poll tick, `ms` after the last.
    void tickAfter(std::uint64_t ms) {
        system.advanceClock(ms);
        ui::dispatch([this] { form.GetTimerTimer(); });
    }
    // The link goes: the adapter is set to a network nobody hears.
    void loseLink() {
        form.configuration.CSSIDEdit.setText("Nowhere");
        form.configuration.ChangeButton.click();
    }
    std::size_t scans() const {
        std::size_t n = 0;
        for (const auto& request : library.requests) {
            n += request.oid == oid::kScanStart || request.oid == oid::k80211BssidListScan;
        }
        return n;
    }
    std::string configuredSsid() const { return stored("ESSID"); }
};

TEST_F(AutoConnectTest, TenSecondsWithoutALinkThenTheFirstTickedProfileHeardWaitsForTheUser) {
    loseLink();  // the user's own Change: a minute's hold-off starts
    tickAfter(0);
    EXPECT_EQ(form.TrayIcon1.iconIndex(), tray_picture::kNotConnected);
    // Past the hold-off the link has been down long enough: one scan, then the choice.
    for (int n = 0; n < 59; ++n) {
        tickAfter(1000);
    }
    EXPECT_EQ(scans(), 0u);
    tickAfter(1000);
    EXPECT_EQ(scans(), 1u);
    EXPECT_EQ(configuredSsid(), "Nowhere");
    tickAfter(1000);
    EXPECT_EQ(configuredSsid(), "CoffeeShop");
    tickAfter(1000);
    EXPECT_EQ(form.TrayIcon1.iconIndex(), tray_picture::kConnected);
    EXPECT_NE(form.TrayIcon1.hint().find("Connected to Cafe by its profile"), std::string::npos);
    EXPECT_TRUE(system.messageBoxes().empty());
    EXPECT_EQ(form.MainPageControl.activePageIndex(), 0);
}

TEST_F(AutoConnectTest, NeverInAdHocModeNorDuringTheUsersScanAndThirtySecondsBetweenTries) {
    // Nothing ticked is heard (a ticked profile of a network out of reach): a try every thirty
    // seconds, each a scan.
    userStore.remove("Profiles\\Cafe");
    ProfileBook book(userStore, sealer);
    ASSERT_EQ(book.add(openNetworkProfile("Away", "FarAway", true)), ProfileBook::Result::Done);
    loseLink();
    system.advanceClock(100000);  // long after the user's Change
    tickAfter(0);
    for (int n = 0; n < 11; ++n) {
        tickAfter(1000);
    }
    EXPECT_EQ(scans(), 1u);
    for (int n = 0; n < 29; ++n) {
        tickAfter(1000);
    }
    EXPECT_EQ(scans(), 1u);
    tickAfter(1000);
    tickAfter(1000);
    EXPECT_EQ(scans(), 2u);
    EXPECT_EQ(configuredSsid(), "Nowhere");

    // The user scans on the AP Browser: no try of ours meanwhile.
    form.MainPageControl.userSelectPage(2);
    form.apBrowser.ScanButton.click();
    const std::size_t userScans = scans();
    for (int n = 0; n < 40; ++n) {
        tickAfter(1000);
    }
    EXPECT_EQ(scans(), userScans);
    form.apBrowser.StopButton.click();

    // Ad hoc mode: never.
    form.configuration.NetworkTypeComboBox.userSelect(0);
    form.configuration.ChangeButton.click();
    ASSERT_EQ(stored("Operating_Mode"), "0");
    system.advanceClock(100000);
    const std::size_t before = scans();
    for (int n = 0; n < 40; ++n) {
        tickAfter(1000);
    }
    EXPECT_EQ(scans(), before);
}

// --- the command line's commands, as the running copy carries them out ----------------------

class CommandTest : public SettingsTest {
  protected:
    void SetUp() override {
        start();
        ProfileBook book(userStore, sealer);
        ASSERT_EQ(book.add(openNetworkProfile("Cafe", "CoffeeShop")), ProfileBook::Result::Done);
    }
    int run(CommandKind kind, std::string argument, bool keys = false) {
        Command command;
        command.kind = kind;
        command.argument = std::move(argument);
        command.keys = keys;
        return form.RunCommand(command);
    }
};

TEST_F(CommandTest, EachCommandDoneOrRefusedWithoutABox) {
    EXPECT_EQ(run(CommandKind::Apply, "Cafe"), kCommandDone);
    EXPECT_EQ(stored("ESSID"), "CoffeeShop");
    EXPECT_EQ(form.MainPageControl.activePageIndex(), 0);
    EXPECT_EQ(run(CommandKind::Apply, "Nobody"), kCommandRefused);
    EXPECT_EQ(run(CommandKind::Apply, "Bad\\Name"), kCommandRefused);

    EXPECT_EQ(run(CommandKind::Export, "C:\\out.wlp", true), kCommandDone);
    const std::string exported = files.files["C:\\out.wlp"];
    EXPECT_NE(exported.find("[Cafe]"), std::string::npos);
    files.refusedWrites.insert("C:\\no.wlp");
    EXPECT_EQ(run(CommandKind::Export, "C:\\no.wlp"), kCommandRefused);

    // The same file again: the name is taken, nothing is added.
    files.files["C:\\in.wlp"] = exported;
    EXPECT_EQ(run(CommandKind::Import, "C:\\in.wlp"), kCommandRefused);
    std::string renamed = exported;
    renamed.replace(renamed.find("[Cafe]"), 6, "[Bar]");
    files.files["C:\\in.wlp"] = renamed;
    EXPECT_EQ(run(CommandKind::Import, "C:\\in.wlp"), kCommandDone);
    EXPECT_NE(form.profiles.book().find("Bar"), nullptr);
    EXPECT_EQ(run(CommandKind::Import, "C:\\missing.wlp"), kCommandRefused);
    EXPECT_EQ(run(CommandKind::Import, "C:\\a?.wlp"), kCommandRefused);

    EXPECT_EQ(run(CommandKind::Status, "C:\\status.txt"), kCommandDone);
    EXPECT_EQ(files.files["C:\\status.txt"],
              "Adapter=Wireless USB Adapter\r\nMACAddress=00-60-B3-12-34-56\r\nChannel=11\r\n"
              "SSID=CoffeeShop\r\nStatus=Connected with 00-09-5B-44-55-66\r\nSignal=45\r\n"
              "LinkQuality=72\r\n");
    EXPECT_TRUE(system.messageBoxes().empty());
}

// A command shows no box, except where its write left a file under another name: nobody else
// could say where it is.
TEST_F(CommandTest, AWriteLeftUnderAnotherNameIsTheOneBoxOfACommand) {
    platform::WriteResult left;
    left.error = 1176;
    left.newDataAt = "C:\\wlt1.tmp";
    files.failedWrites["C:\\out.wlp"] = left;
    files.failedWrites["C:\\status.txt"] = left;
    EXPECT_EQ(run(CommandKind::Export, "C:\\out.wlp"), kCommandRefused);
    EXPECT_EQ(run(CommandKind::Status, "C:\\status.txt"), kCommandRefused);
    const std::string told =
        "The file could not be written.\nThe new data is in this file:\nC:\\wlt1.tmp";
    ASSERT_EQ(system.messageBoxes().size(), 2u);
    EXPECT_EQ(system.messageBoxes()[0].text, told);
    EXPECT_EQ(system.messageBoxes()[1].text, told);
    EXPECT_NE(files.files["C:\\wlt1.tmp"].find("MACAddress=00-60-B3-12-34-56"), std::string::npos);
}

TEST_F(CommandTest, StatusWithoutAnAdapterWritesNothing) {
    std::vector<std::string> problems;
    simulator.replaceScenario(sim::parseScenario("[adapter]\nplugged = no\n", problems));
    ui::dispatch([this] { form.GetTimerTimer(); });
    ASSERT_FALSE(form.session.AdapterReady());
    EXPECT_EQ(run(CommandKind::Status, "C:\\status.txt"), kCommandRefused);
    EXPECT_FALSE(files.files.contains("C:\\status.txt"));
    EXPECT_EQ(run(CommandKind::Apply, "Cafe"), kCommandRefused);
}

// Status fields that could break a line (an SSID is any 32 bytes) stay on theirs.
TEST(StatusFile, ControlCharactersAndBackslashesAreEscaped) {
    StatusFields fields;
    fields.ssid = std::string_view("a\nb\\c\x7F", 6);
    EXPECT_NE(statusFileText(fields).find("SSID=a\\x0Ab\\\\c\\x7F\r\n"), std::string::npos);
}

TEST(CommandArguments, NamesAndPathsCheckedAsTypedOnes) {
    struct Case {
        CommandKind kind;
        std::string argument;
        CommandLineError error;
    };
    const Case cases[] = {
        {CommandKind::Apply, "Home", CommandLineError::None},
        {CommandKind::Apply, std::string(33, 'x'), CommandLineError::BadName},
        {CommandKind::Apply, "a\\b", CommandLineError::BadName},
        {CommandKind::Import, "C:\\x.wlp", CommandLineError::None},
        {CommandKind::Export, "x|y", CommandLineError::BadPath},
        {CommandKind::Status, std::string(260, 'x'), CommandLineError::BadPath},
        {CommandKind::Status, std::string(259, 'x'), CommandLineError::None},
        {CommandKind::Import, "a\tb", CommandLineError::BadPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(commandArgumentError(Command{c.kind, c.argument}), c.error);
    }
}

// --- the administrator's profiles, imported at the user's first start ------------------------

TEST_F(CommandTest, InstalledProfilesImportOnceAllOrNone) {
    ProfileBook book(userStore, sealer);
    files.files["C:\\app\\default.wlp"] = writeProfileFile(
        std::vector<Profile>{openNetworkProfile("Office", "Office-WLAN", true)}, false);
    // No file there (or one this user may not read): nothing, and nothing remembered.
    form.profiles.importDeployedProfiles("C:\\app\\none.wlp");
    EXPECT_FALSE(userStore.hasKey(kDeploymentKey));

    form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
    book.load();
    ASSERT_NE(book.find("Office"), nullptr);
    EXPECT_TRUE(book.find("Office")->automatic);
    EXPECT_TRUE(userStore.hasKey(kDeploymentKey));

    // Deleted by the user: it does not come back at the next start.
    ASSERT_EQ(book.remove("Office"), ProfileBook::Result::Done);
    form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
    book.load();
    EXPECT_EQ(book.find("Office"), nullptr);
    EXPECT_TRUE(system.messageBoxes().empty());
}

TEST_F(CommandTest, AnInstalledFileThatClashesAddsNothingAndIsToldOnce) {
    files.files["C:\\app\\default.wlp"] =
        writeProfileFile(std::vector<Profile>{openNetworkProfile("New", "NewNet"),
                                              openNetworkProfile("Cafe", "Other")},
                         false);
    form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
    ProfileBook book(userStore, sealer);
    book.load();
    EXPECT_EQ(book.find("New"), nullptr);
    EXPECT_EQ(system.messageBoxes().size(), 1u);
    form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
    EXPECT_EQ(system.messageBoxes().size(), 1u);
}

// A start whose import fails for a reason that may pass (a key that cannot be sealed, a write
// the store refuses) says so and leaves no mark, so the next start tries again; once imported,
// the file is remembered and the profiles do not come back after a delete; a file the
// administrator replaces is imported again.
TEST_F(CommandTest, AnInstalledFileIsTriedAtEachStartUntilItIsImported) {
    Profile office = openNetworkProfile("Office", "Office-WLAN");
    office.encryption.encryptionLevel = 1;
    office.encryption.key.assign("0A1B2C3D4E");
    files.files["C:\\app\\default.wlp"] = writeProfileFile(std::vector<Profile>{office}, true);
    ProfileBook book(userStore, sealer);
    auto mark = [this] {
        const platform::UserValue* value = userStore.value(kDeploymentKey, kDeployedProfilesValue);
        return value == nullptr ? std::string("<none>") : textOf(*value);
    };

    sealer.refuseSeals = true;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
        ASSERT_EQ(system.messageBoxes().size(), static_cast<std::size_t>(start));
        EXPECT_EQ(system.messageBoxes().back().text,
                  "Nothing was imported. Line 3: Windows could not protect the WEP key of the "
                  "profile Office.");
        EXPECT_FALSE(userStore.hasKey("Profiles\\Office"));
        EXPECT_EQ(mark(), "<none>");
    }

    sealer.refuseSeals = false;
    form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
    book.load();
    ASSERT_NE(book.find("Office"), nullptr);
    EXPECT_EQ(book.find("Office")->encryption.key.view(), "0A1B2C3D4E");
    const std::string imported = mark();
    EXPECT_THAT(imported, ::testing::MatchesRegex("[0-9]+:[0-9A-F]{16}"));
    ASSERT_EQ(book.remove("Office"), ProfileBook::Result::Done);
    form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
    book.load();
    EXPECT_EQ(book.find("Office"), nullptr);
    EXPECT_EQ(system.messageBoxes().size(), 2u);

    // The administrator's next file: a store that refuses it leaves the old mark, and the
    // next start tries again.
    files.files["C:\\app\\default.wlp"] =
        writeProfileFile(std::vector<Profile>{openNetworkProfile("Lab", "LabNet")}, false);
    userStore.failWrites("Profiles\\Lab");
    form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
    form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
    ASSERT_EQ(system.messageBoxes().size(), 4u);
    EXPECT_EQ(system.messageBoxes().back().text,
              "Nothing was imported. The profile could not be saved.");
    EXPECT_EQ(mark(), imported);
}

// A file that can never go in is told once and remembered, and a new one is tried again; an
// earlier version's mark ("1", whatever came of its import) stands for the file there now.
TEST_F(CommandTest, AnInstalledFileThatCanNeverBeImportedIsToldOnce) {
    const std::string good =
        writeProfileFile(std::vector<Profile>{openNetworkProfile("Office", "Office-WLAN")}, false);
    struct Case {
        const char* what;
        std::string bytes;
        const char* earlierMark;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"a wrong line", "; wlanutil profiles 1\r\n[Office]\r\nnonsense\r\n", nullptr, 1},
        {"too large", std::string(kMaxProfileFileBytes + 1, ';'), nullptr, 1},
        {"an earlier version's mark", good, "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        userStore.remove(kDeploymentKey);
        if (c.earlierMark != nullptr) {
            userStore.setString(kDeploymentKey, kDeployedProfilesValue, c.earlierMark);
        }
        files.files["C:\\app\\default.wlp"] = c.bytes;
        const std::size_t before = system.messageBoxes().size();
        for (int start = 0; start < 3; ++start) {
            form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
        }
        EXPECT_EQ(system.messageBoxes().size() - before, c.boxes);
        EXPECT_TRUE(userStore.hasKey(kDeploymentKey));
        EXPECT_FALSE(userStore.hasKey("Profiles\\Office"));
    }

    // The administrator mends the file: it goes in.
    files.files["C:\\app\\default.wlp"] = good + "\r\n";
    form.profiles.importDeployedProfiles("C:\\app\\default.wlp");
    EXPECT_TRUE(userStore.hasKey("Profiles\\Office"));
}

}  // namespace
}  // namespace wlan::test
