#pragma once
// The dialogs that ask the user for a text or a file, and the files chosen, on Windows.
#include "platform/UserStore.h"

namespace wlan::platform {

// The one-line text prompt and the question for two choices as modal dialogs made from templates
// in memory (a prompt and an edit, or two labelled drop-down lists; OK and Cancel), and the
// common dialog library's standard open and save dialogs, the save dialog with the tick box below
// its own controls. Each is owned by the window setOwner named
// (the main window), else by none.
class Win32Dialogs : public Dialogs {
  public:
    void setOwner(void* window) { owner_ = window; }
    bool askText(const TextQuestion& question, std::string& text) override;
    bool chooseSaveFile(const FileQuestion& question, std::string& path, bool& ticked) override;
    bool chooseOpenFile(const FileQuestion& question, std::string& path) override;
    bool askChoices(const ChoiceQuestion& question, std::size_t& first,
                    std::size_t& second) override;

  private:
    void* owner_ = nullptr;
};

// Whole files through the A file functions; a write is writeWholeFile's on Windows' file
// system.
class Win32UserFiles : public UserFiles {
  public:
    long read(const char* path, std::size_t maxBytes, std::string& bytes) override;
    WriteResult write(const char* path, std::string_view bytes) override;
};

}  // namespace wlan::platform
