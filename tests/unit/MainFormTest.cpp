// The main window as built, its start-up (icon files, message catalogue) and its small handlers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AdapterTestDoubles.h"
#include "MainFormFixture.h"
#include "app/ControlIds.h"
#include "shell/MainForm.h"

namespace wlan::test {
namespace {

using ::testing::ElementsAre;

// The window is only constructed here and FormCreate is not called, so the values checked are
// those it has before any messages.txt or icon file could replace them. A default changed in the
// constructor has to be changed here too.
TEST_F(MainFormTest, WindowIsBuiltAsDesigned) {
    TMainForm& f = form();
    EXPECT_EQ(f.MainForm.caption(), "Wireless USB utility");
    EXPECT_EQ(f.MainForm.width(), 458);
    EXPECT_EQ(f.MainForm.height(), 393);

    // The order counts as well as the captions: other tests select pages by position, such as 4
    // for Configuration, and expect to be back at Status, position 0, after nine steps forward.
    std::vector<std::string> pages;
    for (ui::TabSheet* page : f.MainPageControl.pages()) {
        pages.push_back(page->caption());
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"Status", "Counter", "AP Browser", "Channels",
                                               "Configuration", "Encryption", "Profiles", "About",
                                               "Align"}));
    EXPECT_EQ(f.MainPageControl.activePage(), &f.StatusTabSheet);

