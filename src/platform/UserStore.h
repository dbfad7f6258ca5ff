#pragma once
// The seam to the program's per-user settings: keys and values below
// HKEY_CURRENT_USER\Software\wlanutil, the user's Data Protection API that seals a secret
// kept there, the dialogs that ask the user for a text or a file, and the files chosen.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "platform/WholeFile.h"
#include "platform/Win32Codes.h"

namespace wlan::platform {

// A value of a per-user key. String data is the text without its NUL.
struct UserValue {
    std::string name;
    RegValueType type = RegValueType::String;
    std::vector<std::uint8_t> bytes;
};

// How the registry tells key names apart: without regard to case, by the case rules of the
// system's code page, so that "CAFÉ" names the key "Café" (not only ASCII letters fold).
class KeyNameOrder {
  public:
    // Below zero, zero or above zero as `a` sorts before `b`, names the same key, or after.
    virtual int compareNames(std::string_view a, std::string_view b) const = 0;
    bool sameName(std::string_view a, std::string_view b) const { return compareNames(a, b) == 0; }

  protected:
    ~KeyNameOrder() = default;
};

// Keys below HKEY_CURRENT_USER\Software\wlanutil; paths are relative to it, and their names
// compare as compareNames says. Each call returns a Win32 error code (0 = success).
class UserStore : public KeyNameOrder {
  public:
    virtual ~UserStore() = default;

    // The names of the subkeys of `path`; kFileNotFound when the key does not exist.
    virtual long subkeys(const char* path, std::vector<std::string>& names) = 0;
    // Every value of `path`, in the registry's order.
    virtual long values(const char* path, std::vector<UserValue>& values) = 0;
    // Creates the new key `path` (and missing parents) and writes `values` into it. Create
    // only: a key that exists already is refused with kAlreadyExists and left as it is, so
    // that nothing is ever merged into another key's values. When a value is refused the key
    // made here is deleted again.
    virtual long write(const char* path, const std::vector<UserValue>& values) = 0;
    // Deletes the key `path`, which has no subkeys, with its values.
    virtual long remove(const char* path) = 0;
    // What update does when the key it is given does not exist.
    enum class KeyMissing : std::uint8_t {
        Make,    // a setting's key, meant to be shared by the values written into it
        Refuse,  // a key that must stand already, such as a profile's: kFileNotFound, nothing made
    };
    // Sets one value of the key `path`, made or replaced.
    virtual long update(const char* path, const UserValue& value, KeyMissing missing) = 0;
};

// The user's Data Protection API: a secret sealed so that only the same user on the same
// machine can open it again.
class SecretSealer {
  public:
    virtual ~SecretSealer() = default;

