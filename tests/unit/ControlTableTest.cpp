// The control table is the one list of the main window's controls: the identifiers the
// end-to-end driver uses, the components the binding creates and their places all follow it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "MainFormFixture.h"
#include "app/ControlIds.h"

namespace wlan::test {
namespace {

// Every control's name and identifier as outside scripts and the end-to-end driver know them:
// a control added goes at the end of the list, and none that is there ever changes its number.
// (The separator of the tray menu was named Exit1 until nothing outside used that name.)
TEST(ControlTable, TheIdentifiersArePinned) {
    // A second, hand-written copy of the table. A rename, a moved row or a new number in
    // ids::kControlNames shows up as a mismatch here, which a list built from that table could not
    // reveal. A new control therefore needs a row in both places, at the end.
    struct Pinned {
        std::string_view name;
        // Written out as a plain number, not as an ids:: constant: a constant would follow a
        // changed identifier, and the comparison would still pass.
        int id;
    };
    // clang-format off
    constexpr Pinned kPinned[] = {
    {"AdapterLabel", 1001}, {"AdapterComboBox", 1002}, {"MainPageControl", 1003},
    {"StatusTabSheet", 1004}, {"CounterTabSheet", 1005}, {"ApBrowserTabSheet", 1006},
    {"ConfigurationTabSheet", 1007}, {"EncryptionTabSheet", 1008}, {"ProfilesTabSheet", 1009},
    {"AboutTabSheet", 1010}, {"MacAddressLabel", 1011}, {"ChannelLabel", 1012},
    {"SSIDLabel", 1013}, {"StatusLabel", 1014}, {"SignalLabel", 1015},
    {"LinkQualityLabel", 1016}, {"MacAddressEdit", 1017}, {"ChannelEdit", 1018},
    {"SSIDEdit", 1019}, {"StatusEdit", 1020}, {"SignalProgressBar", 1021},
    {"LinkQualityProgressBar", 1022}, {"CounterTxLabel", 1023}, {"CounterRxLabel", 1024},
    {"DataPacketsGroupBox", 1025}, {"DataSuccessfulLabel", 1026},
    {"DataUnsuccessfulLabel", 1027}, {"DataTxSuccessfulLabel", 1028},
    {"DataRxSuccessfulLabel", 1029}, {"DataTxUnsuccessfulLabel", 1030},
    {"DataRxUnsuccessfulLabel", 1031}, {"MgmtPacketsGroupBox", 1032},
    {"MgmtSuccessfulLabel", 1033}, {"MgmtUnsuccessfulLabel", 1034},
    {"MgmtTxSuccessfulLabel", 1035}, {"MgmtRxSuccessfulLabel", 1036},
    {"MgmtTxUnsuccessfulLabel", 1037}, {"MgmtRxUnsuccessfulLabel", 1038},
    {"RejectedPacketsGroupBox", 1039}, {"RejectedPacketsLabel", 1040},
    {"RejectedTxLabel", 1041}, {"RejectedRxLabel", 1042}, {"ClearButton", 1043},
    {"APSStringGrid", 1044}, {"ScanButton", 1045}, {"StopButton", 1046},
    {"NetworkTypeLabel", 1047}, {"NetworkTypeComboBox", 1048}, {"CChannelLabel", 1049},
    {"ChannelComboBox", 1050}, {"CSSIDLabel", 1051}, {"CSSIDEdit", 1052},
    {"TxRateLabel", 1053}, {"TxRateComboBox", 1054}, {"PreambleLabel", 1055},
    {"PreambleComboBox", 1056}, {"RTSThresholdLabel", 1057}, {"RTSTrackBar", 1058},
    {"RTSSizeLabel", 1059}, {"FragThresholdLabel", 1060}, {"FragmentationTrackBar", 1061},
    {"FragmentationSizeLabel", 1062}, {"ChangeButton", 1063}, {"EncryptionGroupBox", 1064},
    {"EncryptionLabel", 1065}, {"EncryptionComboBox", 1066}, {"WEPKeyGroupBox", 1067},
    {"Key1Label", 1068}, {"Key2Label", 1069}, {"Key3Label", 1070}, {"Key4Label", 1071},
    {"Key1Edit", 1072}, {"Key2Edit", 1073}, {"Key3Edit", 1074}, {"Key4Edit", 1075},
    {"WEPConfigGroupBox", 1076}, {"WEPIDLabel", 1077}, {"WEPIDComboBox", 1078},
    {"WEPModeLabel", 1079}, {"WEPModeComboBox", 1080}, {"AuthenticationLabel", 1081},
    {"AuthenticationComboBox", 1082}, {"WEPModifyButton", 1083}, {"ProfilesStringGrid", 1084},
    {"ProfilesNoteLabel", 1085}, {"SaveProfileButton", 1086}, {"ApplyProfileButton", 1087},
    {"RenameProfileButton", 1088}, {"DeleteProfileButton", 1089},
    {"ExportProfilesButton", 1090}, {"ImportProfilesButton", 1091}, {"AboutGroupBox", 1092},
    {"CompanyImage", 1093}, {"CopyRightLabel1", 1094}, {"CopyRightLabel2", 1095},
    {"CopyRightLabel3", 1096}, {"DriverGroupBox", 1097}, {"DriverLabel", 1098},
    {"DriverVersionLabel", 1099}, {"FirmwareGroupBox", 1100}, {"FirmwareLabel", 1101},
    {"FirmwareVersionLabel", 1102}, {"ApplicationGroupBox", 1103}, {"ApplicationLabel", 1104},
    {"ApplicationVersionLabel", 1105}, {"Restore1", 1106}, {"MenuSeparator", 1107},
    {"Exit2", 1108}, {"SignalHistoryPlot", 1109}, {"WepKeyNeededLabel", 1110},
    {"ToneCheckBox", 1111}, {"RecordButton", 1112},
    {"AutoConnectTickBox", 1113}, {"MoveUpProfileButton", 1114},
    {"MoveDownProfileButton", 1115},
    {"ChannelsTabSheet", 1116}, {"ApSummaryLabel", 1117}, {"ExportApsButton", 1118},
    {"JoinButton", 1119}, {"ChannelLoadChart", 1120}, {"ChannelsNoteLabel", 1121},
    {"SuggestionLabel", 1122}, {"SuggestChannelButton", 1123}, {"UseForAdHocButton", 1124},
    {"SessionButton", 1125}, {"SsidFilterLabel", 1126}, {"SsidFilterEdit", 1127},
    {"MinSignalLabel", 1128}, {"MinSignalComboBox", 1129}, {"HideGoneCheckBox", 1130},
    {"HistorySpanLabel", 1131}, {"HistorySpanComboBox", 1132},
    {"PinTickBox", 1133}, {"KnownApsLabel", 1134}, {"JoinQuestionLabel", 1135},
    {"ConnectQuestionButton", 1136}, {"IgnoreQuestionButton", 1137},
    {"AlignTabSheet", 1138}, {"AlignApLabel", 1139}, {"AlignSignalLabel", 1140},
    {"AlignPeakLabel", 1141}, {"AlignDifferenceLabel", 1142}, {"AlignHistoryPlot", 1143},
    {"AlignThresholdLabel", 1144}, {"AlignThresholdTrackBar", 1145},
    {"AlignThresholdValueLabel", 1146}, {"AlignToneCheckBox", 1147},
    {"AlignResetPeakButton", 1148}, {"AlignReferenceButton", 1149},
    {"ChannelsApLabel", 1150}, {"ChannelsApComboBox", 1151}, {"ChannelsAlignButton", 1152},
    {"SessionPlot", 1153},
    {"GpsStatusLabel", 1154},
    };
    // clang-format on
    ASSERT_EQ(std::size(ids::kControlNames), std::size(kPinned));
    // The size check before the loop ends the test on a mismatch, so n is a valid index in both
    // arrays. Rows are compared by position: row 0 must be AdapterLabel with 1001, and two swapped
    // rows fail even if each keeps its own number.
    for (std::size_t n = 0; n < std::size(kPinned); ++n) {
        // The pinned side is a string_view, so characters are compared, not pointers. Each message
        // names the row by the field that is not being compared.
        EXPECT_EQ(ids::kControlNames[n].name, kPinned[n].name) << "identifier " << kPinned[n].id;
        EXPECT_EQ(ids::kControlNames[n].id, kPinned[n].id) << kPinned[n].name;
    }
    // The window and its private messages, which the driver also finds and sends.
    EXPECT_EQ(std::string_view(ids::kMainWindowClass), "TMainForm");
    // Both messages lie in the range from WM_APP (0x8000) to 0xBFFF, which Windows leaves to
    // applications. A sender in another process uses the bare number, so a changed value would go
    // unnoticed there.
    EXPECT_EQ(ids::kTrayCallbackMessage, 0x8001u);
    EXPECT_EQ(ids::kQueryStateMessage, 0x8002u);
}

TEST(ControlTable, IdentifiersRunFrom1001InRowOrderUnderDistinctNames) {
    std::set<std::string> names;
    // The counter advances by one per row whatever the row holds: a single wrong number fails
    // alone, while a skipped one makes the rows after it fail too.
    int expected = 1001;
    for (const auto& entry : ids::kControlNames) {
        EXPECT_EQ(entry.id, expected) << entry.name;
        // insert() reports false in second when the name is already in the set, so a duplicate
        // fails at its second row.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        ++expected;
    }
    // After the loop the counter is one past the last identifier, so kControlIdEnd is an exclusive
    // bound: with 1154 as the last row it must be 1155.
    EXPECT_EQ(expected, ids::kControlIdEnd);
    EXPECT_EQ(ids::AdapterLabel, 1001);
}

// Each row must match exactly one component, so the total at the end leaves room for just the five
// that have no row: 154 rows give 159 components.
TEST_F(MainFormTest, EveryRowIsOneComponentWithItsPlaceAfterItsPage) {
    const auto& components = form().components();
    // Stops here on an empty list, since front() on it would be undefined.
    ASSERT_FALSE(components.empty());
    EXPECT_EQ(components.front(), &form().MainForm);
    for (const auto& entry : ids::kControlNames) {
        // The iterator is kept, not just the component, because its position is compared with that
        // of the page further down.
        auto at = std::find_if(components.begin(), components.end(),
                               [&](const ui::Component* c) { return c->id() == entry.id; });
        // Must be an ASSERT: the iterator is dereferenced below, and end() may not be.
        ASSERT_NE(at, components.end()) << entry.name;
        // find_if stops at the first match, so the count is what catches two components sharing an
        // identifier.
        EXPECT_EQ(std::count_if(components.begin(), components.end(),
                                [&](const ui::Component* c) { return c->id() == entry.id; }),
                  1)
            << entry.name;
        // Null for a component that is not a ui::Control and so has no bounds or page to check.
        // Tab sheets are left out by kind, so neither a size nor a page is asked of them.
        const auto* control = dynamic_cast<const ui::Control*>(*at);
        if (control == nullptr || (*at)->kind() == ui::Kind::TabSheet) {
            continue;
        }
        EXPECT_GT(control->bounds().width, 0) << entry.name;
        EXPECT_GT(control->bounds().height, 0) << entry.name;
        if (control->page() != nullptr) {
            // A page missing from the list gives end(), which is not less than the control's
            // position, so that case fails here as well.
            auto page = std::find(components.begin(), components.end(), control->page());
            EXPECT_LT(page, at) << entry.name << " comes before its page";
        }
    }
    // Beside the rows: the form, the two timers, the image list and the tray icon.
    EXPECT_EQ(components.size(), std::size(ids::kControlNames) + 5);
}

// The program has no dynamic_cast (it is built without run-time types): the kind must tell
// the class between Component and the component's own as dynamic_cast would.
TEST_F(MainFormTest, TheKindTellsTheCaptionAndNamedControlsAsTheirClassesDo) {
    // Only kinds that the form holds are covered. The casts need run-time types, so the test
    // itself must be built with them.
    for (ui::Component* component : form().components()) {
        // Comparing pointers catches both errors: a kind wrongly included gives an address against
        // null, a forgotten one gives null against an address.
        EXPECT_EQ(ui::asCaptionControl(*component), dynamic_cast<ui::CaptionControl*>(component))
            << component->id();
        EXPECT_EQ(ui::asNamedControl(*component), dynamic_cast<ui::NamedControl*>(component))
            << component->id();
    }
}

// In row order, but for a later page's tab, which stands where its page index says.
TEST_F(MainFormTest, ThePagesJoinThePageControlInTabOrder) {
    const auto& pages = form().MainPageControl.pages();
    // Tab order differs from identifier order: ChannelsTabSheet (1116) stands fourth, before
    // ConfigurationTabSheet (1007). ConfigurationPageTest depends on this, as its
    // userSelectPage(4) must open the Configuration page. The array may share the namespace's name
    // because a name before :: is looked up only among namespaces and types.
    const int ids[] = {ids::StatusTabSheet,   ids::CounterTabSheet,       ids::ApBrowserTabSheet,
                       ids::ChannelsTabSheet, ids::ConfigurationTabSheet, ids::EncryptionTabSheet,
                       ids::ProfilesTabSheet, ids::AboutTabSheet,         ids::AlignTabSheet};
    ASSERT_EQ(pages.size(), std::size(ids));
    for (std::size_t index = 0; index < pages.size(); ++index) {
        EXPECT_EQ(pages[index]->id(), ids[index]);
        // The page's own index must agree with its place in the list: ChannelsTabSheet is at 3 and
        // must also report 3.
        EXPECT_EQ(pages[index]->pageIndex(), static_cast<int>(index));
    }
    // Status is the active page once all the pages have joined.
    EXPECT_EQ(form().MainPageControl.activePage(), &form().StatusTabSheet);
}

}  // namespace
}  // namespace wlan::test