    // The combo is held by reference, so the table looks at the window's own controls and not at
    // copies of them.
    struct ComboCase {
        ui::ComboBox& combo;
        std::vector<std::string> items;
    };
    for (const ComboCase& c : std::vector<ComboCase>{
             {f.configuration.NetworkTypeComboBox, {"Ad Hoc", "Infrastructure"}},
             {f.configuration.ChannelComboBox,
              {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10", "11", "12", "13", "14"}},
             {f.configuration.TxRateComboBox, {"1 Mbps", "2 Mbps", "5.5 Mbps", "11 Mbps", "Auto"}},
             {f.configuration.PreambleComboBox, {"Long", "Short", "Auto"}},
             {f.encryption.EncryptionComboBox, {"Disable", "64 Bit", "128 Bit"}},
             {f.encryption.WEPIDComboBox, {"Key 1", "Key 2", "Key 3", "Key 4"}},
             {f.encryption.WEPModeComboBox, {"Mandatory", "Optional"}},
             {f.encryption.AuthenticationComboBox, {"Open System", "Share Key"}},
             {f.AdapterComboBox, {}}}) {
        EXPECT_EQ(c.combo.items(), c.items) << "combo " << c.combo.id();
        // Position -1 means nothing is selected. A filled list does not select its first entry by
        // itself, and the adapter list is still empty.
        EXPECT_EQ(c.combo.itemIndex(), -1);
    }

    for (ui::Edit* edit : {&f.status.MacAddressEdit, &f.status.ChannelEdit, &f.status.SSIDEdit,
                           &f.status.StatusEdit}) {
        EXPECT_TRUE(edit->readOnly());
    }
    // An 802.11 SSID has at most 32 bytes.
    EXPECT_EQ(f.configuration.CSSIDEdit.maxLength(), 32u);
    for (ui::Edit* key : {&f.encryption.Key1Edit, &f.encryption.Key2Edit, &f.encryption.Key3Edit,
                          &f.encryption.Key4Edit}) {
        EXPECT_EQ(key->maxLength(), 28u);
        EXPECT_FALSE(key->readOnly());
    }
    for (ui::TrackBar* bar :
         {&f.configuration.RTSTrackBar, &f.configuration.FragmentationTrackBar}) {
        // The two thresholds share one range, and the bar starts at its lower end.
        EXPECT_EQ(bar->min(), 64);
        EXPECT_EQ(bar->max(), 2346);
        EXPECT_EQ(bar->position(), 64);
        EXPECT_EQ(bar->pageSize(), 64);
    }
    for (ui::Edit* field :
         {&f.configuration.RTSSizeLabel, &f.configuration.FragmentationSizeLabel}) {
        // Four characters are enough for 2346, the largest value of the bars. The fields can be
        // typed in, unlike the read-only ones of the Status page.
        EXPECT_EQ(field->maxLength(), 4u);
        EXPECT_FALSE(field->readOnly());
    }
    for (ui::ProgressBar* bar : {&f.status.SignalProgressBar, &f.status.LinkQualityProgressBar}) {
        EXPECT_EQ(bar->min(), 0);
        EXPECT_EQ(bar->max(), 100);
    }
    // Nine widths stand for nine columns. Of the two rows, row 0 holds the headings, as the
    // catalogue test reads them with cell(column, 0).
    EXPECT_EQ(f.apBrowser.APSStringGrid.columnWidths(),
              (std::vector<int>{98, 100, 64, 64, 64, 64, 64, 40, 110}));
    EXPECT_EQ(f.apBrowser.APSStringGrid.rowCount(), 2);
    EXPECT_EQ(f.apBrowser.APSStringGrid.rowHeight(), 16);
    // The field says 0 although its bar already stands at 64: construction alone does not carry
    // the bar's position over to the text.
    EXPECT_EQ(f.configuration.RTSSizeLabel.text(), "0");
    EXPECT_EQ(f.counter.DataTxSuccessfulLabel.caption(), "0");
    EXPECT_EQ(f.counter.DataTxSuccessfulLabel.alignment(), ui::Alignment::Right);
    EXPECT_EQ(f.counter.RejectedPacketsGroupBox.caption(), "");
    EXPECT_EQ(f.about.DriverVersionLabel.caption(), "0.0.0.0");
    EXPECT_EQ(f.about.FirmwareVersionLabel.caption(), "0.0.0.0");
    EXPECT_EQ(f.about.ApplicationVersionLabel.caption(), "0.0.0.1");

    EXPECT_EQ(f.GetTimer.interval(), 1000u);
    // The one-second timer is built switched off, so a window that is only constructed does not
    // poll. Tests that need it running switch it on themselves.
    EXPECT_FALSE(f.GetTimer.enabled());
    // Picture 2 is the one for no adapter, which is why the tip checked below ends with that text.
    EXPECT_EQ(f.TrayIcon1.iconIndex(), 2);
    EXPECT_TRUE(f.Restore1.enabled());
    EXPECT_EQ(f.Restore1.caption(), "Restore");
    EXPECT_TRUE(f.MenuSeparator.separator());
    EXPECT_EQ(f.Exit2.caption(), "Exit");
    EXPECT_EQ(f.texts[TextId::ConnectWith], "Connected with");
    EXPECT_EQ(f.texts[TextId::DisconnectWith], "No connection");
    EXPECT_THAT(f.texts[TextId::ErrorKey], ::testing::StartsWith("The WEP key is not valid"));
    EXPECT_EQ(f.TrayIcon1.hint(), "Wireless USB utility\nNo adapter");
}

TEST_F(MainFormTest, EveryControlIsListedOnceWithADistinctId) {
    std::vector<int> ids;
    for (ui::Component* c : form().components()) {
        // The component list also holds things that are not controls. The cast leaves them out, so
        // only the controls' ids are compared.
        if (dynamic_cast<ui::Control*>(c) != nullptr) {
            ids.push_back(c->id());
        }
    }
    // Sorting puts equal ids side by side, so one look at neighbours finds any duplicate; reaching
    // the end means there is none.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    // The window's controls plus the three menu items have identifiers of their own.
    EXPECT_EQ(ids.size() + 3, std::size(ids::kControlNames));
}

TEST_F(MainFormTest, CatalogueTextsReplaceTheirTargets) {
    // The file has to be there before FormCreate runs, which reads it from the scratch directory.
    // A value runs from after the key's space up to and including the line feed, so "UTILITY_NAME
    // Funk utility" gives "Funk utility\n". Two asterisks end a value early: "Zaehler ** comment"
    // gives "Zaehler ", with its blank but without a line feed. Of two lines with the same key the
    // first one counts.
    writeFile("messages.txt",
              "** a comment line\n"
              "UTILITY_NAME Funk utility\n"
              "UTILITY_NAME Second title is never found\n"
              "status_tabsheet lower case keys do not match\n"
              "COUNTER_TABSHEET Zaehler ** comment after the value\n"
              "NETWORK_TYPE_SELECT2 Infra\n"
              "APSSTRINGGRID_SSID Name\n"
              "DISCONNECT_WITH_MESSAGE Offline\n"
              "NO_ADAPTER_MESSAGE Kein Adapter\n"
              "MENU_RESTORE_LABEL Back\n"
              "MENU_EXIT_LABEL Quit");
    TMainForm& f = form();
    f.FormCreate();

    EXPECT_EQ(f.MainForm.caption(), "Funk utility\n");
    // Keys are matched with their case, so the status_tabsheet line changes nothing and the
    // built-in caption stays.
    EXPECT_EQ(f.StatusTabSheet.caption(), "Status");
    EXPECT_EQ(f.CounterTabSheet.caption(), "Zaehler ");
    // The key ending in 2 replaces the second entry alone; the first keeps its built-in text.
    EXPECT_THAT(f.configuration.NetworkTypeComboBox.items(), ElementsAre("Ad Hoc", "Infra\n"));
    EXPECT_EQ(f.apBrowser.APSStringGrid.cell(1, 0), "Name\n");
    EXPECT_EQ(f.apBrowser.APSStringGrid.cell(0, 0), "BSSID") << "a heading it does not name";
    EXPECT_EQ(f.texts[TextId::ConnectWith], "Connected with");
    EXPECT_EQ(f.texts[TextId::DisconnectWith], "Offline\n");
    EXPECT_THAT(f.texts[TextId::ErrorKey], ::testing::StartsWith("The WEP key is not valid"));
    // The last line has no line feed, so its value has none either.
    EXPECT_EQ(f.Exit2.caption(), "Quit");
    EXPECT_EQ(f.Restore1.caption(), "Back\n");
    // No adapter could be opened: the tray tip names the catalogue's title and its text for
    // picture 2, without the values' line feeds.
    EXPECT_EQ(f.texts[TextId::NoAdapter], "Kein Adapter\n");
    EXPECT_EQ(f.TrayIcon1.hint(), "Funk utility\nKein Adapter");
}

TEST_F(MainFormTest, TheRefusedKeyTextComesFromTheCatalogueAsItIs) {
    writeFile("messages.txt", "ERROR_KEY_MESSAGE Bad key\n");
    form().FormCreate();
    // The line feed stays in the stored text. Both calls of form() give the same window, so this
    // reads what FormCreate left.
    EXPECT_EQ(form().texts[TextId::ErrorKey], "Bad key\n");
}

TEST_F(MainFormTest, IconFilesReplaceOnlyTheirOwnPictures) {
    world().system.addIconFile("nodevice.ico");
    world().system.addIconFile("tarn.ico");
    world().system.addIconFile("company.ico");
    TMainForm& f = form();
    f.FormCreate();

    // A zero handle means the built-in picture is still in use. Only nodevice.ico was supplied
    // from the status pictures, and it goes to position 2.
    EXPECT_EQ(f.CardStatusImageList.replacedBy(0).value(), 0u);
    EXPECT_EQ(f.CardStatusImageList.replacedBy(1).value(), 0u);
    EXPECT_NE(f.CardStatusImageList.replacedBy(2).value(), 0u);
    EXPECT_EQ(world().system.iconSource(f.MainForm.icon()), "tarn.ico");
    EXPECT_EQ(world().system.iconSource(f.about.CompanyImage.picture()), "company.ico");
    // The tray picture's own copy was released once the image list took it.
    EXPECT_EQ(world().system.liveIconCount(), 2u);
    // The status icon files that are not there, connect.ico and discon.ico, are no error: a
    // missing file is passed over, unlike one that exists but does not load.
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormTest, WithoutIconFilesTheBuiltInPicturesStay) {
    TMainForm& f = form();
    f.FormCreate();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.CardStatusImageList.replacedBy(i).value(), 0u);
    }
    EXPECT_EQ(f.MainForm.icon().value(), 0u);
    EXPECT_EQ(f.about.CompanyImage.picture().value(), 0u);
}

