// Every key of the message catalogue against the one target it names: a catalogue that gives
// each key a value of its own, read back from each target, so a key wired to another control (or
// to a second one) fails; and every built-in text when the catalogue has no such key. The list
// here is written apart from the program's tables, and must name each of their keys.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MainFormFixture.h"
#include "app/Texts.h"
#include "shell/MainForm.h"

namespace wlan::test {
namespace {

// A text that is part of a sentence, a cell or a dialog drops the line feed a catalogue value
// ends with; the others keep it.
enum LineFeed : bool { kLineFeedDropped = false, kLineFeedKept = true };

// One row of the table: a key of the catalogue, the way to read its target back from a form, and
// the text that target shows when the catalogue lacks the key. It stays an aggregate, so the rows
// can be plain braced lists. The array is declared with 256 rows: one row too many does not
// compile, while one too few leaves a last row with null key and null read, and a std::string must
// not be built from a null pointer. The number therefore has to change with every row added or
// removed.
struct CatalogueTarget {
    // The key as it stands at the start of a catalogue line. It also names the row in test
    // failures and is built into the row's distinct value, so two rows with the same key would
    // expect the same text. The first test below reports such a pair.
    const char* key;
    // A plain function pointer, so a row's lambda can capture nothing and reaches its target
    // through the form alone. The form comes in as const, so reading one target cannot change what
    // the next row reads. The text is returned by value, which lets a row read a caption, a list
    // item, a grid cell or an entry of form.texts in the same way.
    std::string (*read)(const TMainForm& form);
    const char* builtIn;
    // Looked at by distinctText() only, so it has no part in the test of the built-in texts. A row
    // that leaves it out expects the line feed to be kept; a row whose target trims it must say
    // kLineFeedDropped, or its comparison fails by that one character.
    LineFeed lineFeed = kLineFeedKept;
};

// Each key with its target.
const std::array<CatalogueTarget, 256> kTargets = {{
    {"UTILITY_NAME", [](const TMainForm& f) { return f.MainForm.caption(); },
     "Wireless USB utility"},
    {"STATUS_TABSHEET", [](const TMainForm& f) { return f.StatusTabSheet.caption(); }, "Status"},
    {"MAC_ADDRESS_LABEL", [](const TMainForm& f) { return f.status.MacAddressLabel.caption(); },
     "&MAC Address"},
    {"CHANNEL_LABEL", [](const TMainForm& f) { return f.status.ChannelLabel.caption(); },
     "&Channel"},
    {"SSID_LABEL", [](const TMainForm& f) { return f.status.SSIDLabel.caption(); }, "&SSID"},
    {"STATUS_LABEL", [](const TMainForm& f) { return f.status.StatusLabel.caption(); }, "S&tatus"},
    {"SIGNAL_LABEL", [](const TMainForm& f) { return f.status.SignalLabel.caption(); }, "Signal"},
    {"LINK_QUALITY_LABEL", [](const TMainForm& f) { return f.status.LinkQualityLabel.caption(); },
     "Link Quality"},
    {"CONNECT_WITH_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::ConnectWith]; },
     "Connected with"},
    {"DISCONNECT_WITH_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::DisconnectWith]; },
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
    {"CLEAR_BUTTON", [](const TMainForm& f) { return f.counter.ClearButton.caption(); }, "&Clear"},
    {"APBROWSER_TABSHEET", [](const TMainForm& f) { return f.ApBrowserTabSheet.caption(); },
     "AP Browser"},
    {"APSSTRINGGRID_BSSID", [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(0, 0); },
     "BSSID"},
    {"APSSTRINGGRID_SSID", [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(1, 0); },
     "SSID"},
    {"APSSTRINGGRID_CHANNEL",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(2, 0); }, "Ch."},
    {"APSSTRINGGRID_SIGNAL",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(3, 0); }, "Signal"},
    {"APSSTRINGGRID_ENCRYPTION",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(4, 0); }, "WEP"},
    {"APSSTRINGGRID_FIRST_SEEN",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(5, 0); }, "First seen"},
    {"APSSTRINGGRID_LAST_SEEN",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(6, 0); }, "Last seen"},
    {"APSSTRINGGRID_BEST", [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(7, 0); },
     "Best"},
    {"APSSTRINGGRID_VENDOR",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.cell(8, 0); }, "Vendor"},
    {"JOIN_BUTTON", [](const TMainForm& f) { return f.apBrowser.JoinButton.caption(); }, "&Join"},
    {"EXPORT_APS_BUTTON", [](const TMainForm& f) { return f.apBrowser.ExportApsButton.caption(); },
     "&Export..."},
    {"AP_COUNT_ONE", [](const TMainForm& f) { return f.texts[TextId::ApCountOne]; }, "access point",
     kLineFeedDropped},
    {"AP_COUNT_MANY", [](const TMainForm& f) { return f.texts[TextId::ApCountMany]; },
     "access points", kLineFeedDropped},
    {"AP_NOT_HEARD_NOW", [](const TMainForm& f) { return f.texts[TextId::ApNotHeardNow]; },
     "not heard now", kLineFeedDropped},
    {"AP_FILTERED_OUT", [](const TMainForm& f) { return f.texts[TextId::ApFilteredOut]; },
     "filtered out", kLineFeedDropped},
    {"SSID_FILTER_LABEL", [](const TMainForm& f) { return f.apBrowser.SsidFilterLabel.caption(); },
     "SSID &contains"},
    {"MIN_SIGNAL_LABEL", [](const TMainForm& f) { return f.apBrowser.MinSignalLabel.caption(); },
     "&Minimum signal"},
    {"HIDE_GONE_CHECKBOX",
     [](const TMainForm& f) { return f.apBrowser.HideGoneCheckBox.caption(); }, "&Hide not heard"},
    {"AP_NOT_COPIED_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::ApNotCopied]; },
     "The rows could not be copied to the clipboard.", kLineFeedDropped},
    {"AP_EXPORT_TITLE", [](const TMainForm& f) { return f.texts[TextId::ApExportTitle]; },
     "Export access points", kLineFeedDropped},
    {"SESSION_BUTTON", [](const TMainForm& f) { return f.apBrowser.SessionButton.caption(); },
     "Sess&ion..."},
    {"SESSION_STOP_BUTTON", [](const TMainForm& f) { return f.texts[TextId::SessionStop]; },
     "Stop sess&ion", kLineFeedDropped},
    {"SESSION_TITLE", [](const TMainForm& f) { return f.texts[TextId::SessionTitle]; },
     "Survey session to a file", kLineFeedDropped},
    {"SESSION_NOT_STARTED_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::SessionNotStarted]; },
     "The survey session could not be started.", kLineFeedDropped},
    {"SESSION_FAILED_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::SessionFailed]; },
     "The survey session could not be written and has ended.", kLineFeedDropped},
    {"CHANNELS_TABSHEET", [](const TMainForm& f) { return f.ChannelsTabSheet.caption(); },
     "Channels"},
    {"CHANNELS_NOTE_LABEL",
     [](const TMainForm& f) { return f.channels.ChannelsNoteLabel.caption(); },
     "Outline: own network, not counted. Hatched: not allowed."},
    {"SUGGEST_CHANNEL_BUTTON",
     [](const TMainForm& f) { return f.channels.SuggestChannelButton.caption(); }, "&Suggest"},
    {"USE_FOR_AD_HOC_BUTTON",
     [](const TMainForm& f) { return f.channels.UseForAdHocButton.caption(); }, "&Use for ad hoc"},
    {"CHANNEL_SUGGESTED", [](const TMainForm& f) { return f.texts[TextId::ChannelSuggested]; },
     "Suggested: channel", kLineFeedDropped},
    {"CHANNEL_NONE_ALLOWED", [](const TMainForm& f) { return f.texts[TextId::ChannelNoneAllowed]; },
     "No channel is allowed.", kLineFeedDropped},
    {"PAGES_ACCESSIBLE_NAME", [](const TMainForm& f) { return f.MainPageControl.accessibleName(); },
     "Pages", kLineFeedDropped},
    {"APSSTRINGGRID_ACCESSIBLE_NAME",
     [](const TMainForm& f) { return f.apBrowser.APSStringGrid.accessibleName(); }, "Access points",
     kLineFeedDropped},
    {"PROFILESGRID_ACCESSIBLE_NAME",
     [](const TMainForm& f) { return f.profiles.ProfilesStringGrid.accessibleName(); }, "Profiles",
     kLineFeedDropped},
    {"SIGNAL_HISTORY_ACCESSIBLE_NAME",
     [](const TMainForm& f) { return f.status.SignalHistoryPlot.accessibleName(); },
     "Signal history", kLineFeedDropped},
    {"SIGNAL_HISTORY_NO_READING",
     [](const TMainForm& f) { return f.status.SignalHistoryPlot.noReadingText(); }, "no reading",
     kLineFeedDropped},
    {"CHANNEL_CHART_ACCESSIBLE_NAME",
     [](const TMainForm& f) { return f.channels.ChannelLoadChart.accessibleName(); },
     "Channel load", kLineFeedDropped},
    {"CHANNEL_CHART_CHANNEL",
     [](const TMainForm& f) {
         // The words of the chart are read from the chart itself, which proves that they were
         // handed on to it. everyText() does not call word(), just as it does not call
         // accessibleName() or noReadingText(), so for these rows the single occurrence the
         // catalogue test asks for has to come from a place it does read, such as form.texts.
         return f.channels.ChannelLoadChart.word(ui::ChannelChart::Word::Channel);
     },
     "Channel", kLineFeedDropped},
    {"CHANNEL_CHART_LOAD",
     [](const TMainForm& f) {
         // The enumerator picks the word, so two words crossed on their way to the chart show up
         // here: with Load and Suggested exchanged, this row would read "suggested" instead of
         // "load".
         return f.channels.ChannelLoadChart.word(ui::ChannelChart::Word::Load);
     },
     "load", kLineFeedDropped},
    {"CHANNEL_CHART_SUGGESTED",
     [](const TMainForm& f) {
         // The comparison is exact in case: this word is "suggested", while the separate key
         // CHANNEL_SUGGESTED starts its text with a capital S and is read from form.texts.
         return f.channels.ChannelLoadChart.word(ui::ChannelChart::Word::Suggested);
     },
     "suggested", kLineFeedDropped},
    {"CHANNEL_CHART_NOT_ALLOWED",
     [](const TMainForm& f) {
         // The same phrase also stands inside the built-in text of CHANNELS_NOTE_LABEL, but that
         // label has a key of its own. Changing one of the two in the catalogue leaves the other
         // as it is.
         return f.channels.ChannelLoadChart.word(ui::ChannelChart::Word::NotAllowed);
     },
     "not allowed", kLineFeedDropped},
    {"CHANNEL_CHART_OWN_NETWORK",
     [](const TMainForm& f) {
         // As with the other words of the chart, the value arrives without its line feed, so the
         // row says kLineFeedDropped.
         return f.channels.ChannelLoadChart.word(ui::ChannelChart::Word::OwnNetwork);
     },
     "your network", kLineFeedDropped},
    {"SCAN_BUTTON", [](const TMainForm& f) { return f.apBrowser.ScanButton.caption(); }, "&Scan"},
    {"STOP_BUTTON", [](const TMainForm& f) { return f.apBrowser.StopButton.caption(); }, "S&top"},
    {"CONFIGURATION_TABSHEET", [](const TMainForm& f) { return f.ConfigurationTabSheet.caption(); },
     "Configuration"},
    {"NETWORK_TYPE_LABEL",
     [](const TMainForm& f) { return f.configuration.NetworkTypeLabel.caption(); },
     "&Network Type"},
    {"NETWORK_TYPE_SELECT1",
     [](const TMainForm& f) { return f.configuration.NetworkTypeComboBox.items()[0]; }, "Ad Hoc"},
    {"NETWORK_TYPE_SELECT2",
     [](const TMainForm& f) { return f.configuration.NetworkTypeComboBox.items()[1]; },
     "Infrastructure"},
    {"CCHANNEL_LABEL", [](const TMainForm& f) { return f.configuration.CChannelLabel.caption(); },
     "&Channel"},
    {"CSSID_LABEL", [](const TMainForm& f) { return f.configuration.CSSIDLabel.caption(); },
     "&SSID"},
    {"TX_RATE_LABEL", [](const TMainForm& f) { return f.configuration.TxRateLabel.caption(); },
     "Tx &Rate"},
    {"PREAMBLE_LABEL", [](const TMainForm& f) { return f.configuration.PreambleLabel.caption(); },
     "&Preamble Type"},
    {"RTS_THRESHOLD_LABEL",
     [](const TMainForm& f) { return f.configuration.RTSThresholdLabel.caption(); },
     "R&TS/CTS Threshold"},
    {"FRAGMENTATION_THRESHOLD_LABEL",
     [](const TMainForm& f) { return f.configuration.FragThresholdLabel.caption(); },
     "&Fragmentation Threshold"},
    {"CHANGE_BUTTON", [](const TMainForm& f) { return f.configuration.ChangeButton.caption(); },
     "C&hange"},
    {"ENCRYPTION_TABSHEET", [](const TMainForm& f) { return f.EncryptionTabSheet.caption(); },
     "Encryption"},
    {"ENCRYPTION_LABEL", [](const TMainForm& f) { return f.encryption.EncryptionLabel.caption(); },
     "&Encryption"},
    {"ENCRYPTION_SELECT1",
     [](const TMainForm& f) { return f.encryption.EncryptionComboBox.items()[0]; }, "Disable"},
    {"ENCRYPTION_SELECT2",
     [](const TMainForm& f) { return f.encryption.EncryptionComboBox.items()[1]; }, "64 Bit"},
    {"ENCRYPTION_SELECT3",
     [](const TMainForm& f) { return f.encryption.EncryptionComboBox.items()[2]; }, "128 Bit"},
    {"KEY1_LABEL", [](const TMainForm& f) { return f.encryption.Key1Label.caption(); }, "Key &1"},
    {"KEY2_LABEL", [](const TMainForm& f) { return f.encryption.Key2Label.caption(); }, "Key &2"},
    {"KEY3_LABEL", [](const TMainForm& f) { return f.encryption.Key3Label.caption(); }, "Key &3"},
    {"KEY4_LABEL", [](const TMainForm& f) { return f.encryption.Key4Label.caption(); }, "Key &4"},
    {"WEP_ID_LABEL", [](const TMainForm& f) { return f.encryption.WEPIDLabel.caption(); },
     "WEP &key to use"},
    {"WEP_ID_SELECT1", [](const TMainForm& f) { return f.encryption.WEPIDComboBox.items()[0]; },
     "Key 1"},
    {"WEP_ID_SELECT2", [](const TMainForm& f) { return f.encryption.WEPIDComboBox.items()[1]; },
     "Key 2"},
    {"WEP_ID_SELECT3", [](const TMainForm& f) { return f.encryption.WEPIDComboBox.items()[2]; },
     "Key 3"},
    {"WEP_ID_SELECT4", [](const TMainForm& f) { return f.encryption.WEPIDComboBox.items()[3]; },
     "Key 4"},
    {"WEP_MODE_LABEL", [](const TMainForm& f) { return f.encryption.WEPModeLabel.caption(); },
     "WEP &Mode"},
    {"WEP_MODE_SELECT1", [](const TMainForm& f) { return f.encryption.WEPModeComboBox.items()[0]; },
     "Mandatory"},
    {"WEP_MODE_SELECT2", [](const TMainForm& f) { return f.encryption.WEPModeComboBox.items()[1]; },
     "Optional"},
    {"AUTHENTICATION_LABEL",
     [](const TMainForm& f) { return f.encryption.AuthenticationLabel.caption(); },
     "A&uthentication Type"},
    {"AUTHENTICATION_SELECT1",
     [](const TMainForm& f) { return f.encryption.AuthenticationComboBox.items()[0]; },
     "Open System"},
    {"AUTHENTICATION_SELECT2",
     [](const TMainForm& f) { return f.encryption.AuthenticationComboBox.items()[1]; },
     "Share Key"},
    {"MODIFY_BUTTON", [](const TMainForm& f) { return f.encryption.WEPModifyButton.caption(); },
     "M&odify"},
    {"ADAPTER_LABEL", [](const TMainForm& f) { return f.AdapterLabel.caption(); }, "&Adapter"},
    {"ERROR_KEY_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::ErrorKey]; },
     "The WEP key is not valid. Enter 5 letters or digits, or 0x and 10 hex digits, for 64-bit "
     "encryption; 13 letters or digits, or 0x and 26 hex digits, for 128-bit encryption."},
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
     [](const TMainForm& f) { return f.texts[TextId::AdHocHistory]; },
     "Ad hoc mode: signal is not measured, no history to show."},
    {"WEP_KEY_NEEDED_LABEL",
     [](const TMainForm& f) { return f.encryption.WepKeyNeededLabel.caption(); },
     "This network needs a WEP key."},
    {"NO_ADAPTER_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::NoAdapter]; },
     "No adapter"},
    {"SETTINGS_REFUSED_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::SettingsRefused]; },
     "The adapter did not accept the new settings.", kLineFeedDropped},
    {"JOIN_REFUSED_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::JoinRefused]; },
     "The adapter did not join the network.", kLineFeedDropped},
    {"SAVED_FOR_NEXT_START_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::SavedForNextStart]; },
     "They are saved and take effect when it next starts.", kLineFeedDropped},
    {"NOT_SAVED_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::NotSaved]; },
     "The settings could not be saved. Nothing was changed.", kLineFeedDropped},
    {"JOIN_GONE_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::JoinGone]; },
     "The access point is no longer in the adapter's list.", kLineFeedDropped},
    {"PROFILES_TABSHEET", [](const TMainForm& f) { return f.ProfilesTabSheet.caption(); },
     "Profiles"},
    {"PROFILESGRID_NAME",
     [](const TMainForm& f) { return f.profiles.ProfilesStringGrid.cell(0, 0); }, "Name"},
    {"PROFILESGRID_SSID",
     [](const TMainForm& f) { return f.profiles.ProfilesStringGrid.cell(1, 0); }, "SSID"},
    {"PROFILESGRID_NETWORK_TYPE",
     [](const TMainForm& f) { return f.profiles.ProfilesStringGrid.cell(2, 0); }, "Network type"},
    {"PROFILESGRID_ENCRYPTION",
     [](const TMainForm& f) { return f.profiles.ProfilesStringGrid.cell(3, 0); }, "Encryption"},
    {"SAVE_PROFILE_BUTTON",
     [](const TMainForm& f) { return f.profiles.SaveProfileButton.caption(); }, "&Save current..."},
    {"APPLY_PROFILE_BUTTON",
     [](const TMainForm& f) { return f.profiles.ApplyProfileButton.caption(); }, "A&pply"},
    {"RENAME_PROFILE_BUTTON",
     [](const TMainForm& f) { return f.profiles.RenameProfileButton.caption(); }, "&Rename..."},
    {"DELETE_PROFILE_BUTTON",
     [](const TMainForm& f) { return f.profiles.DeleteProfileButton.caption(); }, "&Delete"},
    {"EXPORT_PROFILES_BUTTON",
     [](const TMainForm& f) { return f.profiles.ExportProfilesButton.caption(); }, "&Export..."},
    {"IMPORT_PROFILES_BUTTON",
     [](const TMainForm& f) { return f.profiles.ImportProfilesButton.caption(); }, "&Import..."},
    {"PROFILE_NAME_PROMPT", [](const TMainForm& f) { return f.texts[TextId::ProfileNamePrompt]; },
     "Name of the profile (1 to 32 characters):", kLineFeedDropped},
    {"PROFILE_BAD_NAME_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::ProfileBadName]; },
     "A profile name has 1 to 32 characters and no backslash.", kLineFeedDropped},
    {"PROFILE_NAME_TAKEN_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileNameTaken]; },
     "A profile of that name exists already.", kLineFeedDropped},
    {"PROFILE_NOT_SAVED_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileNotSaved]; },
     "The profile could not be saved.", kLineFeedDropped},
    {"PROFILE_INCOMPLETE_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileIncomplete]; },
     "This profile is incomplete. Save it again.", kLineFeedDropped},
    {"PROFILE_KEY_UNUSABLE_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileKeyUnusable]; },
     "This profile's WEP key cannot be read. Save it again.", kLineFeedDropped},
    {"PROFILE_INCOMPLETE_MARK",
     [](const TMainForm& f) { return f.texts[TextId::ProfileIncompleteMark]; }, "(incomplete)",
     kLineFeedDropped},
    {"PROFILE_KEY_UNREADABLE_MARK",
     [](const TMainForm& f) { return f.texts[TextId::ProfileKeyUnreadableMark]; },
     "(key unreadable)", kLineFeedDropped},
    {"PROFILE_LIST_CUT_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::ProfileListCut]; },
     "Only the first 64 profiles in order are listed.", kLineFeedDropped},
    {"PROFILE_NONE_SELECTED_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileNoneSelected]; },
     "Choose a profile in the list first.", kLineFeedDropped},
    {"PROFILE_NO_KEY_MARK", [](const TMainForm& f) { return f.texts[TextId::ProfileNoKeyMark]; },
     "(no key)", kLineFeedDropped},
    {"PROFILE_NO_KEY_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::ProfileNoKey]; },
     "This profile holds no WEP key. Save it again.", kLineFeedDropped},
    {"PROFILE_SAVED_WITHOUT_KEY_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileSavedWithoutKey]; },
     "Saved without its WEP key: sealing keys needs Windows 2000.", kLineFeedDropped},
    {"PROFILE_PROMPT_OK", [](const TMainForm& f) { return f.texts[TextId::ProfilePromptOk]; }, "OK",
     kLineFeedDropped},
    {"PROFILE_PROMPT_CANCEL",
     [](const TMainForm& f) { return f.texts[TextId::ProfilePromptCancel]; }, "Cancel",
     kLineFeedDropped},
    {"PROFILE_EXPORT_TITLE", [](const TMainForm& f) { return f.texts[TextId::ProfileExportTitle]; },
     "Export profiles", kLineFeedDropped},
    {"PROFILE_IMPORT_TITLE", [](const TMainForm& f) { return f.texts[TextId::ProfileImportTitle]; },
     "Import profiles", kLineFeedDropped},
    {"PROFILE_FILE_TYPE", [](const TMainForm& f) { return f.texts[TextId::ProfileFileType]; },
     "Profile files (*.wlp)", kLineFeedDropped},
    {"PROFILE_INCLUDE_KEYS", [](const TMainForm& f) { return f.texts[TextId::ProfileIncludeKeys]; },
     "Include the WEP keys", kLineFeedDropped},
    {"PROFILE_KEYS_IN_CLEAR_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileKeysInTheClear]; },
     "The keys are written in the clear: keep the file safe.", kLineFeedDropped},
    {"PROFILE_NOT_WRITTEN_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileNotWritten]; },
     "The file could not be written.", kLineFeedDropped},
    {"FILE_KEPT_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::FileKeptAsItWas]; },
     "The file that was there is unchanged.", kLineFeedDropped},
    {"FILE_OLD_RENAMED_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::FileOldRenamedTo]; },
     "The file that was there was renamed to:", kLineFeedDropped},
    {"FILE_NEW_DATA_IN_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::FileNewDataIn]; },
     "The new data is in this file:", kLineFeedDropped},
    {"FILE_PART_LEFT_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::FilePartLeftIn]; },
     "Part of the new data is left in this file:", kLineFeedDropped},
    {"PROFILE_NOT_READ_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::ProfileNotRead]; },
     "The file could not be read.", kLineFeedDropped},
    {"PROFILE_NOT_IMPORTED_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileNotImported]; },
     "Nothing was imported.", kLineFeedDropped},
    {"PROFILE_FILE_LINE", [](const TMainForm& f) { return f.texts[TextId::ProfileFileLine]; },
     "Line", kLineFeedDropped},
    {"PROFILE_NOT_PROFILES_FILE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileNotProfilesFile]; },
     "This is not a wlanutil profiles file.", kLineFeedDropped},
    {"PROFILE_FILE_BAD_LINE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileFileBadLine]; },
     "A line must be [name] or Name=value.", kLineFeedDropped},
    {"PROFILE_FILE_UNKNOWN_VALUE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileFileUnknownValue]; },
     "There is no value of this name.", kLineFeedDropped},
    {"PROFILE_FILE_BAD_VALUE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileFileBadValue]; },
     "The value is not valid.", kLineFeedDropped},
    {"PROFILE_FILE_REPEATED_VALUE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileFileRepeatedValue]; },
     "This value is given twice.", kLineFeedDropped},
    {"PROFILE_FILE_MISSING_VALUE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileFileMissingValue]; },
     "A value is missing:", kLineFeedDropped},
    {"PROFILE_FILE_REPEATED_NAME",
     [](const TMainForm& f) { return f.texts[TextId::ProfileFileRepeatedName]; },
     "This profile name is given twice.", kLineFeedDropped},
    {"PROFILE_FILE_KEY_MISFIT",
     [](const TMainForm& f) { return f.texts[TextId::ProfileFileKeyMisfit]; },
     "The WEP key does not fit the encryption level.", kLineFeedDropped},
    {"PROFILE_FILE_NO_PROFILES",
     [](const TMainForm& f) { return f.texts[TextId::ProfileFileNoProfiles]; },
     "The file holds no profiles.", kLineFeedDropped},
    {"PROFILE_FILE_TOO_LARGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileFileTooLarge]; },
     "The file is too large.", kLineFeedDropped},
    {"PROFILE_DELETE_ONE_QUESTION",
     [](const TMainForm& f) { return f.texts[TextId::ProfileDeleteOne]; }, "Delete the profile",
     kLineFeedDropped},
    {"PROFILE_DELETE_MANY_QUESTION",
     [](const TMainForm& f) { return f.texts[TextId::ProfileDeleteMany]; }, "Delete the profiles",
     kLineFeedDropped},
    {"PROFILE_AND", [](const TMainForm& f) { return f.texts[TextId::ProfileAnd]; }, "and",
     kLineFeedDropped},
    {"PROFILE_CANNOT_HOLD_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileCannotHold]; },
     "Choose an item in every list of both pages, then save.", kLineFeedDropped},
    {"PROFILE_KEY_NOT_SEALED_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfileKeyNotSealed]; },
     "Windows could not protect the WEP key of the profile", kLineFeedDropped},
    // The survey tools of the Status page, the tray's balloons and the AP Browser's tone.
    {"TONE_CHECKBOX", [](const TMainForm& f) { return f.status.ToneCheckBox.caption(); }, "T&one"},
    {"RECORD_BUTTON", [](const TMainForm& f) { return f.status.RecordButton.caption(); },
     "&Record..."},
    {"TONE_TIP", [](const TMainForm& f) { return f.texts[TextId::ToneTip]; },
     "A short tone each second, higher as the signal grows", kLineFeedDropped},
    {"TONE_UNAVAILABLE_TIP", [](const TMainForm& f) { return f.texts[TextId::ToneUnavailableTip]; },
     "No sound device can play the tone", kLineFeedDropped},
    {"RECORD_STOP_BUTTON", [](const TMainForm& f) { return f.texts[TextId::RecordStop]; },
     "Stop &recording", kLineFeedDropped},
    {"RECORD_TITLE", [](const TMainForm& f) { return f.texts[TextId::RecordTitle]; },
     "Record to a file", kLineFeedDropped},
    {"CSV_FILE_TYPE", [](const TMainForm& f) { return f.texts[TextId::CsvFileType]; },
     "CSV files (*.csv)", kLineFeedDropped},
    {"RECORD_NOT_STARTED_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::RecordNotStarted]; },
     "The file could not be written. Nothing is recorded.", kLineFeedDropped},
    {"RECORD_FAILED_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::RecordFailed]; },
     "The file could not be written. The recording has stopped.", kLineFeedDropped},
    {"NOTIFICATIONS_MENU", [](const TMainForm& f) { return f.texts[TextId::NotificationsMenu]; },
     "Notifications", kLineFeedDropped},
    {"NOTIFY_CONNECTED_ITEM", [](const TMainForm& f) { return f.texts[TextId::NotifyConnected]; },
     "Connected", kLineFeedDropped},
    {"NOTIFY_DISCONNECTED_ITEM",
     [](const TMainForm& f) { return f.texts[TextId::NotifyDisconnected]; }, "Disconnected",
     kLineFeedDropped},
    {"NOTIFY_ROAMED_ITEM", [](const TMainForm& f) { return f.texts[TextId::NotifyRoamed]; },
     "Another access point", kLineFeedDropped},
    {"NOTIFY_WEAK_ITEM", [](const TMainForm& f) { return f.texts[TextId::NotifyWeak]; },
     "Weak signal", kLineFeedDropped},
    {"NOTIFY_NOT_SAVED_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::NotifyNotSaved]; },
     "The choice could not be stored. Nothing was changed.", kLineFeedDropped},
    {"CONNECTED_TO", [](const TMainForm& f) { return f.texts[TextId::ConnectedTo]; },
     "Connected to", kLineFeedDropped},
    {"BALLOON_DISCONNECTED",
     [](const TMainForm& f) { return f.texts[TextId::BalloonDisconnected]; }, "Disconnected from",
     kLineFeedDropped},
    {"BALLOON_ROAMED", [](const TMainForm& f) { return f.texts[TextId::BalloonRoamed]; },
     "Moved to another access point of", kLineFeedDropped},
    {"BALLOON_WEAK", [](const TMainForm& f) { return f.texts[TextId::BalloonWeak]; },
     "Weak signal:", kLineFeedDropped},
    {"TRACK_WITH_TONE_ITEM", [](const TMainForm& f) { return f.texts[TextId::TrackWithTone]; },
     "Track with tone", kLineFeedDropped},
    {"HISTORY_SPAN_MINUTES", [](const TMainForm& f) { return f.texts[TextId::HistoryMinutes]; },
     "min", kLineFeedDropped},
    {"HISTORY_SPAN_HOURS", [](const TMainForm& f) { return f.texts[TextId::HistoryHours]; }, "h",
     kLineFeedDropped},
    {"HISTORY_SPAN_LABEL", [](const TMainForm& f) { return f.status.HistorySpanLabel.caption(); },
     "Plot s&pan"},
    {"HISTORY_SPAN_SECONDS", [](const TMainForm& f) { return f.texts[TextId::HistorySeconds]; },
     "s", kLineFeedDropped},
    // Automatic connection and the command line.
    {"PROFILESGRID_AUTO",
     [](const TMainForm& f) { return f.profiles.ProfilesStringGrid.cell(4, 0); }, "Auto"},
    {"AUTO_CONNECT_TICKBOX",
     [](const TMainForm& f) { return f.profiles.AutoConnectTickBox.caption(); },
     "Connect a&utomatically when its network is heard"},
    {"MOVE_UP_PROFILE_BUTTON",
     [](const TMainForm& f) { return f.profiles.MoveUpProfileButton.caption(); }, "&Move up"},
    {"MOVE_DOWN_PROFILE_BUTTON",
     [](const TMainForm& f) { return f.profiles.MoveDownProfileButton.caption(); }, "Move do&wn"},
    {"PROFILE_AUTO_MARK", [](const TMainForm& f) { return f.texts[TextId::ProfileAutoMark]; },
     "Yes", kLineFeedDropped},
    {"AUTO_CONNECTED_BY_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::AutoConnectedBy]; }, "by its profile",
     kLineFeedDropped},
    {"COMMAND_LINE_WRONG_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::CommandLineWrong]; },
     "The command line is not valid:", kLineFeedDropped},
    {"COMMAND_RUN_HERE_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::CommandRunHere]; },
     "The command runs here: no copy of the program took it.", kLineFeedDropped},
    // Profiles pinned to their access points, and the question before a new one is joined.
    {"PIN_TICKBOX", [](const TMainForm& f) { return f.profiles.PinTickBox.caption(); },
     "Pi&n to its access points"},
    {"CONNECT_QUESTION_BUTTON",
     [](const TMainForm& f) { return f.profiles.ConnectQuestionButton.caption(); }, "&Connect"},
    {"IGNORE_QUESTION_BUTTON",
     [](const TMainForm& f) { return f.profiles.IgnoreQuestionButton.caption(); }, "I&gnore"},
    {"PROFILE_PINNED_ELSEWHERE_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfilePinnedElsewhere]; },
     "Not applied: the profile is pinned to its access points.", kLineFeedDropped},
    {"PROFILE_PINNED_OTHERS_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfilePinnedOthers]; },
     "Its network is heard only on others: impostors, perhaps.", kLineFeedDropped},
    {"PROFILE_PINNED_UNTICK_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::ProfilePinnedUntick]; },
     "To join them, untick its pin on the Profiles page.", kLineFeedDropped},
    {"KNOWN_ACCESS_POINTS", [](const TMainForm& f) { return f.texts[TextId::KnownAccessPoints]; },
     "Known access points:", kLineFeedDropped},
    {"JOIN_ASK_NEW", [](const TMainForm& f) { return f.texts[TextId::JoinAskNew]; },
     "New access point", kLineFeedDropped},
    {"JOIN_ASK_FOR", [](const TMainForm& f) { return f.texts[TextId::JoinAskFor]; },
     "for the profile", kLineFeedDropped},
    {"JOIN_ASK_CLICK", [](const TMainForm& f) { return f.texts[TextId::JoinAskClick]; },
     "Click to connect to it or ignore it.", kLineFeedDropped},
    // The alignment view.
    {"ALIGN_TABSHEET", [](const TMainForm& f) { return f.AlignTabSheet.caption(); }, "Align"},
    {"ALIGN_HISTORY_SIGNAL", [](const TMainForm& f) { return f.align.AlignHistoryPlot.legend(0); },
     "Signal"},
    {"ALIGN_HISTORY_AVERAGE", [](const TMainForm& f) { return f.align.AlignHistoryPlot.legend(1); },
     "Average"},
    {"ALIGN_THRESHOLD_LABEL",
     [](const TMainForm& f) { return f.align.AlignThresholdLabel.caption(); }, "Silent &below"},
    {"ALIGN_TONE_CHECKBOX", [](const TMainForm& f) { return f.align.AlignToneCheckBox.caption(); },
     "T&one"},
    {"ALIGN_RESET_PEAK_BUTTON",
     [](const TMainForm& f) { return f.align.AlignResetPeakButton.caption(); }, "Reset &peak"},
    {"ALIGN_REFERENCE_BUTTON",
     [](const TMainForm& f) { return f.align.AlignReferenceButton.caption(); },
     "Set &reference (R)"},
    {"ALIGN_HISTORY_ACCESSIBLE_NAME",
     [](const TMainForm& f) { return f.align.AlignHistoryPlot.accessibleName(); },
     "Access point history", kLineFeedDropped},
    {"ALIGN_ITEM", [](const TMainForm& f) { return f.texts[TextId::AlignItem]; },
     "Align on this access point", kLineFeedDropped},
    {"ALIGN_AP_LABEL", [](const TMainForm& f) { return f.align.AlignApLabel.caption(); },
     "Right-click an access point on the AP Browser to align."},
    {"ALIGN_CHANNEL", [](const TMainForm& f) { return f.texts[TextId::AlignChannel]; }, "channel",
     kLineFeedDropped},
    {"ALIGN_PEAK", [](const TMainForm& f) { return f.texts[TextId::AlignPeak]; }, "Peak",
     kLineFeedDropped},
    {"ALIGN_REFERENCE", [](const TMainForm& f) { return f.texts[TextId::AlignReference]; },
     "Reference", kLineFeedDropped},
    {"ALIGN_DIFFERENCE", [](const TMainForm& f) { return f.texts[TextId::AlignDifference]; },
     "difference", kLineFeedDropped},
    {"CHANNELS_AP_LABEL", [](const TMainForm& f) { return f.channels.ChannelsApLabel.caption(); },
     "Access &point"},
    {"CHANNELS_ALIGN_BUTTON",
     [](const TMainForm& f) { return f.channels.ChannelsAlignButton.caption(); }, "Ali&gn"},
    {"ALIGN_TONE_TIP", [](const TMainForm& f) { return f.texts[TextId::AlignToneTip]; },
     "Higher and faster above the recent average", kLineFeedDropped},
    {"SESSION_START_ITEM", [](const TMainForm& f) { return f.texts[TextId::SessionStartItem]; },
     "&Start session...", kLineFeedDropped},
    {"SESSION_OPEN_ITEM", [](const TMainForm& f) { return f.texts[TextId::SessionOpenItem]; },
     "&Open session...", kLineFeedDropped},
    {"SESSION_MERGE_ITEM", [](const TMainForm& f) { return f.texts[TextId::SessionMergeItem]; },
     "&Merge sessions...", kLineFeedDropped},
    {"SESSION_EXPORT_ITEM", [](const TMainForm& f) { return f.texts[TextId::SessionExportItem]; },
     "E&xport session...", kLineFeedDropped},
    {"SESSION_LIVE_ITEM", [](const TMainForm& f) { return f.texts[TextId::SessionLiveItem]; },
     "Back to the &live list", kLineFeedDropped},
    {"SESSION_OPEN_TITLE", [](const TMainForm& f) { return f.texts[TextId::SessionOpenTitle]; },
     "Open a survey session", kLineFeedDropped},
    {"SESSION_MERGE_FIRST_TITLE",
     [](const TMainForm& f) { return f.texts[TextId::SessionMergeFirstTitle]; },
     "First session to merge", kLineFeedDropped},
    {"SESSION_MERGE_SECOND_TITLE",
     [](const TMainForm& f) { return f.texts[TextId::SessionMergeSecondTitle]; },
     "Second session to merge", kLineFeedDropped},
    {"SESSION_MERGE_TITLE", [](const TMainForm& f) { return f.texts[TextId::SessionMergeTitle]; },
     "Merged session to a file", kLineFeedDropped},
    {"SESSION_EXPORT_TITLE", [](const TMainForm& f) { return f.texts[TextId::SessionExportTitle]; },
     "Export the session's access points", kLineFeedDropped},
    {"KML_FILE_TYPE", [](const TMainForm& f) { return f.texts[TextId::KmlFileType]; },
     "KML files (*.kml)", kLineFeedDropped},
    {"SESSION_NOT_READ_MESSAGE", [](const TMainForm& f) { return f.texts[TextId::SessionNotRead]; },
     "The file could not be read. Nothing was changed.", kLineFeedDropped},
    {"SESSION_NOT_SESSION_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::SessionNotSession]; },
     "Not a survey session this program reads. Nothing changed.", kLineFeedDropped},
    {"SESSION_LINE", [](const TMainForm& f) { return f.texts[TextId::SessionLine]; }, "Line",
     kLineFeedDropped},
    {"SESSION_NOT_WRITTEN_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::SessionNotWritten]; },
     "The file could not be written.", kLineFeedDropped},
    {"SESSION_SPAN_FROM", [](const TMainForm& f) { return f.texts[TextId::SessionSpanFrom]; },
     "from", kLineFeedDropped},
    {"SESSION_PLOT_ITEM", [](const TMainForm& f) { return f.texts[TextId::SessionPlotItem]; },
     "Plot its signal", kLineFeedDropped},
    {"SESSION_PLOT_BUTTON", [](const TMainForm& f) { return f.texts[TextId::SessionPlotButton]; },
     "&Plot", kLineFeedDropped},
    {"SESSION_LIST_BUTTON", [](const TMainForm& f) { return f.texts[TextId::SessionListButton]; },
     "&List", kLineFeedDropped},
    {"SESSION_BEST_SIGNAL", [](const TMainForm& f) { return f.texts[TextId::SessionBestSignal]; },
     "best", kLineFeedDropped},
    {"SESSION_FILTER_SSID", [](const TMainForm& f) { return f.texts[TextId::SessionFilterSsid]; },
     "Only access points whose SSID contains (empty: every one):", kLineFeedDropped},
    {"SESSION_FILTER_SIGNAL",
     [](const TMainForm& f) { return f.texts[TextId::SessionFilterSignal]; },
     "Only access points heard at least this strong (0 to 100 %):", kLineFeedDropped},
    {"SESSION_FILTER_WRONG_MESSAGE",
     [](const TMainForm& f) { return f.texts[TextId::SessionFilterWrong]; },
     "The signal is a number from 0 to 100. Nothing was exported.", kLineFeedDropped},
    {"SESSION_PLOT_SIGNAL", [](const TMainForm& f) { return f.apBrowser.SessionPlot.legend(0); },
     "Best signal"},
}};

