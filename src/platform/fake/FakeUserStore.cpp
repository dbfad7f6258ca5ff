// In-memory per-user settings, sealing and dialogs for the unit tests.
#include "platform/fake/FakeUserStore.h"

#include <algorithm>

#include "platform/Win32Codes.h"

namespace wlan::platform::fake {
namespace {

// Backs the settings, sealing, dialog and file interfaces with containers in memory, so that a
// test can script the answers and inspect what was asked or stored. Settings live in one flat map
// from full path to values, and a parent key is only inferred from the longer paths below it. Each
// dialog call records its question first, then takes an answer from one queue that text, file and
// choice questions share, so answers must be queued in the order the questions will come.
constexpr std::string_view kSealMarker = "FAKE-DPAPI:";
// XOR with the same byte undoes itself, so sealing and unsealing share this constant: 'A' (0x41)
// is stored as 0x1B, and 0x1B gives 0x41 again.
constexpr std::uint8_t kScramble = 0x5A;

bool sameName(std::string_view a, std::string_view b) {
    return WindowsNameLess::compare(a, b) == 0;
}

// True only strictly below `prefix`: the backslash test keeps "Soft\AB" from counting as below
// "Soft\A". The size test must come first, as it guards the index.
bool startsWithPath(std::string_view path, std::string_view prefix) {
    return path.size() > prefix.size() && path[prefix.size()] == '\\' &&
           sameName(path.substr(0, prefix.size()), prefix);
}

// Sets each of `values` in `key`, replacing a value of the same name.
void setValues(std::vector<UserValue>& key, const std::vector<UserValue>& values) {
    for (const UserValue& value : values) {
        // A replaced value keeps its position but takes the new spelling of the name; of two equal
        // names in `values`, the last wins.
        auto same = std::find_if(key.begin(), key.end(),
                                 [&](const UserValue& v) { return sameName(v.name, value.name); });
        if (same != key.end()) {
            *same = value;
        } else {
            key.push_back(value);
        }
    }
}

}  // namespace

// Derives the direct children from full paths: for "A", the keys "A\B\C" and "A\B\D" both give
// "B", which the set holds once. The names come out in the set's order, not in order of creation.
long FakeUserStore::subkeys(const char* path, std::vector<std::string>& names) {
    names.clear();
    const std::string_view parent(path);
    bool exists = keys_.contains(std::string(parent));
    std::set<std::string, WindowsNameLess> found;
    for (const auto& entry : keys_) {
        const std::string& key = entry.first;
        if (startsWithPath(key, parent)) {
            // A key with nothing but descendants counts as existing here, while values() reports
            // it as not found.
            exists = true;
            const std::string_view rest = std::string_view(key).substr(parent.size() + 1);
            found.insert(std::string(rest.substr(0, rest.find('\\'))));
        }
    }
    names.assign(found.begin(), found.end());
    return exists ? win32code::kSuccess : win32code::kFileNotFound;
}

long FakeUserStore::values(const char* path, std::vector<UserValue>& values) {
    values.clear();
    auto key = keys_.find(path);
    if (key == keys_.end()) {
        return win32code::kFileNotFound;
    }
    values = key->second;
    return win32code::kSuccess;
}

bool FakeUserStore::writeRefused(std::string_view path) const {
    return std::any_of(failedWrites_.begin(), failedWrites_.end(), [&](const std::string& refused) {
        return sameName(path, refused) || startsWithPath(path, refused);
    });
}

long FakeUserStore::write(const char* path, const std::vector<UserValue>& values) {
    // Checked before existence, so a refused path reports access denied even when the key is
    // already there.
    if (writeRefused(path)) {
        return win32code::kAccessDenied;
    }
    if (keys_.contains(std::string_view(path))) {
        return win32code::kAlreadyExists;
    }
    // Indexing creates the key even when `values` is empty.
    setValues(keys_[path], values);
    return win32code::kSuccess;
}

long FakeUserStore::remove(const char* path) {
    // Erases this one entry; keys below it stay, and subkeys() then still finds the path.
    return keys_.erase(path) > 0 ? win32code::kSuccess : win32code::kFileNotFound;
}

long FakeUserStore::update(const char* path, const UserValue& value, KeyMissing missing) {
    if (writeRefused(path)) {
        return win32code::kAccessDenied;
    }
    auto key = keys_.find(std::string_view(path));
    if (key == keys_.end()) {
        if (missing == KeyMissing::Refuse) {
            return win32code::kFileNotFound;
        }
        key = keys_.try_emplace(path).first;
    }
    setValues(key->second, {value});
    return win32code::kSuccess;
}

// Skips writeRefused, so a test can fill a key below a path whose writes fail.
void FakeUserStore::setValue(const std::string& path, UserValue value) {
    setValues(keys_[path], {std::move(value)});
}

void FakeUserStore::setString(const std::string& path, const std::string& name,
                              const std::string& text) {
    // The data is the characters alone, with no terminating NUL.
    setValue(path, UserValue{name, RegValueType::String, {text.begin(), text.end()}});
}

// The pointer leads into the store itself: adding values to the key or removing it can invalidate
// it. Null means no key or no such value; hasKey tells which.
const UserValue* FakeUserStore::value(const std::string& path, const std::string& name) const {
    auto key = keys_.find(path);
    if (key == keys_.end()) {
        return nullptr;
    }
    for (const UserValue& value : key->second) {
        if (sameName(value.name, name)) {
            return &value;
        }
    }
    return nullptr;
}

bool FakeSecretSealer::seal(std::string_view plain, std::vector<std::uint8_t>& sealed) {
    if (refuseSeals || missing) {
        return false;
    }
    sealed.assign(kSealMarker.begin(), kSealMarker.end());
    for (char c : plain) {
        sealed.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ kScramble));
    }
    return true;
}

