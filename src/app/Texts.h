#pragma once
// The program's replaceable texts that are no control's: each one row of one table, its id, its
// catalogue key and its built-in wording; and the one object the shell fills from the catalogue
// when it loads, which the pages read by id. (A control's texts are its row's in the control
// table, ids::kControlTexts: keys and built-in wording together.)
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ControlIds.h"
#include "app/MessageCatalog.h"
#include "app/MessageRoute.h"

namespace wlan {

enum class TextId : std::uint8_t {
    // The window's title.
    ProgramTitle,
    // The Status page's connection, before the BSSID, and without one.
    ConnectWith,
    DisconnectWith,
    // The box for a key Modify refuses.
    ErrorKey,
    // The tray tip while no usable adapter is there.
    NoAdapter,
    // What the signal history says in ad hoc mode, where it has nothing to show.
    AdHocHistory,
    // The report of settings that did not all go through; a refused request's box is its first
    // line, then the line saying the settings are stored for the next start.
    SettingsRefused,
    JoinRefused,
    SavedForNextStart,
    NotSaved,
    // A join refused before anything was written or sent: the access point is gone.
    JoinGone,
    // The Profiles page.
    ProfileNamePrompt,
    ProfileBadName,
    ProfileNameTaken,
    ProfileNotSaved,
    ProfileIncomplete,
    ProfileKeyUnusable,
    ProfileIncompleteMark,
    ProfileKeyUnreadableMark,
    ProfileListCut,
    ProfileNoneSelected,
    ProfileNoKeyMark,
    ProfileNoKey,
    // Saved where no Data Protection API seals the key: without it.
    ProfileSavedWithoutKey,
    ProfilePromptOk,
    ProfilePromptCancel,
    ProfileExportTitle,
    ProfileImportTitle,
    ProfileFileType,
    ProfileIncludeKeys,
    ProfileKeysInTheClear,
    ProfileNotWritten,
    // After a write that failed: what is left where (FileReport.h), for every file written.
    FileKeptAsItWas,
    FileOldRenamedTo,
    FileNewDataIn,
    FilePartLeftIn,
    ProfileNotRead,
    ProfileNotImported,
    ProfileFileLine,
    ProfileNotProfilesFile,
    ProfileFileBadLine,
    ProfileFileUnknownValue,
    ProfileFileBadValue,
    ProfileFileRepeatedValue,
    ProfileFileMissingValue,
    ProfileFileRepeatedName,
    ProfileFileKeyMisfit,
    ProfileFileNoProfiles,
    ProfileFileTooLarge,
    ProfileDeleteOne,
    ProfileDeleteMany,
    ProfileAnd,
    ProfileCannotHold,
    // Before the profile's name: its key could not be sealed, so nothing was saved or imported.
    ProfileKeyNotSealed,
    // The Status page's tone and recording, the tray's balloons and their switches, the AP
    // Browser's tone, the signal history's time span.
    ToneTip,
    ToneUnavailableTip,
    RecordStop,
    RecordTitle,
    CsvFileType,
    RecordNotStarted,
    RecordFailed,
    NotificationsMenu,
    NotifyConnected,
    NotifyDisconnected,
    NotifyRoamed,
    NotifyWeak,
    NotifyNotSaved,
    ConnectedTo,
    BalloonDisconnected,
    BalloonRoamed,
    BalloonWeak,
    TrackWithTone,
    HistoryMinutes,
    HistorySeconds,
    HistoryHours,
    // Automatic connection and the command line.
    ProfileAutoMark,
    AutoConnectedBy,
    CommandLineWrong,
    // The AP Browser's summary line, its copy and its export; the Channels page's suggestion.
    ApCountOne,
    ApCountMany,
    ApNotHeardNow,
    ApFilteredOut,
    ApNotCopied,
    ApExportTitle,
    SessionStop,
    SessionTitle,
    SessionNotStarted,
    SessionFailed,
    ChannelSuggested,
    ChannelNoneAllowed,
    // What a screen reader names the controls that no label names, and the words it reads the
    // signal history's and the channel chart's values in.
    AccessiblePages,
    AccessibleApList,
    AccessibleProfileList,
    AccessibleHistory,
    HistoryNoReading,
    AccessibleChart,
    ChartChannel,
    ChartLoad,
    ChartSuggested,
    ChartNotAllowed,
    ChartOwnNetwork,
    // A start whose command no other copy of the program could take, on standard error.
    CommandRunHere,
    // Profiles pinned to their access points, and the question before a new one is joined.
    ProfilePinnedElsewhere,
    ProfilePinnedOthers,
    ProfilePinnedUntick,
    KnownAccessPoints,
    JoinAskNew,
    JoinAskFor,
    JoinAskClick,
    // The alignment view, and the AP Browser's item that opens it.
    AlignItem,
    AlignChannel,
    AlignPeak,
    AlignReference,
    AlignDifference,
    AlignToneTip,
    AccessibleAlignHistory,
    // The AP Browser's session files: the Session... menu, a file shown, its plot, the merge and
    // the export.
    SessionStartItem,
    SessionOpenItem,
    SessionMergeItem,
    SessionExportItem,
    SessionLiveItem,
    SessionOpenTitle,
    SessionMergeFirstTitle,
    SessionMergeSecondTitle,
    SessionMergeTitle,
    SessionExportTitle,
    KmlFileType,
    SessionNotRead,
    SessionNotSession,
    SessionLine,
    SessionNotWritten,
    SessionSpanFrom,
    SessionPlotItem,
    SessionPlotButton,
    SessionListButton,
    SessionBestSignal,
    SessionFilterSsid,
    SessionFilterSignal,
    SessionFilterWrong,
    // The GPS receiver's item in the Session... menu, its dialog and the line that says what it
    // gives.
    GpsItem,
    GpsTitle,
    GpsPortLabel,
    GpsSpeedLabel,
    GpsOff,
    GpsNotKept,
    GpsPosition,
    GpsNoFix,
    GpsNoData,
    GpsUnreadable,
    GpsPortFailed,
    Count
};
inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);