// An icon file that exists but does not load ends FormCreate there: the error is reported,
// the later steps do not run, and the poll timer never starts.
TEST_F(MainFormTest, AnUnloadableIconFileEndsStartUpAtThatStep) {
    struct Case {
        const char* badFile;
        bool catalogueApplied;  // UTILITY_NAME is applied before company.ico is loaded
        bool aboutCaptionApplied;
    };
    // The cases follow the order of start-up. The first two files fail before the catalogue's
    // title is applied; company.ico fails after the title but before the About page's caption, so
    // that caption is missing in all three.
    for (const Case& c : {Case{"discon.ico", false, false}, Case{"tarn.ico", false, false},
                          Case{"company.ico", true, false}}) {
        SCOPED_TRACE(c.badFile);
        // Each round needs a new window and an empty directory. Errors left from the round before
        // would break the count of one below, and files must be written after this call, since it
        // deletes them.
        resetWorld();
        writeFile("messages.txt", "UTILITY_NAME Title\nABOUT_TABSHEET Info\n");
        // A good icon lies beside the bad one, so the count of zero live icons at the end can also
        // catch an icon that loaded and was not released when start-up broke off.
        world().system.addIconFile("connect.ico");
        world().system.addBadIconFile(c.badFile);
        TMainForm& f = form();
        // Going through dispatch turns the failure into a report, which the fixture collects in
        // errors, instead of letting it leave the test body.
        ui::dispatch([&] { f.FormCreate(); });

        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.badFile), std::string::npos) << errors[0];
        EXPECT_EQ(f.MainForm.caption() == "Title\n", c.catalogueApplied);
        EXPECT_EQ(f.AboutTabSheet.caption() == "Info\n", c.aboutCaptionApplied);
        EXPECT_FALSE(f.GetTimer.enabled());
        // Adapters are opened after these steps, so none may have been tried.
        EXPECT_TRUE(world().library.openedNames.empty());
        EXPECT_EQ(world().system.liveIconCount(), 0u);
    }
}