bool FakeSecretSealer::unseal(std::span<const std::uint8_t> sealed, std::string& plain) {
    // The length is tested first so that the comparison cannot run past a short input. On failure
    // `plain` keeps its old content.
    if (sealed.size() < kSealMarker.size() ||
        !std::equal(kSealMarker.begin(), kSealMarker.end(), sealed.begin())) {
        return false;
    }
    plain.clear();
    for (std::size_t i = kSealMarker.size(); i < sealed.size(); ++i) {
        plain.push_back(static_cast<char>(sealed[i] ^ kScramble));
    }
    return true;
}

// False for an empty queue as well as for a scripted cancel, but the cancel is used up.
bool FakeDialogs::next(Answer& answer) {
    if (answers_.empty()) {
        return false;
    }
    answer = std::move(answers_.front());
    answers_.pop_front();
    return answer.given;
}

bool FakeDialogs::askText(const TextQuestion& question, std::string& text) {
    asked.emplace_back(question.prompt);
    // `text` still holds the caller's initial text here; the answer overwrites it below.
    shown.push_back(text);
    buttons.push_back(std::string(question.ok) + "|" + question.cancel);
    Answer answer;
    if (!next(answer)) {
        return false;
    }
    // Cut as a length-limited field would: "abcde" with a maxLength of 3 gives "abc".
    text = answer.text.substr(0, question.maxLength);
    return true;
}

bool FakeDialogs::chooseSaveFile(const FileQuestion& question, std::string& path, bool& ticked) {
    asked.emplace_back(question.title);
    // Null captions are recorded as empty, so a dialog without a tick box still adds an entry,
    // "|", and the list stays in step with the save dialogs.
    tickTexts.push_back(std::string(question.tickCaption ? question.tickCaption : "") + "|" +
                        (question.tickWarning ? question.tickWarning : ""));
    Answer answer;
    if (!next(answer)) {
        return false;
    }
    path = answer.text;
    ticked = answer.ticked;
    return true;
}

bool FakeDialogs::chooseOpenFile(const FileQuestion& question, std::string& path) {
    asked.emplace_back(question.title);
    Answer answer;
    if (!next(answer)) {
        return false;
    }
    path = answer.text;
    return true;
}

bool FakeDialogs::askChoices(const ChoiceQuestion& question, std::size_t& first,
                             std::size_t& second) {
    asked.emplace_back(question.title);
    std::string shownChoices;
    // Items a and b under the label "Mode", with position 1 chosen, add "Mode a,b=1".
    const auto list = [&](const ChoiceList& choice, std::size_t chosen) {
        shownChoices += choice.label;
        shownChoices += ' ';
        for (std::size_t i = 0; i < choice.items.size(); ++i) {
            shownChoices += (i > 0 ? "," : "") + choice.items[i];
        }
        shownChoices += '=' + std::to_string(chosen);
    };
    // Must run before the answer is stored, since `first` and `second` carry the initial choices
    // in and the answer out.
    list(question.first, first);
    shownChoices += '|';
    list(question.second, second);
    choices.push_back(std::move(shownChoices));
    buttons.push_back(std::string(question.ok) + "|" + question.cancel);
    Answer answer;
    if (!next(answer)) {
        return false;
    }
    // The scripted positions are passed on without a check against the lists' lengths.
    first = answer.first;
    second = answer.second;
    return true;
}

long FakeUserFiles::read(const char* path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    // Paths match exactly here, including case, unlike the registry keys above.
    const auto found = files.find(path);
    if (found == files.end()) {
        return win32code::kFileNotFound;
    }
    // The limit is inclusive: with a maxBytes of 4, a file of 4 bytes is read and one of 5 is too
    // large.
    if (found->second.size() > maxBytes) {
        return win32code::kFileTooLarge;
    }
    bytes = found->second;
    return win32code::kSuccess;
}

WriteResult FakeUserFiles::write(const char* path, std::string_view bytes) {
    // A refusal takes precedence over a scripted failure for the same path and leaves `files`
    // unchanged.
    if (refusedWrites.contains(path)) {
        return WriteResult::failure(win32code::kAccessDenied);
    }
    if (const auto failed = failedWrites.find(path); failed != failedWrites.end()) {
        // Stores the new bytes under the name the result gives, so a test can check that the
        // caller finds them there; the entry for `path` changes only if that is the same name.
        if (!failed->second.newDataAt.empty()) {
            files[failed->second.newDataAt].assign(bytes);
        }
        return failed->second;
    }
    files[path].assign(bytes);
    return {};
}

}  // namespace wlan::platform::fake