    virtual bool seal(std::string_view plain, std::vector<std::uint8_t>& sealed) = 0;
    // False when the data is not a sealed secret of this user (another user's, damaged).
    virtual bool unseal(std::span<const std::uint8_t> sealed, std::string& plain) = 0;
    // False where there is nothing to seal with (Windows before 2000 has no Data Protection
    // API): every seal fails.
    virtual bool available() { return true; }
};

// A question for a one-line text, with the captions of its two buttons.
struct TextQuestion {
    const char* title;
    const char* prompt;
    const char* ok;
    const char* cancel;
    std::size_t maxLength;
};

// A question for a file, asked in the standard open or save dialog: files of one type.
struct FileQuestion {
    const char* title;
    // The type's name in the dialog's list of types, e.g. "Profile files (*.wlp)".
    const char* typeName;
    // The type's file name ending without its dot; also the ending a name without one gets.
    const char* extension;
    // The save dialog only, when not null: a tick box below the standard controls, with a
    // warning beside it that the dialog shows while it is ticked.
    const char* tickCaption = nullptr;
    const char* tickWarning = nullptr;
    // When not null: a second type the user may choose in the dialog's list. A name given
    // without an ending gets the ending of the type chosen (the dialog adds the chosen type's
    // own in place of `extension`), so the path's ending says which type the user wants.
    const char* otherTypeName = nullptr;
    const char* otherExtension = nullptr;
};

// A question for two choices, each from a drop-down list under its label (whose & marks its
// key), with the captions of the two buttons.
struct ChoiceList {
    const char* label;
    std::span<const std::string> items;
};
struct ChoiceQuestion {
    const char* title;
    ChoiceList first;
    ChoiceList second;
    const char* ok;
    const char* cancel;
};

// What the program asks the user in a dialog of its own or a standard one.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // A one-line text: `text` is shown first and receives the answer (at most
    // `question.maxLength` characters); false when the user cancels.
    virtual bool askText(const TextQuestion& question, std::string& text) = 0;
    // A file to write: its full path, and whether the tick box was ticked. False when the
    // user cancels. The dialog itself asks before it names a file that exists.
    virtual bool chooseSaveFile(const FileQuestion& question, std::string& path, bool& ticked) = 0;
    // An existing file to read: its full path; false when the user cancels.
    virtual bool chooseOpenFile(const FileQuestion& question, std::string& path) = 0;
    // Two choices: `first` and `second` are the items shown chosen first (positions in their
    // lists) and receive the answer; false when the user cancels.
    virtual bool askChoices(const ChoiceQuestion& question, std::size_t& first,
                            std::size_t& second) = 0;
};

// Whole files at paths the user chose.
class UserFiles {
  public:
    virtual ~UserFiles() = default;

    // The file's bytes; kFileTooLarge, with nothing read, when it holds more than `maxBytes`.
    // Returns a Win32 error code (0 = success).
    virtual long read(const char* path, std::size_t maxBytes, std::string& bytes) = 0;
    // Replaces the file with `bytes`, or leaves it as it was, as writeWholeFile does: the bytes
    // go to a new file beside it, which takes its place only once they are all written. A
    // failure says where the new bytes or the replaced file are when either is left elsewhere.
    virtual WriteResult write(const char* path, std::string_view bytes) = 0;
};

// Stand-ins for a program that keeps no per-user settings: nothing is listed, every write is
// refused, no secret is sealed, no question answered and no file read or written.
class NoUserStore final : public UserStore {
  public:
    int compareNames(std::string_view a, std::string_view b) const override { return a.compare(b); }
    long subkeys(const char*, std::vector<std::string>& names) override {
        names.clear();
        return win32code::kFileNotFound;
    }
    long values(const char*, std::vector<UserValue>& values) override {
        values.clear();
        return win32code::kFileNotFound;
    }
    long write(const char*, const std::vector<UserValue>&) override {
        return win32code::kAccessDenied;
    }
    long remove(const char*) override { return win32code::kFileNotFound; }
    long update(const char*, const UserValue&, KeyMissing missing) override {
        return missing == KeyMissing::Make ? win32code::kAccessDenied : win32code::kFileNotFound;
    }
};

class NoSecretSealer final : public SecretSealer {
  public:
    bool seal(std::string_view, std::vector<std::uint8_t>&) override { return false; }
    bool unseal(std::span<const std::uint8_t>, std::string&) override { return false; }
    bool available() override { return false; }
};

class NoDialogs final : public Dialogs {
  public:
    bool askText(const TextQuestion&, std::string&) override { return false; }
    bool chooseSaveFile(const FileQuestion&, std::string&, bool&) override { return false; }
    bool chooseOpenFile(const FileQuestion&, std::string&) override { return false; }
    bool askChoices(const ChoiceQuestion&, std::size_t&, std::size_t&) override { return false; }
};

class NoUserFiles final : public UserFiles {
  public:
    long read(const char*, std::size_t, std::string& bytes) override {
        bytes.clear();
        return win32code::kFileNotFound;
    }
    WriteResult write(const char*, std::string_view) override {
        return WriteResult::failure(win32code::kAccessDenied);
    }
};

}  // namespace wlan::platform
