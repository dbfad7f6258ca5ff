#pragma once
// In-memory stand-ins for the per-user settings, the Data Protection API and the dialogs.
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/UserStore.h"
#include "platform/fake/WindowsNameLess.h"

namespace wlan::platform::fake {

// Keys as full paths (case-insensitive on Windows-1252, as the registry compares names); a
// key's parents exist implicitly.
class FakeUserStore : public UserStore {
  public:
    int compareNames(std::string_view a, std::string_view b) const override {
        return WindowsNameLess::compare(a, b);
    }
    long subkeys(const char* path, std::vector<std::string>& names) override;
    long values(const char* path, std::vector<UserValue>& values) override;
    long write(const char* path, const std::vector<UserValue>& values) override;
    long remove(const char* path) override;
    long update(const char* path, const UserValue& value, KeyMissing missing) override;

    // Test set-up and inspection: these write into a key whether it exists or not.
    void setValue(const std::string& path, UserValue value);
    void setString(const std::string& path, const std::string& name, const std::string& text);
    const UserValue* value(const std::string& path, const std::string& name) const;
    bool hasKey(const std::string& path) const { return keys_.contains(path); }
    // Writes below this path are refused with kAccessDenied.
    void failWrites(const std::string& path) { failedWrites_.insert(path); }

  private:
    // True when `path` is a path given to failWrites or lies below one.
    bool writeRefused(std::string_view path) const;

    std::map<std::string, std::vector<UserValue>, WindowsNameLess> keys_;
    std::set<std::string, WindowsNameLess> failedWrites_;
};

// Seals by a marker and a reversible scramble: a test can tell a sealed key from a clear one,
// and damage (or another "user's" marker) makes it fail to unseal.
class FakeSecretSealer : public SecretSealer {
  public:
    bool seal(std::string_view plain, std::vector<std::uint8_t>& sealed) override;
    bool unseal(std::span<const std::uint8_t> sealed, std::string& plain) override;
    bool available() override { return !missing; }

    // Every seal fails while set, as the Data Protection API's can (unsealing still works).
    bool refuseSeals = false;
    // As on a Windows without the Data Protection API: nothing seals, and the sealer says so.
    bool missing = false;
};

// Answers each question, text or file, with the next scripted answer (none left: cancelled),
// and records what it was asked.
class FakeDialogs : public Dialogs {
  public:
    bool askText(const TextQuestion& question, std::string& text) override;
    bool chooseSaveFile(const FileQuestion& question, std::string& path, bool& ticked) override;
    bool chooseOpenFile(const FileQuestion& question, std::string& path) override;
    bool askChoices(const ChoiceQuestion& question, std::size_t& first,
                    std::size_t& second) override;

    // An answer: a text, or a file's path (with the save dialog's tick box ticked or not).
    void answer(std::string text, bool ticked = false) {
        answers_.push_back({true, std::move(text), ticked});
    }
    void cancelNext() { answers_.push_back({false, {}, false}); }
    // The answer to a question for two choices: the items' positions.
    void answerChoices(std::size_t first, std::size_t second) {
        answers_.push_back({true, {}, false, first, second});
    }
    std::vector<std::string> asked;      // the prompts and the file dialogs' titles, in order
    std::vector<std::string> shown;      // the text each prompt showed first
    std::vector<std::string> buttons;    // each prompt's button captions, "OK|Cancel"
    std::vector<std::string> tickTexts;  // each save dialog's tick caption and warning, "a|b"
    // Each question for two choices as shown: "label item,item,...=chosen|label ...=chosen".
    std::vector<std::string> choices;

  private:
    struct Answer {
        bool given;
        std::string text;
        bool ticked;
        std::size_t first = 0;
        std::size_t second = 0;
    };
    bool next(Answer& answer);
    std::deque<Answer> answers_;
};

// Files as a map from path to bytes; writes to a path can be refused, or fail as a given
// result says (the new bytes then in the file it names for them, if any).
class FakeUserFiles : public UserFiles {
  public:
    long read(const char* path, std::size_t maxBytes, std::string& bytes) override;
    WriteResult write(const char* path, std::string_view bytes) override;

    std::map<std::string, std::string> files;
    std::set<std::string> refusedWrites;
    std::map<std::string, WriteResult> failedWrites;
};

}  // namespace wlan::platform::fake
