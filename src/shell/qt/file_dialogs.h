#pragma once

// The file-choice dialogs. The file type chooses the filter and the default extension:
// "html" → "HTML File" (*.HTM, extension HTM); any other type → "Text File" (*.TXT, extension
// TXT). Each starts with an empty file name in the user's documents folder and belongs to the
// window with the keyboard focus. They return the chosen path; the caller opens it
// (FileTable::FileOpen).

#include <filesystem>
#include <optional>
#include <string_view>

namespace cratera {

// Where the file dialogs start: the user's documents folder, or the home folder when there is
// none. Never the working folder, which is the program's read-only data folder.
std::filesystem::path UserDocumentsFolder();

// Chooses an existing file in an existing folder; nothing when the user cancels.
std::optional<std::filesystem::path> ChooseFileToOpen(std::string_view type);

// Chooses a file to write in an existing folder (confirming before an existing file is replaced);
// a name typed without extension gets the type's one. Nothing when the user cancels.
std::optional<std::filesystem::path> ChooseFileToSave(std::string_view type);

}  // namespace cratera