// A value no built-in text has and no other key gets, with the line feed the catalogue keeps.
std::string distinctValue(const char* key) {
    // Putting the key into the text makes the value as unique as the key, and a failure then shows
    // whose text turned up in the wrong place. For KEY1_LABEL it gives "text of KEY1_LABEL" and a
    // line feed. That line feed does two jobs: it ends the line in the catalogue file, and it is
    // the character that some targets keep and others drop. No value holds a second one, so each
    // key takes exactly one line.
    return std::string("text of ") + key + "\n";
}
// The same as its target holds it.
std::string distinctText(const CatalogueTarget& target) {
    // Starts from the same function that fills the catalogue file, so what is written and what is
    // expected cannot drift apart when the wording of the value changes.
    std::string text = distinctValue(target.key);
    // The case is chosen by the row, not by the kind of control. AP_COUNT_ONE is expected as "text
    // of AP_COUNT_ONE", while CLEAR_BUTTON is expected with the line feed still at its end.
    if (target.lineFeed == kLineFeedDropped) {
        // Takes off exactly the line feed that distinctValue() put last. The text is never empty
        // here, which pop_back() requires. If distinctValue() ever ended in something else, this
        // would cut a character of the key instead.
        text.pop_back();
    }
    // The result serves twice in the catalogue test: as the text the target must hold, and as the
    // entry looked up in the count of all texts.
    return text;
}