// A catalogue value keeps the line feed that ended its line. A text that is part of a sentence,
// a cell or a dialog's caption drops it.
enum class LineFeed : std::uint8_t { Kept, Dropped };

struct TextRow {
    TextId id;
    std::string_view key;
    std::string_view builtIn;
    LineFeed lineFeed;
};

// In id order.
inline constexpr std::array<TextRow, kTextCount> kTexts = {{
    {TextId::ProgramTitle, "UTILITY_NAME", kProgramTitle, LineFeed::Kept},
    {TextId::ConnectWith, "CONNECT_WITH_MESSAGE", "Connected with", LineFeed::Kept},
    {TextId::DisconnectWith, "DISCONNECT_WITH_MESSAGE", "No connection", LineFeed::Kept},
    {TextId::ErrorKey, "ERROR_KEY_MESSAGE",
     "The WEP key is not valid. Enter 5 letters or digits, or 0x and 10 hex digits, for 64-bit "
     "encryption; 13 letters or digits, or 0x and 26 hex digits, for 128-bit encryption.",
     LineFeed::Kept},
    {TextId::NoAdapter, "NO_ADAPTER_MESSAGE", "No adapter", LineFeed::Kept},
    {TextId::AdHocHistory, "SIGNAL_HISTORY_AD_HOC_MESSAGE",
     "Ad hoc mode: signal is not measured, no history to show.", LineFeed::Kept},
    {TextId::SettingsRefused, "SETTINGS_REFUSED_MESSAGE",
     "The adapter did not accept the new settings.", LineFeed::Dropped},
    {TextId::JoinRefused, "JOIN_REFUSED_MESSAGE", "The adapter did not join the network.",
     LineFeed::Dropped},
    {TextId::SavedForNextStart, "SAVED_FOR_NEXT_START_MESSAGE",
     "They are saved and take effect when it next starts.", LineFeed::Dropped},
    {TextId::NotSaved, "NOT_SAVED_MESSAGE", "The settings could not be saved. Nothing was changed.",
     LineFeed::Dropped},
    {TextId::JoinGone, "JOIN_GONE_MESSAGE", "The access point is no longer in the adapter's list.",
     LineFeed::Dropped},
    {TextId::ProfileNamePrompt, "PROFILE_NAME_PROMPT",
     "Name of the profile (1 to 32 characters):", LineFeed::Dropped},
    {TextId::ProfileBadName, "PROFILE_BAD_NAME_MESSAGE",
     "A profile name has 1 to 32 characters and no backslash.", LineFeed::Dropped},
    {TextId::ProfileNameTaken, "PROFILE_NAME_TAKEN_MESSAGE",
     "A profile of that name exists already.", LineFeed::Dropped},
    {TextId::ProfileNotSaved, "PROFILE_NOT_SAVED_MESSAGE", "The profile could not be saved.",
     LineFeed::Dropped},
    {TextId::ProfileIncomplete, "PROFILE_INCOMPLETE_MESSAGE",
     "This profile is incomplete. Save it again.", LineFeed::Dropped},
    {TextId::ProfileKeyUnusable, "PROFILE_KEY_UNUSABLE_MESSAGE",
     "This profile's WEP key cannot be read. Save it again.", LineFeed::Dropped},
    {TextId::ProfileIncompleteMark, "PROFILE_INCOMPLETE_MARK", "(incomplete)", LineFeed::Dropped},
    {TextId::ProfileKeyUnreadableMark, "PROFILE_KEY_UNREADABLE_MARK", "(key unreadable)",
     LineFeed::Dropped},
    {TextId::ProfileListCut, "PROFILE_LIST_CUT_MESSAGE",
     "Only the first 64 profiles in order are listed.", LineFeed::Dropped},
    {TextId::ProfileNoneSelected, "PROFILE_NONE_SELECTED_MESSAGE",
     "Choose a profile in the list first.", LineFeed::Dropped},
    {TextId::ProfileNoKeyMark, "PROFILE_NO_KEY_MARK", "(no key)", LineFeed::Dropped},
    {TextId::ProfileNoKey, "PROFILE_NO_KEY_MESSAGE",
     "This profile holds no WEP key. Save it again.", LineFeed::Dropped},
    {TextId::ProfileSavedWithoutKey, "PROFILE_SAVED_WITHOUT_KEY_MESSAGE",
     "Saved without its WEP key: sealing keys needs Windows 2000.", LineFeed::Dropped},
    {TextId::ProfilePromptOk, "PROFILE_PROMPT_OK", "OK", LineFeed::Dropped},
    {TextId::ProfilePromptCancel, "PROFILE_PROMPT_CANCEL", "Cancel", LineFeed::Dropped},
    {TextId::ProfileExportTitle, "PROFILE_EXPORT_TITLE", "Export profiles", LineFeed::Dropped},
    {TextId::ProfileImportTitle, "PROFILE_IMPORT_TITLE", "Import profiles", LineFeed::Dropped},
    {TextId::ProfileFileType, "PROFILE_FILE_TYPE", "Profile files (*.wlp)", LineFeed::Dropped},
    {TextId::ProfileIncludeKeys, "PROFILE_INCLUDE_KEYS", "Include the WEP keys", LineFeed::Dropped},
    {TextId::ProfileKeysInTheClear, "PROFILE_KEYS_IN_CLEAR_MESSAGE",
     "The keys are written in the clear: keep the file safe.", LineFeed::Dropped},
    {TextId::ProfileNotWritten, "PROFILE_NOT_WRITTEN_MESSAGE", "The file could not be written.",
     LineFeed::Dropped},
    {TextId::FileKeptAsItWas, "FILE_KEPT_MESSAGE", "The file that was there is unchanged.",
     LineFeed::Dropped},
    {TextId::FileOldRenamedTo, "FILE_OLD_RENAMED_MESSAGE",
     "The file that was there was renamed to:", LineFeed::Dropped},
    {TextId::FileNewDataIn, "FILE_NEW_DATA_IN_MESSAGE",
     "The new data is in this file:", LineFeed::Dropped},
    {TextId::FilePartLeftIn, "FILE_PART_LEFT_MESSAGE",
     "Part of the new data is left in this file:", LineFeed::Dropped},
    {TextId::ProfileNotRead, "PROFILE_NOT_READ_MESSAGE", "The file could not be read.",
     LineFeed::Dropped},
    {TextId::ProfileNotImported, "PROFILE_NOT_IMPORTED_MESSAGE", "Nothing was imported.",
     LineFeed::Dropped},
    {TextId::ProfileFileLine, "PROFILE_FILE_LINE", "Line", LineFeed::Dropped},
    {TextId::ProfileNotProfilesFile, "PROFILE_NOT_PROFILES_FILE",
     "This is not a wlanutil profiles file.", LineFeed::Dropped},
    {TextId::ProfileFileBadLine, "PROFILE_FILE_BAD_LINE", "A line must be [name] or Name=value.",
     LineFeed::Dropped},
    {TextId::ProfileFileUnknownValue, "PROFILE_FILE_UNKNOWN_VALUE",
     "There is no value of this name.", LineFeed::Dropped},
    {TextId::ProfileFileBadValue, "PROFILE_FILE_BAD_VALUE", "The value is not valid.",
     LineFeed::Dropped},
    {TextId::ProfileFileRepeatedValue, "PROFILE_FILE_REPEATED_VALUE", "This value is given twice.",
     LineFeed::Dropped},
    {TextId::ProfileFileMissingValue, "PROFILE_FILE_MISSING_VALUE",
     "A value is missing:", LineFeed::Dropped},
    {TextId::ProfileFileRepeatedName, "PROFILE_FILE_REPEATED_NAME",
     "This profile name is given twice.", LineFeed::Dropped},
    {TextId::ProfileFileKeyMisfit, "PROFILE_FILE_KEY_MISFIT",
     "The WEP key does not fit the encryption level.", LineFeed::Dropped},
    {TextId::ProfileFileNoProfiles, "PROFILE_FILE_NO_PROFILES", "The file holds no profiles.",
     LineFeed::Dropped},
    {TextId::ProfileFileTooLarge, "PROFILE_FILE_TOO_LARGE", "The file is too large.",
     LineFeed::Dropped},
    {TextId::ProfileDeleteOne, "PROFILE_DELETE_ONE_QUESTION", "Delete the profile",
     LineFeed::Dropped},
    {TextId::ProfileDeleteMany, "PROFILE_DELETE_MANY_QUESTION", "Delete the profiles",
     LineFeed::Dropped},
    {TextId::ProfileAnd, "PROFILE_AND", "and", LineFeed::Dropped},
    {TextId::ProfileCannotHold, "PROFILE_CANNOT_HOLD_MESSAGE",
     "Choose an item in every list of both pages, then save.", LineFeed::Dropped},
    {TextId::ProfileKeyNotSealed, "PROFILE_KEY_NOT_SEALED_MESSAGE",
     "Windows could not protect the WEP key of the profile", LineFeed::Dropped},
    {TextId::ToneTip, "TONE_TIP", "A short tone each second, higher as the signal grows",
     LineFeed::Dropped},
    {TextId::ToneUnavailableTip, "TONE_UNAVAILABLE_TIP", "No sound device can play the tone",
     LineFeed::Dropped},
    {TextId::RecordStop, "RECORD_STOP_BUTTON", "Stop &recording", LineFeed::Dropped},
    {TextId::RecordTitle, "RECORD_TITLE", "Record to a file", LineFeed::Dropped},
    {TextId::CsvFileType, "CSV_FILE_TYPE", "CSV files (*.csv)", LineFeed::Dropped},
    {TextId::RecordNotStarted, "RECORD_NOT_STARTED_MESSAGE",
     "The file could not be written. Nothing is recorded.", LineFeed::Dropped},
    {TextId::RecordFailed, "RECORD_FAILED_MESSAGE",
     "The file could not be written. The recording has stopped.", LineFeed::Dropped},
    {TextId::NotificationsMenu, "NOTIFICATIONS_MENU", "Notifications", LineFeed::Dropped},
    {TextId::NotifyConnected, "NOTIFY_CONNECTED_ITEM", "Connected", LineFeed::Dropped},
    {TextId::NotifyDisconnected, "NOTIFY_DISCONNECTED_ITEM", "Disconnected", LineFeed::Dropped},
    {TextId::NotifyRoamed, "NOTIFY_ROAMED_ITEM", "Another access point", LineFeed::Dropped},
    {TextId::NotifyWeak, "NOTIFY_WEAK_ITEM", "Weak signal", LineFeed::Dropped},
    {TextId::NotifyNotSaved, "NOTIFY_NOT_SAVED_MESSAGE",
     "The choice could not be stored. Nothing was changed.", LineFeed::Dropped},
    {TextId::ConnectedTo, "CONNECTED_TO", "Connected to", LineFeed::Dropped},
    {TextId::BalloonDisconnected, "BALLOON_DISCONNECTED", "Disconnected from", LineFeed::Dropped},
    {TextId::BalloonRoamed, "BALLOON_ROAMED", "Moved to another access point of",
     LineFeed::Dropped},
    {TextId::BalloonWeak, "BALLOON_WEAK", "Weak signal:", LineFeed::Dropped},
    {TextId::TrackWithTone, "TRACK_WITH_TONE_ITEM", "Track with tone", LineFeed::Dropped},
    {TextId::HistoryMinutes, "HISTORY_SPAN_MINUTES", "min", LineFeed::Dropped},
    {TextId::HistorySeconds, "HISTORY_SPAN_SECONDS", "s", LineFeed::Dropped},
    {TextId::HistoryHours, "HISTORY_SPAN_HOURS", "h", LineFeed::Dropped},
    // Automatic connection and the command line.
    {TextId::ProfileAutoMark, "PROFILE_AUTO_MARK", "Yes", LineFeed::Dropped},
    {TextId::AutoConnectedBy, "AUTO_CONNECTED_BY_MESSAGE", "by its profile", LineFeed::Dropped},
    {TextId::CommandLineWrong, "COMMAND_LINE_WRONG_MESSAGE",
     "The command line is not valid:", LineFeed::Dropped},
    {TextId::ApCountOne, "AP_COUNT_ONE", "access point", LineFeed::Dropped},
    {TextId::ApCountMany, "AP_COUNT_MANY", "access points", LineFeed::Dropped},
    {TextId::ApNotHeardNow, "AP_NOT_HEARD_NOW", "not heard now", LineFeed::Dropped},
    {TextId::ApFilteredOut, "AP_FILTERED_OUT", "filtered out", LineFeed::Dropped},
    {TextId::ApNotCopied, "AP_NOT_COPIED_MESSAGE", "The rows could not be copied to the clipboard.",
     LineFeed::Dropped},
    {TextId::ApExportTitle, "AP_EXPORT_TITLE", "Export access points", LineFeed::Dropped},
    {TextId::SessionStop, "SESSION_STOP_BUTTON", "Stop sess&ion", LineFeed::Dropped},
    {TextId::SessionTitle, "SESSION_TITLE", "Survey session to a file", LineFeed::Dropped},
    {TextId::SessionNotStarted, "SESSION_NOT_STARTED_MESSAGE",
     "The survey session could not be started.", LineFeed::Dropped},
    {TextId::SessionFailed, "SESSION_FAILED_MESSAGE",
     "The survey session could not be written and has ended.", LineFeed::Dropped},
    {TextId::ChannelSuggested, "CHANNEL_SUGGESTED", "Suggested: channel", LineFeed::Dropped},
    {TextId::ChannelNoneAllowed, "CHANNEL_NONE_ALLOWED", "No channel is allowed.",
     LineFeed::Dropped},
    {TextId::AccessiblePages, "PAGES_ACCESSIBLE_NAME", "Pages", LineFeed::Dropped},
    {TextId::AccessibleApList, "APSSTRINGGRID_ACCESSIBLE_NAME", "Access points", LineFeed::Dropped},
    {TextId::AccessibleProfileList, "PROFILESGRID_ACCESSIBLE_NAME", "Profiles", LineFeed::Dropped},
    {TextId::AccessibleHistory, "SIGNAL_HISTORY_ACCESSIBLE_NAME", "Signal history",
     LineFeed::Dropped},
    {TextId::HistoryNoReading, "SIGNAL_HISTORY_NO_READING", "no reading", LineFeed::Dropped},
    {TextId::AccessibleChart, "CHANNEL_CHART_ACCESSIBLE_NAME", "Channel load", LineFeed::Dropped},
    {TextId::ChartChannel, "CHANNEL_CHART_CHANNEL", "Channel", LineFeed::Dropped},
    {TextId::ChartLoad, "CHANNEL_CHART_LOAD", "load", LineFeed::Dropped},
    {TextId::ChartSuggested, "CHANNEL_CHART_SUGGESTED", "suggested", LineFeed::Dropped},
    {TextId::ChartNotAllowed, "CHANNEL_CHART_NOT_ALLOWED", "not allowed", LineFeed::Dropped},
    {TextId::ChartOwnNetwork, "CHANNEL_CHART_OWN_NETWORK", "your network", LineFeed::Dropped},
    {TextId::CommandRunHere, "COMMAND_RUN_HERE_MESSAGE",
     "The command runs here: no copy of the program took it.", LineFeed::Dropped},
    {TextId::ProfilePinnedElsewhere, "PROFILE_PINNED_ELSEWHERE_MESSAGE",
     "Not applied: the profile is pinned to its access points.", LineFeed::Dropped},
    {TextId::ProfilePinnedOthers, "PROFILE_PINNED_OTHERS_MESSAGE",
     "Its network is heard only on others: impostors, perhaps.", LineFeed::Dropped},
    {TextId::ProfilePinnedUntick, "PROFILE_PINNED_UNTICK_MESSAGE",
     "To join them, untick its pin on the Profiles page.", LineFeed::Dropped},
    {TextId::KnownAccessPoints, "KNOWN_ACCESS_POINTS", "Known access points:", LineFeed::Dropped},
    {TextId::JoinAskNew, "JOIN_ASK_NEW", "New access point", LineFeed::Dropped},
    {TextId::JoinAskFor, "JOIN_ASK_FOR", "for the profile", LineFeed::Dropped},
    {TextId::JoinAskClick, "JOIN_ASK_CLICK", "Click to connect to it or ignore it.",
     LineFeed::Dropped},
    {TextId::AlignItem, "ALIGN_ITEM", "Align on this access point", LineFeed::Dropped},
    {TextId::AlignChannel, "ALIGN_CHANNEL", "channel", LineFeed::Dropped},
    {TextId::AlignPeak, "ALIGN_PEAK", "Peak", LineFeed::Dropped},
    {TextId::AlignReference, "ALIGN_REFERENCE", "Reference", LineFeed::Dropped},
    {TextId::AlignDifference, "ALIGN_DIFFERENCE", "difference", LineFeed::Dropped},
    {TextId::AlignToneTip, "ALIGN_TONE_TIP", "Higher and faster above the recent average",
     LineFeed::Dropped},
    {TextId::AccessibleAlignHistory, "ALIGN_HISTORY_ACCESSIBLE_NAME", "Access point history",
     LineFeed::Dropped},
    {TextId::SessionStartItem, "SESSION_START_ITEM", "&Start session...", LineFeed::Dropped},
    {TextId::SessionOpenItem, "SESSION_OPEN_ITEM", "&Open session...", LineFeed::Dropped},
    {TextId::SessionMergeItem, "SESSION_MERGE_ITEM", "&Merge sessions...", LineFeed::Dropped},
    {TextId::SessionExportItem, "SESSION_EXPORT_ITEM", "E&xport session...", LineFeed::Dropped},
    {TextId::SessionLiveItem, "SESSION_LIVE_ITEM", "Back to the &live list", LineFeed::Dropped},
    {TextId::SessionOpenTitle, "SESSION_OPEN_TITLE", "Open a survey session", LineFeed::Dropped},
    {TextId::SessionMergeFirstTitle, "SESSION_MERGE_FIRST_TITLE", "First session to merge",
     LineFeed::Dropped},
    {TextId::SessionMergeSecondTitle, "SESSION_MERGE_SECOND_TITLE", "Second session to merge",
     LineFeed::Dropped},
    {TextId::SessionMergeTitle, "SESSION_MERGE_TITLE", "Merged session to a file",
     LineFeed::Dropped},
    {TextId::SessionExportTitle, "SESSION_EXPORT_TITLE", "Export the session's access points",
     LineFeed::Dropped},
    {TextId::KmlFileType, "KML_FILE_TYPE", "KML files (*.kml)", LineFeed::Dropped},
    {TextId::SessionNotRead, "SESSION_NOT_READ_MESSAGE",
     "The file could not be read. Nothing was changed.", LineFeed::Dropped},
    {TextId::SessionNotSession, "SESSION_NOT_SESSION_MESSAGE",
     "Not a survey session this program reads. Nothing changed.", LineFeed::Dropped},
    {TextId::SessionLine, "SESSION_LINE", "Line", LineFeed::Dropped},
    {TextId::SessionNotWritten, "SESSION_NOT_WRITTEN_MESSAGE", "The file could not be written.",
     LineFeed::Dropped},
    {TextId::SessionSpanFrom, "SESSION_SPAN_FROM", "from", LineFeed::Dropped},
    {TextId::SessionPlotItem, "SESSION_PLOT_ITEM", "Plot its signal", LineFeed::Dropped},
    {TextId::SessionPlotButton, "SESSION_PLOT_BUTTON", "&Plot", LineFeed::Dropped},
    {TextId::SessionListButton, "SESSION_LIST_BUTTON", "&List", LineFeed::Dropped},
    {TextId::SessionBestSignal, "SESSION_BEST_SIGNAL", "best", LineFeed::Dropped},
    {TextId::SessionFilterSsid, "SESSION_FILTER_SSID",
     "Only access points whose SSID contains (empty: every one):", LineFeed::Dropped},
    {TextId::SessionFilterSignal, "SESSION_FILTER_SIGNAL",
     "Only access points heard at least this strong (0 to 100 %):", LineFeed::Dropped},
    {TextId::SessionFilterWrong, "SESSION_FILTER_WRONG_MESSAGE",
     "The signal is a number from 0 to 100. Nothing was exported.", LineFeed::Dropped},
    {TextId::GpsItem, "GPS_ITEM", "&GPS receiver...", LineFeed::Dropped},
    {TextId::GpsTitle, "GPS_TITLE", "GPS receiver", LineFeed::Dropped},
    {TextId::GpsPortLabel, "GPS_PORT_LABEL", "&Port:", LineFeed::Dropped},
    {TextId::GpsSpeedLabel, "GPS_SPEED_LABEL", "&Speed (bit/s):", LineFeed::Dropped},
    {TextId::GpsOff, "GPS_OFF", "Off", LineFeed::Dropped},
    {TextId::GpsNotKept, "GPS_NOT_KEPT_MESSAGE",
     "The GPS port could not be kept for the next start.", LineFeed::Dropped},
    {TextId::GpsPosition, "GPS_POSITION", "GPS:", LineFeed::Dropped},
    {TextId::GpsNoFix, "GPS_NO_FIX", "GPS: no fix", LineFeed::Dropped},
    {TextId::GpsNoData, "GPS_NO_DATA", "GPS: no data on", LineFeed::Dropped},
    {TextId::GpsUnreadable, "GPS_UNREADABLE", "GPS: unreadable data on", LineFeed::Dropped},
    {TextId::GpsPortFailed, "GPS_PORT_FAILED", "GPS: cannot open", LineFeed::Dropped},
}};

