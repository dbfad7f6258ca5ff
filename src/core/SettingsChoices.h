#pragma once
// What the two settings pages hold now, the user's choices whether stored yet or not, as the rest
// of the program asks for it: the Status page's bars and the automatic connection follow the
// network type chosen, a profile is saved from what Change and Modify would store. The pages
// answer from their own controls; no one else reads those.
#include "settings/ConfigurationSettings.h"
#include "settings/EncryptionSettings.h"

namespace wlan {

class ConfigurationChoice {
  public:
    // The network type chosen is infrastructure (signal and link quality mean something only
    // then).
    virtual bool infrastructureMode() const = 0;
    // Every list has an item chosen (a load of a value outside a list chooses none).
    virtual bool everyListChosen() const = 0;
    // What Change would store now (the channel as its number); false, with the user told, when
    // no channel is selected.
    virtual bool settingsToApply(ConfigurationSettings& settings) = 0;
    // The page shows values the user changed and has not stored with Change (the automatic
    // connection waits rather than load the page over them).
    virtual bool hasUnsavedEdits() const = 0;

  protected:
    ~ConfigurationChoice() = default;
};

class EncryptionChoice {
  public:
    // The level chosen is "Disable".
    virtual bool encryptionDisabled() const = 0;
    virtual bool everyListChosen() const = 0;
    // What Modify would store now, checked as Modify checks it; false, with the user told, on a
    // refusal.
    virtual bool settingsToApply(EncryptionSettings& settings) = 0;
    // The user typed a key or chose another list item and has not stored it with Modify.
    virtual bool hasUnsavedEdits() const = 0;

  protected:
    ~EncryptionChoice() = default;
};

}  // namespace wlan