// Every text the window holds: captions, edit texts, list items, grid cells, the tray menu and
// the texts kept outside the controls.
std::vector<std::string> everyText(const TMainForm& form) {
    // A vector and not a set, because a text that occurs twice has to be in the result twice: the
    // caller counts occurrences to find a value that reached a second place. The order of the
    // texts does not matter to it.
    std::vector<std::string> texts;
    // Walks the texts kept outside the controls by number, which relies on the values of TextId
    // running from 0 to kTextCount - 1 without a gap. A new TextId below kTextCount is then
    // covered with no change here.
    for (std::size_t id = 0; id < kTextCount; ++id) {
        // The title is the window's caption, counted with the components.
        if (static_cast<TextId>(id) != TextId::ProgramTitle) {
            // Many keys have their only readable place here, such as the messages and dialog
            // titles that no control shows while the form stands idle. If the program title were
            // not skipped, the value of UTILITY_NAME would be counted here and again as the
            // caption of the window, and its count would be 2 instead of 1.
            texts.push_back(form.texts[static_cast<TextId>(id)]);
        }
    }
    // Goes through whatever the form lists as its components and not through named members, so a
    // value that went to a control no row of the table mentions is found as well. The kind of each
    // component is asked at run time, and the first branch that fits takes it, so one component is
    // never collected through two branches. A kind without a branch adds nothing: a new control
    // with a text of its own needs a branch here, or a value that strays into it goes unnoticed.
    for (const ui::Component* component : form.components()) {
        // Asked first, so a class derived from CaptionControl gives its caption and nothing else,
        // even if a later branch would fit it too. If such a class gains more texts, its branch
        // has to stand before this one.
        if (const auto* captioned = dynamic_cast<const ui::CaptionControl*>(component)) {
            // The caption is taken as it is stored, with its ampersand and any line feed, because
            // the count in the catalogue test compares whole texts.
            texts.push_back(captioned->caption());
        } else if (const auto* window = dynamic_cast<const ui::Form*>(component)) {
            // The caption of the window is where the value of UTILITY_NAME is counted. Without
            // this branch that key would have a count of 0, as its entry in form.texts is left out
            // above.
            texts.push_back(window->caption());
        } else if (const auto* edit = dynamic_cast<const ui::Edit*>(component)) {
            // No row of the table reads an edit. Its text is collected all the same, so that a
            // catalogue value put into an entry field by mistake raises the count of its key to 2.
            texts.push_back(edit->text());
        } else if (const auto* combo = dynamic_cast<const ui::ComboBox*>(component)) {
            // Takes the whole list and not only the items the table names, so an item added twice
            // or put into the wrong list is counted. items() is called once for each end of the
            // range, and both iterators must belong to the same container, so it has to keep
            // giving access to one list and not return a fresh copy.
            texts.insert(texts.end(), combo->items().begin(), combo->items().end());
        } else if (const auto* grid = dynamic_cast<const ui::Grid*>(component)) {
            // Starts at row 0, the row of headings, which the table reads with calls such as
            // cell(1, 0) for APSSTRINGGRID_SSID. The rows below it are read too, so a heading that
            // slipped into the data would be counted. The bounds are asked of the grid each time
            // round, and a grid without rows adds nothing.
            for (int row = 0; row < grid->rowCount(); ++row) {
                // All columns are visited, including those without a row in the table. For the
                // grid of access points the table names columns 0 to 8, for the grid of profiles 0
                // to 4.
                for (int column = 0; column < grid->columnCount(); ++column) {
                    // The column comes first and the row second, the other way round from the
                    // nesting of the loops. Cells that are empty add empty strings; these do no
                    // harm, since the distinct values looked up later are never empty.
                    texts.push_back(grid->cell(column, row));
                }
            }
        } else if (const auto* item = dynamic_cast<const ui::MenuItem*>(component)) {
            // Needed for the entries of the tray menu, such as those behind MENU_RESTORE_LABEL and
            // MENU_EXIT_LABEL, which the table reads by the caption of the menu item.
            texts.push_back(item->caption());
        } else if (const auto* plot = dynamic_cast<const ui::HistoryPlot*>(component)) {
            // Both legends and the note are taken from every plot, though the table reads only
            // legends, and only the first one for SESSION_PLOT_SIGNAL. A value that landed in the
            // other legend, or was already shown as a note, is thus counted as well. The
            // accessible name and the text for a missing reading are left out; they are checked by
            // their rows alone.
            texts.insert(texts.end(), {plot->legend(0), plot->legend(1), plot->note()});
        }
    }
    // The texts are copies, so the caller may go on using the form, or change it, without
    // affecting what was collected.
    return texts;
}

