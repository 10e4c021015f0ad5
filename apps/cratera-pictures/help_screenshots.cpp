#include "help_screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>

#include "astronomy/clock.h"
#include "atlas.h"
#include "moon_pictures.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

// A waxing gibbous Moon (nearly twelve days old) for the pictures: the terminator crosses the
// western maria and most of the near side is lit.
constexpr MomentRecord kPictureMoment{2026, 12, 20, 1, 20, 0, 0};

// Options/Zoom In, and the menu commands of the dialogs.
constexpr int kZoomInCommand = 40007;
constexpr int kFindCommand = 1;
constexpr int kModifyShowingsCommand = 40004;
constexpr int kPreferencesCommand = 40005;
constexpr int kYourTelescopeCommand = 40010;
constexpr int kViewingLocationCommand = 40020;

// How long a modal dialog may take to come up before it is given up on, milliseconds.
constexpr int kDialogWaitMs = 1500;

void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QImage Scaled(const QImage& image) {
  if (image.width() <= kHelpPictureWidth) return image;
  return image.scaledToWidth(kHelpPictureWidth, Qt::SmoothTransformation);
}

QSet<QWidget*> VisibleTopLevels() {
  QSet<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown.insert(w);
  return shown;
}

// A dialog being waited for: shared with the timers that look for it, which may still be pending
// when the wait is over.
struct DialogGrab {
  QSet<QWidget*> before;
  QImage image;
  bool done = false;
};

// Grabs and closes the first new window, or looks again a little later.
void TryGrab(const std::shared_ptr<DialogGrab>& grab, int waited) {
  if (grab->done) return;
  QWidget* dialog = QApplication::activeModalWidget();
  if (dialog == nullptr) {
    for (QWidget* w : VisibleTopLevels())
      if (!grab->before.contains(w)) dialog = w;
  }
  if (dialog == nullptr) {
    if (waited < kDialogWaitMs)
      QTimer::singleShot(50, [grab, waited] { TryGrab(grab, waited + 50); });
    return;
  }
  grab->done = true;
  Settle();
  grab->image = dialog->grab().toImage();
  if (auto* d = qobject_cast<QDialog*>(dialog)) {
    d->reject();
  } else {
    dialog->close();
  }
}

// Runs the dialog's command; while its nested loop runs, grabs the first new window that came
// up and closes it. A null image when none came up.
QImage GrabDialog(Program& program, int commandId) {
  auto grab = std::make_shared<DialogGrab>();
  grab->before = VisibleTopLevels();
  QTimer::singleShot(100, [grab] { TryGrab(grab, 0); });
  program.core.DispatchMenuCommand(commandId);
  // A command that opened no modal loop returns at once: wait for the window all the same.
  for (int waited = 0; !grab->done && waited < kDialogWaitMs + 200; waited += 20) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  grab->done = true;
  return grab->image;
}

// The user's folders as the environment names them, put back when the pictures are made.
class SavedUserFolders {
 public:
  SavedUserFolders() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      const char* value = std::getenv(kNames[i]);
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  ~SavedUserFolders() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr std::array<const char*, 3> kNames = {"XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                        "XDG_CACHE_HOME"};
  std::array<std::optional<std::string>, 3> saved_;
};

// An empty settings folder and user folders of our own, so that nothing of the user's is read or
// written.
std::filesystem::path ThrowawayFolders() {
  std::error_code status;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path(status) /
      ("cratera-pictures-" + std::to_string(QApplication::applicationPid()));
  std::filesystem::remove_all(root, status);
  for (const char* sub : {"settings", "config", "data", "cache"})
    std::filesystem::create_directories(root / sub, status);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
  return root;
}

}  // namespace

const std::vector<HelpPicture>& HelpPictures() {
  static const std::vector<HelpPicture> pictures = {
      {"Main Map", kMainMapKind, 0},
      {"Feature Information", kFeatureInfoKind, 0},
      {"Phase Details", kPhaseDetailsKind, 0},
      {"Calendar", kCalendarKind, 0},
      {"Eclipses", kEclipsesKind, 0},
      {"Terminator List", kTerminatorListKind, 0},
      {"History", kHistoryKind, 0},
      {"Favorites", kFavoritesKind, 0},
      {"Observing History", kObservingHistoryKind, 0},
      {"Toolbar", kToolbarKind, 0},
      {"Clear View", kClearViewKind, 0},
      {"Globe", kGlobeKind, 0},
      {"Closeups", kCloseupKind, 0},
      {"Browser", kBrowserKind, 0},
      {"Image Effects", kImageEffectsKind, 0},
      {"Guide", kGuideKind, 0},
      {"Preferences", 0, kPreferencesCommand},
      {"Your Telescope", 0, kYourTelescopeCommand},
      {"Viewing Location", 0, kViewingLocationCommand},
      {"Find", 0, kFindCommand},
      {"Modify Showings", 0, kModifyShowingsCommand},
  };
  return pictures;
}

bool WriteHelpScreenshots(const std::filesystem::path& bin, std::vector<std::string>& skipped,
                          std::string& error) {
  const std::filesystem::path absoluteBin = std::filesystem::absolute(bin);
  const SavedUserFolders userFolders;
  const std::filesystem::path throwaway = ThrowawayFolders();
  std::error_code status;
  const std::filesystem::path previousFolder = std::filesystem::current_path(status);
  std::filesystem::current_path(absoluteBin, status);
  if (status) {
    error = "cannot work in " + absoluteBin.string() + ": " + status.message();
    return false;
  }

  bool ok = true;
  {
    const FixedClock clock(kPictureMoment);
    Program program(throwaway / "settings", clock);
    const std::unique_ptr<ProgramExtension> atlas = AttachAtlas(program);
    // Silence: the data build makes no sound.
    program.core.registerCommand(kStartupSoundCommand, [] {});
    StartupOptions startup;
    startup.showAboutBox = false;
    startup.askViewingLocation = false;
    program.core.AppStartup(startup);
    Settle();

    KindWindow* main = program.core.mainWindow();
    // The disc fills the window, as a user would have it, rather than floating small in it.
    program.core.DispatchMenuCommand(kZoomInCommand);
    Settle();
    if (main != nullptr) {
      // A feature at the middle of the map becomes the selection, so that the feature windows
      // have something to show.
      const QPoint middle(main->width() / 2, main->height() / 2);
      program.core.leftButtonDown(*main, middle);
      program.core.leftButtonUp(*main, middle);
      Settle();
    }

    const std::filesystem::path folder = absoluteBin / "Guide" / "Help";
    for (const HelpPicture& picture : HelpPictures()) {
      QImage image;
      if (picture.kind == kMainMapKind) {
        if (main != nullptr) image = main->grab().toImage();
      } else if (picture.kind != 0) {
        program.core.OpenKindWindow(picture.kind, true);
        Settle();
        if (KindWindow* window = program.core.windowOfKind(picture.kind)) {
          image = window->grab().toImage();
        }
      } else {
        image = GrabDialog(program, picture.commandId);
      }
      if (image.isNull() || image.width() < 8 || image.height() < 8) {
        skipped.push_back(picture.name);
        continue;
      }
      if (!WriteJpeg(Scaled(image), folder / (std::string(picture.name) + ".jpg"), error)) {
        ok = false;
        break;
      }
    }
    // Every window closes as at the end of a run; the throwaway settings go with the folder.
    program.core.RecordWindowRects();
  }
  std::filesystem::current_path(previousFolder, status);
  std::filesystem::remove_all(throwaway, status);
  return ok;
}

}  // namespace cratera