// The lists whose items also name stored settings elsewhere: their words are the lists' own
// catalogue texts (line feeds kept, as the lists keep them), read with the rest.
enum class ListWords : std::uint8_t { NetworkType, EncryptionLevel };

// The texts as the catalogue read at start-up gives them, or their built-in wording where it has
// no key of theirs.
class Texts {
  public:
    // The built-in wording, until load().
    Texts();
    void load(const MessageCatalog& catalog);

    const std::string& operator[](TextId id) const { return texts_[index(id)]; }
    static std::string_view builtIn(TextId id) { return kTexts[index(id)].builtIn; }
    // Item `item` of the list as the list shows it; empty for a position outside the list.
    const std::string& word(ListWords list, std::int64_t item) const;

  private:
    static constexpr std::size_t index(TextId id) { return static_cast<std::size_t>(id); }

    std::array<std::string, kTextCount> texts_;
    std::array<std::string, ids::kNetworkTypeItems.size()> networkTypes_;
    std::array<std::string, ids::kEncryptionItems.size()> encryptionLevels_;
    std::string none_;
};

// Every key of the catalogue the program reads: the texts', then the controls' in row order.
inline constexpr std::size_t kCatalogueKeyCount = kTexts.size() + ids::kControlTextKeys.size();
inline constexpr std::array<std::string_view, kCatalogueKeyCount> kCatalogueKeys = [] {
    std::array<std::string_view, kCatalogueKeyCount> keys{};
    std::size_t next = 0;
    for (const TextRow& row : kTexts) {
        keys[next++] = row.key;
    }
    for (const char* key : ids::kControlTextKeys) {
        keys[next++] = key;
    }
    return keys;
}();

}  // namespace wlan