TEST_F(MainFormTest, TrayMenuAndSelectorHandlers) {
    TMainForm& f = form();
    // FormCreate does not run here, so the timer is started by hand; otherwise the check that Exit
    // stops it would pass without Exit doing anything.
    f.GetTimer.setEnabled(true);
    // Leaving the Status page first makes the return to it on minimizing visible. The same is done
    // with page 1 before the adapter is selected.
    f.MainPageControl.userSelectPage(4);

    f.TrayIcon1.userMinimized();
    EXPECT_TRUE(f.TrayIcon1.minimized());
    EXPECT_EQ(f.MainPageControl.activePage(), &f.StatusTabSheet);

    f.Restore1.click();
    EXPECT_FALSE(f.TrayIcon1.minimized());

    f.MainPageControl.userSelectPage(1);
    f.AdapterComboBox.addItem("first");
    f.AdapterComboBox.addItem("second");
    f.AdapterComboBox.userSelect(1);
    EXPECT_EQ(f.MainPageControl.activePage(), &f.StatusTabSheet);
    EXPECT_TRUE(world().library.openedNames.empty());

    // Exit stops the polling and asks the window to close; the window object itself still exists,
    // so its state can be read afterwards.
    f.Exit2.click();
    EXPECT_FALSE(f.GetTimer.enabled());
    EXPECT_TRUE(f.MainForm.closeRequested());
}

