#include "shell/qt/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QStringList>

namespace cratera {
namespace {

struct FileType {
  const char* filterName;
  const char* pattern;
  const char* defaultExtension;
};

constexpr FileType kHtmlFile = {"HTML File", "*.HTM", "HTM"};
constexpr FileType kTextFile = {"Text File", "*.TXT", "TXT"};

const FileType& fileTypeOf(std::string_view type) {
  return type == "html" ? kHtmlFile : kTextFile;
}

std::optional<std::filesystem::path> runFileDialog(std::string_view type, bool forSaving) {
  const FileType& fileType = fileTypeOf(type);
  QWidget* focus = QApplication::focusWidget();
  QFileDialog dialog(focus ? focus->window() : nullptr);
  // Qt's own dialog on every desktop, so that the filter and extension rules below hold.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The filter shows only its name; the lower-case pattern beside the upper-case one lets names
  // written either way match on case-sensitive file systems.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QString pattern = QString::fromLatin1(fileType.pattern);
  dialog.setNameFilter(
      QStringLiteral("%1 (%2 %3)")
          .arg(QString::fromLatin1(fileType.filterName), pattern, pattern.toLower()));
  dialog.setDefaultSuffix(QString::fromLatin1(fileType.defaultExtension));
  dialog.setDirectory(QString::fromStdString(UserDocumentsFolder().string()));
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (forSaving) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.first().toStdString());
}

}  // namespace

std::filesystem::path UserDocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QDir(documents).exists()) return documents.toStdString();
  return QDir::homePath().toStdString();
}

std::optional<std::filesystem::path> ChooseFileToOpen(std::string_view type) {
  return runFileDialog(type, false);
}

std::optional<std::filesystem::path> ChooseFileToSave(std::string_view type) {
  return runFileDialog(type, true);
}

}  // namespace cratera
