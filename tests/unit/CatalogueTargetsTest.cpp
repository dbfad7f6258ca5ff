// Every key of the message catalogue against the one target it names: a catalogue that gives
// each key a value of its own, read back from each target, so a key wired to another control (or
// to a second one) fails; and the built-in texts when the catalogue has no such key.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "MainFormFixture.h"
#include "shell/MainForm.h"

namespace wlan::test {
namespace {

struct CatalogueTarget {
    const char* key;
    std::string (*read)(const TMainForm& form);
    const char* builtIn;
};

// The keys in the order the window applies them, each with its target.
const std::array<CatalogueTarget, 76> kTargets = {{
    {"UTILITY_NAME", [](const TMainForm& f) { return f.MainForm.caption(); },
     "Wireless USB utility"},
    {"STATUS_TABSHEET", [](const TMainForm& f) { return f.StatusTabSheet.caption(); }, "Status"},
    {"MAC_ADDRESS_LABEL", [](const TMainForm& f) { return f.status.MacAddressLabel.caption(); },
     "MAC Address"},
    {"CHANNEL_LABEL", [](const TMainForm& f) { return f.status.ChannelLabel.caption(); },
     "Channel"},
    {"SSID_LABEL", [](const TMainForm& f) { return f.status.SSIDLabel.caption(); }, "SSID"},
    {"STATUS_LABEL", [](const TMainForm& f) { return f.status.StatusLabel.caption(); }, "Status"},
    {"SIGNAL_LABEL", [](const TMainForm& f) { return f.status.SignalLabel.caption(); }, "Signal"},
    {"LINK_QUALITY_LABEL", [](const TMainForm& f) { return f.status.LinkQualityLabel.caption(); },
     "Link Quality"},
    {"CONNECT_WITH_MESSAGE", [](const TMainForm& f) { return f.status.ConnectWithMessage; },
     "Connected with"},
    {"DISCONNECT_WITH_MESSAGE", [](const TMainForm& f) { return f.status.DisconnectWithMessage; },
     "No connection"},
    {"COUNTER_TABSHEET", [](const TMainForm& f) { return f.CounterTabSheet.caption(); }, "Counter"},
    {"COUNTER_TX_LABEL", [](const TMainForm& f) { return f.counter.CounterTxLabel.caption(); },
     "Tx"},
    {"COUNTER_RX_LABEL", [](const TMainForm& f) { return f.counter.CounterRxLabel.caption(); },
     "Rx"},
    {"DATA_PACKETS_GROUPBOX",
     [](const TMainForm& f) { return f.counter.DataPacketsGroupBox.caption(); }, "Data Packets"},
    {"DATA_SUCCESSFUL_LABEL",
     [](const TMainForm& f) { return f.counter.DataSuccessfulLabel.caption(); }, "Successful"},
    {"DATA_UNSUCCESSFUL_LABEL",
     [](const TMainForm& f) { return f.counter.DataUnsuccessfulLabel.caption(); }, "Unsuccessful"},
    {"MGMT_PACKETS_GROUPBOX",
     [](const TMainForm& f) { return f.counter.MgmtPacketsGroupBox.caption(); }, "Mgmt Packets"},
    {"MGMT_SUCCESSFUL_LABEL",
     [](const TMainForm& f) { return f.counter.MgmtSuccessfulLabel.caption(); }, "Successful"},
    {"MGMT_UNSUCCESSFUL_LABEL",
     [](const TMainForm& f) { return f.counter.MgmtUnsuccessfulLabel.caption(); }, "Unsuccessful"},
    {"REJECTED_PACKETS_LABEL",
     [](const TMainForm& f) { return f.counter.RejectedPacketsLabel.caption(); },
     "Rejected Packets"},
    {"CLEAR_BUTTON", [](const TMainForm& f) { return f.counter.ClearButton.caption(); }, "Clear"},
    {"APBROWSER_TABSHEET", [](const TMainForm& f) { return f.ApBrowserTabSheet.caption(); },
     "AP Browser"},
    {"APSSTRINGGRID_BSSID", [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(0, 0); },
     ""},
    {"APSSTRINGGRID_SSID", [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(1, 0); },
     ""},
    {"APSSTRINGGRID_CHANNEL",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(2, 0); }, ""},
    {"APSSTRINGGRID_SIGNAL",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(3, 0); }, ""},
    {"APSSTRINGGRID_ENCRYPTION",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(4, 0); }, ""},
    {"SCAN_BUTTON", [](const TMainForm& f) { return f.apBrowser.ScanButton.caption(); }, "Scan"},
    {"STOP_BUTTON", [](const TMainForm& f) { return f.apBrowser.StopButton.caption(); }, "Stop"},
    {"CONFIGURATION_TABSHEET", [](const TMainForm& f) { return f.ConfigurationTabSheet.caption(); },
     "Configuration"},
    {"NETWORK_TYPE_LABEL",
     [](const TMainForm& f) { return f.configuration.NetworkTypeLabel.caption(); }, "Network Type"},
    {"NETWORK_TYPE_SELECT1",
     [](const TMainForm& f) { return f.configuration.NetworkTypeComboBox.items()[0]; }, "Ad Hoc"},
    {"NETWORK_TYPE_SELECT2",
     [](const TMainForm& f) { return f.configuration.NetworkTypeComboBox.items()[1]; },
     "Infrastructure"},
    {"CCHANNEL_LABEL", [](const TMainForm& f) { return f.configuration.CChannelLabel.caption(); },
     "Channel"},
    {"CSSID_LABEL", [](const TMainForm& f) { return f.configuration.CSSIDLabel.caption(); },
     "SSID"},
    {"TX_RATE_LABEL", [](const TMainForm& f) { return f.configuration.TxRateLabel.caption(); },
     "Tx Rate"},
    {"PREAMBLE_LABEL", [](const TMainForm& f) { return f.configuration.PreambleLabel.caption(); },
     "Preamble Type"},
    {"RTS_THRESHOLD_LABEL",
     [](const TMainForm& f) { return f.configuration.RTSThresholdLabel.caption(); },
     "RTS/CTS Threshold"},
    {"FRAGMENTATION_THRESHOLD_LABEL",
     [](const TMainForm& f) { return f.configuration.FragThresholdLabel.caption(); },
     "Fragmentation Threshold"},
    {"CHANGE_BUTTON", [](const TMainForm& f) { return f.configuration.ChangeButton.caption(); },
     "Change"},
    {"ENCRYPTION_TABSHEET", [](const TMainForm& f) { return f.EncryptionTabSheet.caption(); },
     "Encryption"},
    {"ENCRYPTION_LABEL", [](const TMainForm& f) { return f.encryption.EncryptionLabel.caption(); },
     "Encryption"},
    {"ENCRYPTION_SELECT1",
     [](const TMainForm& f) { return f.encryption.EncryptionComboBox.items()[0]; }, "Disable"},
    {"ENCRYPTION_SELECT2",
     [](const TMainForm& f) { return f.encryption.EncryptionComboBox.items()[1]; }, "64 Bit"},
    {"ENCRYPTION_SELECT3",
     [](const TMainForm& f) { return f.encryption.EncryptionComboBox.items()[2]; }, "128 Bit"},
    {"KEY1_LABEL", [](const TMainForm& f) { return f.encryption.Key1Label.caption(); }, "Key 1"},
    {"KEY2_LABEL", [](const TMainForm& f) { return f.encryption.Key2Label.caption(); }, "Key 2"},
    {"KEY3_LABEL", [](const TMainForm& f) { return f.encryption.Key3Label.caption(); }, "Key 3"},
    {"KEY4_LABEL", [](const TMainForm& f) { return f.encryption.Key4Label.caption(); }, "Key 4"},
    {"WEP_ID_LABEL", [](const TMainForm& f) { return f.encryption.WEPIDLabel.caption(); },
     "WEP key to use"},
    {"WEP_ID_SELECT1", [](const TMainForm& f) { return f.encryption.WEPIDComboBox.items()[0]; },
     "Key 1"},
    {"WEP_ID_SELECT2", [](const TMainForm& f) { return f.encryption.WEPIDComboBox.items()[1]; },
     "Key 2"},
    {"WEP_ID_SELECT3", [](const TMainForm& f) { return f.encryption.WEPIDComboBox.items()[2]; },
     "Key 3"},
    {"WEP_ID_SELECT4", [](const TMainForm& f) { return f.encryption.WEPIDComboBox.items()[3]; },
     "Key 4"},
    {"WEP_MODE_LABEL", [](const TMainForm& f) { return f.encryption.WEPModeLabel.caption(); },
     "WEP Mode"},
    {"WEP_MODE_SELECT1", [](const TMainForm& f) { return f.encryption.WEPModeComboBox.items()[0]; },
     "Mandatory"},
    {"WEP_MODE_SELECT2", [](const TMainForm& f) { return f.encryption.WEPModeComboBox.items()[1]; },
     "Optional"},
    {"AUTHENTICATION_LABEL",
     [](const TMainForm& f) { return f.encryption.AuthenticationLabel.caption(); },
     "Authentication Type"},
    {"AUTHENTICATION_SELECT1",
     [](const TMainForm& f) { return f.encryption.AuthenticationComboBox.items()[0]; },
     "Open System"},
    {"AUTHENTICATION_SELECT2",
     [](const TMainForm& f) { return f.encryption.AuthenticationComboBox.items()[1]; },
     "Share Key"},
    {"MODIFY_BUTTON", [](const TMainForm& f) { return f.encryption.WEPModifyButton.caption(); },
     "Modify"},
    {"ADAPTER_LABEL", [](const TMainForm& f) { return f.AdapterLabel.caption(); }, "Adapter"},
    {"ERROR_KEY_MESSAGE", [](const TMainForm& f) { return f.encryption.ErrorKeyMessage; }, ""},
    {"ABOUT_TABSHEET", [](const TMainForm& f) { return f.AboutTabSheet.caption(); }, "About"},
    {"COPYRIGHT_LABEL1", [](const TMainForm& f) { return f.about.CopyRightLabel1.caption(); }, ""},
    {"COPYRIGHT_LABEL2", [](const TMainForm& f) { return f.about.CopyRightLabel2.caption(); }, ""},
    {"COPYRIGHT_LABEL3", [](const TMainForm& f) { return f.about.CopyRightLabel3.caption(); }, ""},
    {"DRIVER_LABEL", [](const TMainForm& f) { return f.about.DriverLabel.caption(); }, "Driver"},
    {"FIRMWARE_LABEL", [](const TMainForm& f) { return f.about.FirmwareLabel.caption(); },
     "Firmware"},
    {"APPLICATION_LABEL", [](const TMainForm& f) { return f.about.ApplicationLabel.caption(); },
     "Application"},
    {"MENU_RESTORE_LABEL", [](const TMainForm& f) { return f.Restore1.caption(); }, "Restore"},
    {"MENU_EXIT_LABEL", [](const TMainForm& f) { return f.Exit2.caption(); }, "Exit"},
    {"SIGNAL_HISTORY_SIGNAL",
     [](const TMainForm& f) { return f.status.SignalHistoryPlot.legend(0); }, "Signal"},
    {"SIGNAL_HISTORY_QUALITY",
     [](const TMainForm& f) { return f.status.SignalHistoryPlot.legend(1); }, "Link quality"},
    {"SIGNAL_HISTORY_AD_HOC_MESSAGE",
     [](const TMainForm& f) { return f.status.AdHocHistoryMessage; },
     "Ad hoc mode: signal is not measured, no history to show."},
    {"WEP_KEY_NEEDED_LABEL",
     [](const TMainForm& f) { return f.encryption.WepKeyNeededLabel.caption(); },
     "This network needs a WEP key."},
}};