// Guards the table itself, and needs no form for it. The two tests below walk only the rows of
// kTargets, so a key of the program without a row would go unchecked there and nothing would fail.
// This test turns such a gap into a failure, and does the same for a row whose key the program
// does not know.
TEST(CatalogueTargets, TheListNamesEveryKeyOfTheProgramOnce) {
    // Sets make the comparison at the end independent of the order of both lists, so the table may
    // group its rows by page while the program keeps its own order.
    std::set<std::string> listed;
    for (const CatalogueTarget& target : kTargets) {
        // insert() reports false in its second member when the key is already there. The check has
        // to be made at this point, because the set swallows the repeat and the comparison at the
        // end would no longer see it. As an EXPECT it lets the loop go on, so one run names every
        // repeated key.
        EXPECT_TRUE(listed.insert(target.key).second) << target.key << " is listed twice";
    }
    // Built separately from the program's list, so that neither list can hide a mistake in the
    // other.
    std::set<std::string> known;
    // The keys come as string_view and are turned into std::string explicitly below, since there
    // is no implicit conversion and both sets must have the same type to be compared.
    for (std::string_view key : kCatalogueKeys) {
        // The same check on the program's side: a key that stands twice in its list would make one
        // catalogue line answer for two texts, and this set would silently hold it once.
        EXPECT_TRUE(known.insert(std::string(key)).second) << key << " names two texts";
    }
    // Equality works in both directions: a key added to the program without a row here fails, and
    // so does a row left behind after its key was removed or renamed.
    EXPECT_EQ(listed, known);
}

