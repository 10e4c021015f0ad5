#pragma once

// Pictures of the program's windows and dialogs for the Help chapter of the Guide: the atlas is
// started offscreen on the runtime tree with throwaway settings and a fixed moment, each window
// or dialog is opened through its menu command, grabbed, scaled to at most kHelpPictureWidth
// pixels wide and written as "Guide/Help/<Name>.jpg".

#include <filesystem>
#include <string>
#include <vector>

namespace cratera {

inline constexpr int kHelpPictureWidth = 360;

// One picture: its name (the file is Name + ".jpg"), and how it is reached: a window kind opened
// through the core, or a menu command that runs a modal dialog (grabbed while it is up), or the
// main window itself (kind 128).
struct HelpPicture {
  const char* name;
  int kind;       // 128..143, or 0 for a dialog
  int commandId;  // the dialog's menu command (when kind is 0)
};

// Every picture the Help chapter shows, in the order they are made.
const std::vector<HelpPicture>& HelpPictures();

// Starts the atlas on the runtime tree `bin` (which becomes the working folder) and writes every
// picture it can; a window or dialog that shows nothing is skipped with a note in `skipped`.
// False with `error` set only when the program cannot be started or a file cannot be written.
[[nodiscard]] bool WriteHelpScreenshots(const std::filesystem::path& bin,
                                        std::vector<std::string>& skipped, std::string& error);

}  // namespace cratera