// A value no built-in text has and no other key gets, with the line feed the catalogue keeps.
std::string distinctValue(const char* key) {
    return std::string("text of ") + key + "\n";
}

// Every text the window holds: captions, edit texts, list items, grid cells, the tray menu and
// the texts kept outside the controls.
std::vector<std::string> everyText(const TMainForm& form) {
    std::vector<std::string> texts = {
        form.status.ConnectWithMessage, form.status.DisconnectWithMessage,
        form.encryption.ErrorKeyMessage, form.status.AdHocHistoryMessage};
    for (const ui::Component* component : form.components()) {
        if (const auto* captioned = dynamic_cast<const ui::CaptionControl*>(component)) {
            texts.push_back(captioned->caption());
        } else if (const auto* window = dynamic_cast<const ui::Form*>(component)) {
            texts.push_back(window->caption());
        } else if (const auto* edit = dynamic_cast<const ui::Edit*>(component)) {
            texts.push_back(edit->text());
        } else if (const auto* combo = dynamic_cast<const ui::ComboBox*>(component)) {
            texts.insert(texts.end(), combo->items().begin(), combo->items().end());
        } else if (const auto* grid = dynamic_cast<const ui::Grid*>(component)) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                for (int column = 0; column < grid->columnCount(); ++column) {
                    texts.push_back(grid->cell(column, row));
                }
            }
        } else if (const auto* item = dynamic_cast<const ui::MenuItem*>(component)) {
            texts.push_back(item->caption());
        } else if (const auto* plot = dynamic_cast<const ui::HistoryPlot*>(component)) {
            texts.insert(texts.end(), {plot->legend(0), plot->legend(1), plot->note()});
        }
    }
    return texts;
}