// Gives every key a value of its own in one catalogue, creates the form once, and then asks two
// things of each row: does the target hold the value of its key, and does that value occur exactly
// once among the texts of the window. The first finds keys that are crossed or not connected, the
// second finds a key that also fills another place.
TEST_F(MainFormTest, EachCatalogueKeyReachesItsOwnTargetAndNoOther) {
    std::string catalogue;
    for (const CatalogueTarget& target : kTargets) {
        // Each key becomes one line: the key, a space, and the value with its line feed.
        // KEY1_LABEL gives the line "KEY1_LABEL text of KEY1_LABEL". The value has spaces of its
        // own, so the test also relies on the catalogue taking everything after the first space as
        // the value.
        catalogue += std::string(target.key) + " " + distinctValue(target.key);
    }
    // The file is written before form() and FormCreate() are called. Nothing later in the test
    // asks for the catalogue to be read again, so a file written after them would leave the
    // built-in texts in place and fail the rows.
    writeFile("messages.txt", catalogue);
    // Held by reference: the form belongs to the fixture, and the rows have to read the very
    // object on which FormCreate() is called, not a copy.
    TMainForm& f = form();
    // Called by hand, as the test stands in for the event that would call it. The texts are
    // collected only afterwards, in the state the form has right after its creation, with no page
    // used and no message shown.
    f.FormCreate();

    // Counts how often each text occurs. The keys are the whole texts, so a name that begins
    // another one causes no mix-up: ALIGN_REFERENCE and ALIGN_REFERENCE_BUTTON have separate
    // entries.
    std::map<std::string, int> shown;
    for (const std::string& text : everyText(f)) {
        // A text seen for the first time gets an entry of 0 before it is raised to 1. Built-in
        // texts, empty cells and other texts without a key are counted too, but no row looks them
        // up.
        ++shown[text];
    }
    for (const CatalogueTarget& target : kTargets) {
        // The checks below are the same lines for every row, so without the key in the trace a
        // failure would not tell which row it belongs to.
        SCOPED_TRACE(target.key);
        // Finds a wrong connection. If the labels for keys 1 and 2 were exchanged, Key1Label would
        // hold the text of KEY2_LABEL and both rows would fail here, although each value would
        // still occur once in the window and pass the count.
        EXPECT_EQ(target.read(f), distinctText(target));
        // Finds a second place that took the same value, which the row's own read cannot see: a
        // value copied to another caption gives 2. A count of 0 fails as well; operator[] then
        // adds an entry of 0, and the text has reached no place that everyText() looks at. In that
        // case the target is of a kind that needs a branch there, or its text has to be kept in
        // form.texts.
        EXPECT_EQ(shown[distinctText(target)], 1) << "the value shows up elsewhere too";
    }
}

// The counterpart of the test above: it fixes the wording of the built-in texts, so a changed
// default has to be changed in the table too. It makes no count, because built-in texts may
// repeat: DATA_SUCCESSFUL_LABEL and MGMT_SUCCESSFUL_LABEL both read "Successful". Two such targets
// exchanged would pass here, and only the distinct values of the test above tell them apart.
TEST_F(MainFormTest, WithoutTheirKeysTheTargetsKeepTheirBuiltInTexts) {
    // Only an unrelated key: the catalogue is read, and no target changes.
    writeFile("messages.txt", "NOT_A_WINDOW_KEY some text\n");
    TMainForm& f = form();
    // Runs the same start as in the test above, with the file already in place, so the two tests
    // differ only in what the catalogue holds.
    f.FormCreate();
    for (const CatalogueTarget& target : kTargets) {
        SCOPED_TRACE(target.key);
        // Compares the characters and not the pointers, because the left side is a std::string.
        // The match is exact, ampersands and full stops included, and a line feed at the end would
        // fail it for every row, whatever its lineFeed says.
        EXPECT_EQ(target.read(f), target.builtIn);
    }
}

}  // namespace
}  // namespace wlan::test