// Ctrl+Tab and Ctrl+Page Down go to the next page, Ctrl+Shift+Tab and Ctrl+Page Up to the
// previous one, round from the last to the first and back; each switch hides the old page and
// shows the new one as a click on its tab does.
TEST_F(MainFormTest, ThePageKeysGoRoundThePagesBothWays) {
    TMainForm& f = form();
    std::vector<std::string> events;
    // These handlers take the place of any the pages had, so a switch does nothing here but record
    // itself.
    for (ui::TabSheet* sheet : f.MainPageControl.pages()) {
        sheet->onShow = [&events, sheet] { events.push_back("show " + sheet->caption()); };
        sheet->onHide = [&events, sheet] { events.push_back("hide " + sheet->caption()); };
    }
    std::vector<int> forward;
    for (int i = 0; i < 9; ++i) {
        f.MainPageControl.userSelectAdjacentPage(1);
        forward.push_back(f.MainPageControl.activePageIndex());
    }
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    std::vector<int> backward;
    for (int i = 0; i < 9; ++i) {
        f.MainPageControl.userSelectAdjacentPage(-1);
        backward.push_back(f.MainPageControl.activePageIndex());
    }
    EXPECT_EQ(backward, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // Eighteen switches give two events each, hide before show. Switch n, counted from 0, is at 2n
    // and 2n+1: the ninth forward one, round from Align to Status, is at 16 and 17, and the first
    // backward one is at 18 and 19.
    ASSERT_EQ(events.size(), 36u);
    EXPECT_EQ(events[0], "hide Status");
    EXPECT_EQ(events[1], "show Counter");
    EXPECT_EQ(events[16], "hide Align");
    EXPECT_EQ(events[17], "show Status");
    EXPECT_EQ(events[18], "hide Status");
    EXPECT_EQ(events[19], "show Align");
}

// The adapter layer's complaint reaches the user through the window's one route: the program's
// title and the error picture.
TEST_F(MainFormTest, TheAdaptersReportIsShownByTheWindow) {
    // An adapter has to be listed, or start-up would not get as far as creating the event that is
    // made to fail. Both settings must come before FormCreate.
    world().addDriverKey("0000", true, true);
    world().system.failEvents = true;
    form().FormCreate();
    ASSERT_EQ(world().system.messageBoxes().size(), 1u);
    EXPECT_EQ(world().system.messageBoxes()[0].text, "Could not create Overlapped Event");
    EXPECT_EQ(world().system.messageBoxes()[0].caption, "Wireless USB utility");
    EXPECT_EQ(world().system.messageBoxes()[0].icon, platform::MessageIcon::Error);
    // The failed event leaves the session without an adapter, besides the message.
    EXPECT_FALSE(form().session.AdapterReady());
}

// A box's modal loop goes on delivering messages: a page refusal or an error raised while one
// box is open opens no second box on top of it.
TEST(MessageRoute, OneBoxAtATimeForRefusalsAndErrorsAlike) {
    // This system plays the modal loop: while a box is being shown it asks for two more, one by
    // each way in. If the route did not turn them away, show and messageBox would call each other
    // without end.
    struct NestingSystem : platform::fake::FakeSystem {
        MessageRoute* route = nullptr;
        void messageBox(const char* text, const char* caption,
                        platform::MessageIcon icon) override {
            FakeSystem::messageBox(text, caption, icon);
            route->show("while open", platform::MessageIcon::Warning);
            ui::reportError("error while open");
        }
    } system;
    MessageRoute route(system);
    // The route needs the system when it is made, so the pointer back can only be set afterwards,
    // and before the first box.
    system.route = &route;
    route.installErrorReport();
    route.show("first", platform::MessageIcon::Warning);
    // A second box after the first has closed shows that the route opens again and does not stay
    // blocked.
    ui::reportError("an error");
    // The handler is global and leads to the local route, so it is removed before the route goes
    // out of scope.
    ui::setErrorReportHandler(nullptr);

    // Of six requests two are shown. The four made while a box was open are dropped, not kept for
    // later: the second box is "an error", not "while open".
    ASSERT_EQ(system.messageBoxes().size(), 2u);
    EXPECT_EQ(system.messageBoxes()[0].text, "first");
    EXPECT_EQ(system.messageBoxes()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(system.messageBoxes()[1].text, "an error");
    EXPECT_EQ(system.messageBoxes()[1].caption, "Wireless USB utility");
    EXPECT_EQ(system.messageBoxes()[1].icon, platform::MessageIcon::Error);
}

}  // namespace
}  // namespace wlan::test