TEST_F(MainFormTest, EachCatalogueKeyReachesItsOwnTargetAndNoOther) {
    std::map<std::string, int> keys;
    std::string catalogue;
    for (const CatalogueTarget& target : kTargets) {
        ++keys[target.key];
        catalogue += std::string(target.key) + " " + distinctValue(target.key);
    }
    ASSERT_EQ(keys.size(), kTargets.size()) << "a key is listed twice";
    writeFile("messages.txt", catalogue);
    TMainForm& f = form();
    f.FormCreate();

    std::map<std::string, int> shown;
    for (const std::string& text : everyText(f)) {
        ++shown[text];
    }
    for (const CatalogueTarget& target : kTargets) {
        SCOPED_TRACE(target.key);
        EXPECT_EQ(target.read(f), distinctValue(target.key));
        EXPECT_EQ(shown[distinctValue(target.key)], 1) << "the value shows up elsewhere too";
    }
}

TEST_F(MainFormTest, WithoutTheirKeysTheTargetsKeepTheirBuiltInTexts) {
    // Only an unrelated key: the catalogue is read, and no target changes.
    writeFile("messages.txt", "NOT_A_WINDOW_KEY some text\n");
    TMainForm& f = form();
    f.FormCreate();
    for (const CatalogueTarget& target : kTargets) {
        SCOPED_TRACE(target.key);
        EXPECT_EQ(target.read(f), target.builtIn);
    }
}

}  // namespace
}  // namespace wlan::test
