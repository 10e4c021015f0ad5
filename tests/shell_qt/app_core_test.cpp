// The application core on real windows, headless: routing by kind, the mouse thresholds, the
// wheel, the command target, the Windows menu's greying, the main map's keys and the settings
// that outlive a run.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "support/shell_recorders.h"
#include "shell/beep.h"
#include "shell/command_map.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/menu_bar.h"
#include "shell/qt/print_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::RecordingPresenter;

MomentRecord tenthOfMarch2010() { return test_support::TenthOfMarch2010(); }

// A started program in a settings folder of its own, without the modal About box.
class AppCoreTest : public testing::Test {
 protected:
  AppCoreTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-core-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(tenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    start();
  }
  ~AppCoreTest() override {
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  void start() {
    program_ = std::make_unique<Program>(folder_, clock_);
    program_->core.AppStartup(StartupOptions{false, false});
  }

  AppCore& core() { return program_->core; }
  DisplayOptions& options() { return program_->settings.displayOptions; }
  KindWindow& main() { return *core().mainWindow(); }

  std::filesystem::path folder_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  std::unique_ptr<Program> program_;
};

TEST_F(AppCoreTest, StartsWithTheMainWindowTitledByOrientationAndDate) {
  ASSERT_NE(core().mainWindow(), nullptr);
  EXPECT_EQ(main().kind(), kMainMapKind);
  EXPECT_EQ(main().window()->windowTitle(), "The Moon, North Up. Wed., Mar 10, 2010");
  // The default settings open these companions at the first start.
  for (const int kind : {kFeatureInfoKind, kGuideKind, kClearViewKind, kPhaseDetailsKind,
                         kCalendarKind, kFavoritesKind})
    EXPECT_NE(core().windowOfKind(kind), nullptr) << kind;
  EXPECT_EQ(core().blinkTimerId(), 1);
  EXPECT_TRUE(core().fovAlertReady());
}

TEST_F(AppCoreTest, ClicksRouteByKindThroughRealEvents) {
  std::vector<std::pair<int, Point>> clicks;
  for (const int kind : {kMainMapKind, kToolbarKind})
    core().routes(kind).click = [&](KindWindow& w, Point p) { clicks.push_back({w.kind(), p}); };
  core().OpenKindWindow(kToolbarKind);
  KindWindow* toolbar = core().windowOfKind(kToolbarKind);
  ASSERT_NE(toolbar, nullptr);

  QTest::mouseMove(&main(), QPoint(50, 60));
  QTest::mouseClick(&main(), Qt::LeftButton, {}, QPoint(50, 60));
  QTest::mouseClick(toolbar, Qt::LeftButton, {}, QPoint(7, 9));
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].first, kMainMapKind);
  EXPECT_EQ(clicks[0].second, (Point{50, 60}));
  EXPECT_EQ(clicks[1].first, kToolbarKind);
  EXPECT_EQ(clicks[1].second, (Point{7, 9}));
  // A press in a companion makes it the target of menu commands.
  EXPECT_EQ(core().commandTarget(), toolbar);
}

struct DragCase {
  const char* name;
  int dx, dy;
  bool click;
  bool panned;
};

class DragThresholds : public AppCoreTest, public testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholds, TwoPixelsClickThreeDoNothingFourPan) {
  const DragCase& c = GetParam();
  int clicks = 0;
  core().routes(kMainMapKind).click = [&](KindWindow&, Point) { ++clicks; };
  const Rect frameBefore = options().mapFrame;
  core().mouseMoved(main(), QPoint(100, 100));
  core().leftButtonDown(main(), QPoint(100, 100));
  core().mouseMoved(main(), QPoint(100 + c.dx, 100 + c.dy));
  core().leftButtonUp(main(), QPoint(100 + c.dx, 100 + c.dy));
  EXPECT_EQ(clicks, c.click ? 1 : 0);
  const Rect frameAfter = options().mapFrame;
  EXPECT_EQ(frameAfter.left - frameBefore.left, c.panned ? c.dx : 0);
  EXPECT_EQ(frameAfter.top - frameBefore.top, c.panned ? c.dy : 0);
  EXPECT_EQ(core().mouse().lastDragDx, c.dx);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragThresholds,
                         testing::Values(DragCase{"still", 0, 0, true, false},
                                         DragCase{"two_pixels", 2, -2, true, false},
                                         DragCase{"three_pixels", 3, 0, false, false},
                                         DragCase{"three_up", 0, -3, false, false},
                                         DragCase{"four_pixels", 4, 0, false, true},
                                         DragCase{"far", -40, 25, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppCoreTest, EachWheelTurnIsOneArrowKey) {
  const int step = std::max(2, main().height() / 2 / 16);
  const Rect before = options().mapFrame;
  core().wheelTurned(main(), 360, QPoint(10, 10));  // up, however far the wheel turned
  EXPECT_EQ(options().mapFrame.top, before.top + step);
  core().wheelTurned(main(), 0, QPoint(10, 10));  // a zero delta counts as down
  core().wheelTurned(main(), -120, QPoint(10, 10));
  EXPECT_EQ(options().mapFrame.top, before.top - step);
}

TEST_F(AppCoreTest, PageUpBeepsWhenTheFrameTopIsLow) {
  const int half = main().height() / 2;
  options().mapFrame = Rect{0, main().height() - half, 2000, 2000 + main().height() - half};
  const Rect before = options().mapFrame;
  EXPECT_FALSE(core().MainMapKey(kVkPrior));
  EXPECT_EQ(beeps_.count, 1);
  EXPECT_EQ(options().mapFrame, before);
  options().mapFrame.top -= 1;
  EXPECT_TRUE(core().MainMapKey(kVkPrior));
}

TEST_F(AppCoreTest, HalfHourKeysStepTheMomentAcrossMidnight) {
  core().HandleKey(main(), '=');
  EXPECT_EQ(program_->astronomy.currentMoment.day, 10);
  EXPECT_EQ(program_->astronomy.currentMoment.hour, 22);
  EXPECT_EQ(program_->astronomy.currentMoment.minute, 15);
  for (int i = 0; i < 4; ++i) core().HandleKey(main(), kVkOemPlus);
  EXPECT_EQ(program_->astronomy.currentMoment.day, 11);
  EXPECT_EQ(program_->astronomy.currentMoment.hour, 0);
  EXPECT_EQ(main().window()->windowTitle(), "The Moon, North Up. Thu., Mar 11, 2010");
  core().HandleKey(main(), kVkOemMinus);
  EXPECT_EQ(program_->astronomy.currentMoment.day, 10);
  EXPECT_EQ(program_->astronomy.currentMoment.hour, 23);
  EXPECT_EQ(program_->astronomy.currentMoment.minute, 45);
}

TEST_F(AppCoreTest, WindowsMenuGreysOpenWindowsAndCloseTargetsTheMainWindowAgain) {
  QAction* eclipses = core().menus().action(kWindowsMenu, 6);
  ASSERT_NE(eclipses, nullptr);
  EXPECT_TRUE(eclipses->isEnabled());
  core().DispatchMenuCommand(40024);  // Windows / Eclipses
  KindWindow* window = core().windowOfKind(kEclipsesKind);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(eclipses->isEnabled());
  EXPECT_TRUE(options().eclipsesOpen);

  core().windowMovedOrActivated(*window);
  EXPECT_EQ(core().currentWindow(), window);
  core().DispatchMenuCommand(57602);  // File / Close acts on the target
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(core().windowOfKind(kEclipsesKind), nullptr);
  EXPECT_TRUE(eclipses->isEnabled());
  EXPECT_FALSE(options().eclipsesOpen);
  EXPECT_EQ(core().currentWindow(), core().mainWindow());

  // The main window cannot be closed that way.
  core().DispatchMenuCommand(57602);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0], "Warning|Main Window cannot be closed without quiting.");
  EXPECT_NE(core().mainWindow(), nullptr);
}

TEST_F(AppCoreTest, NorthUpTurnsEastOnRightWithItAndTheChecksFollow) {
  QAction* north = core().menus().action(kOptionsMenu, 7);
  QAction* east = core().menus().action(kOptionsMenu, 8);
  ASSERT_TRUE(north && east);
  EXPECT_TRUE(north->isChecked());
  core().DispatchMenuCommand(40001);  // east off alone
  EXPECT_FALSE(options().eastOnRight);
  EXPECT_TRUE(options().northUp);
  core().DispatchMenuCommand(40000);  // north off turns east off too
  core().DispatchMenuCommand(40000);  // and on again turns both on
  EXPECT_TRUE(options().northUp);
  EXPECT_TRUE(options().eastOnRight);
  EXPECT_TRUE(north->isChecked());
  EXPECT_TRUE(east->isChecked());
  core().DispatchMenuCommand(40000);
  EXPECT_FALSE(east->isChecked());
  EXPECT_EQ(main().window()->windowTitle().left(20), "The Moon, South Up. ");
  // An Options item without an action beeps.
  core().OptionsMenuCommand(9);
  EXPECT_EQ(beeps_.count, 1);
}

// Runs the event loop until it ends or `limit` passes; the loop's exit code, or 99 when it had to
// be stopped.
int RunEventLoop(std::function<void()> first, int limitMs = 5000) {
  QTimer::singleShot(0, std::move(first));
  bool stopped = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    stopped = true;
    QCoreApplication::exit(99);
  });
  watchdog.start(limitMs);
  const int code = QCoreApplication::exec();
  return stopped ? 99 : code;
}

TEST_F(AppCoreTest, ExitEndsTheProgramAtOnceWithCompanionsOpenAndKeepsTheirPlaces) {
  for (const int kind : {kToolbarKind, kEclipsesKind}) core().OpenKindWindow(kind);
  KindWindow* eclipses = core().windowOfKind(kEclipsesKind);
  ASSERT_NE(eclipses, nullptr);
  const Rect storedPlace = options().eclipsesRect;
  program_->port.PlaceWindow(eclipses->window(), Rect{300, 300, 500, 420});  // moved, not stored

  EXPECT_EQ(RunEventLoop([&] { core().DispatchMenuCommand(57665); }), 0);  // File / Exit
  EXPECT_TRUE(core().quitRequested());
  // Every companion is still open and flagged so, where it was stored.
  for (const Flag* open : {&options().toolbarOpen, &options().eclipsesOpen,
                           &options().featureInfoOpen, &options().guideOpen,
                           &options().favoritesOpen})
    EXPECT_EQ(*open, 1);
  EXPECT_NE(core().windowOfKind(kEclipsesKind), nullptr);
  EXPECT_EQ(options().eclipsesRect, storedPlace);

  // What was saved: the flags as they were, the places as stored (Exit records none), so the
  // next start reopens them where they were.
  start();
  EXPECT_EQ(options().eclipsesRect, storedPlace);
  EXPECT_NE(core().windowOfKind(kEclipsesKind), nullptr);
  EXPECT_NE(core().windowOfKind(kToolbarKind), nullptr);
}

TEST_F(AppCoreTest, ClosingTheMainWindowEndsTheProgramAndRecordsEveryPlace) {
  core().OpenKindWindow(kEclipsesKind);
  KindWindow* eclipses = core().windowOfKind(kEclipsesKind);
  ASSERT_NE(eclipses, nullptr);
  program_->port.PlaceWindow(eclipses->window(), Rect{300, 300, 500, 420});
  QApplication::processEvents();

  EXPECT_EQ(RunEventLoop([&] { main().window()->close(); }), 0);
  EXPECT_TRUE(core().quitRequested());
  EXPECT_EQ(options().eclipsesOpen, 1);
  EXPECT_EQ(options().eclipsesRect, (Rect{300, 300, 500, 420}));
  EXPECT_FALSE(IsEmptyRect(options().mainWindowRect));
}

TEST_F(AppCoreTest, TypedPunctuationNeverMovesTheMap) {
  QApplication::setActiveWindow(main().window());
  main().setFocus();
  const Rect before = options().mapFrame;
  const int minute = program_->astronomy.currentMoment.minute;
  // Their characters have the codes of Right, Down, Page Up, Home, Left, Up and Page Down.
  for (const char typed : {'\'', '(', '!', '$', '%', '&', '"'})
    QTest::keyClick(&main(), typed);
  EXPECT_EQ(options().mapFrame, before);
  EXPECT_EQ(beeps_.count, 0);
  // The keys themselves still move it, and "_" and "+" are the minus and plus keys.
  QTest::keyClick(&main(), Qt::Key_Down);
  EXPECT_NE(options().mapFrame, before);
  QTest::keyClick(&main(), '+');
  EXPECT_NE(program_->astronomy.currentMoment.minute, minute);
}

TEST_F(AppCoreTest, PrintingPrintsTheLogOnlyFromItsOwnWindowIntoTheDocumentsFolder) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  std::vector<int> printed;
  for (const int what : {kPrintMap, kPrintObservingLog})
    registerPagePainter(what, [&printed, what](Port&, const Rect&) { printed.push_back(what); });
  // A home of the test's own, with no documents folder: the dialog starts in it.
  std::filesystem::create_directories(folder_);
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(folder_.string()));
  std::vector<QString> startFolders;
  for (const int kind : {kEclipsesKind, kObservingHistoryKind, kToolbarKind}) {
    core().OpenKindWindow(kind);
    core().windowMovedOrActivated(*core().windowOfKind(kind));
    // With no printer the page goes to a PDF file that a save dialog names.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      answer.stop();
      startFolders.push_back(dialog->directory().absolutePath());
      QMetaObject::invokeMethod(dialog, "accept");
    });
    answer.start(20);
    QTimer::singleShot(5000, [] {  // a dialog that is not answered must not hang the test
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    core().DispatchMenuCommand(57607);  // File / Print...
    std::filesystem::remove(folder_ / "Cratera.pdf");
  }
  qputenv("HOME", home);
  for (const int what : {kPrintMap, kPrintObservingLog}) registerPagePainter(what, {});
  EXPECT_EQ(printed, (std::vector<int>{kPrintMap, kPrintObservingLog, kPrintMap}));
  ASSERT_EQ(startFolders.size(), 3u);
  for (const QString& folder : startFolders)
    EXPECT_EQ(QDir(folder).canonicalPath(),
              QDir(QString::fromStdString(folder_.string())).canonicalPath());
}

TEST_F(AppCoreTest, SavedSettingsAndWindowPlacesSurviveARestart) {
  core().DispatchMenuCommand(40002);  // Metric off
  core().DispatchMenuCommand(40000);  // South up
  core().DispatchMenuCommand(57603);  // File / Save
  start();
  EXPECT_FALSE(options().northUp);
  EXPECT_FALSE(options().metric);
  EXPECT_FALSE(core().menus().action(kOptionsMenu, 10)->isChecked());
  EXPECT_EQ(main().window()->windowTitle().left(20), "The Moon, South Up. ");
}

TEST_F(AppCoreTest, CompanionsOpenClearOfTheMainWindowsMenus) {
  // Clear View and the Calendar would stand over the menus at their default places; Phase
  // Details, far to the right of them, stays where it was.
  const Rect outer = program_->port.WindowOuterRect(main().window());
  const auto* frame = qobject_cast<const QMainWindow*>(main().window());
  ASSERT_NE(frame, nullptr);
  const int menusBottom = outer.top + frame->menuBar()->sizeHint().height();
  for (const Rect* rect : {&options().clearViewRect, &options().calendarRect})
    EXPECT_GT(rect->top, menusBottom);
  EXPECT_EQ(options().phaseDetailsRect.top,
            DefaultDisplayOptions(MeasurementSystem::metric).phaseDetailsRect.top);

  // A place the user chose below the menus is kept as it is.
  options().clearViewRect = Rect{5, 300, 200, 460};
  core().DispatchMenuCommand(57603);  // File / Save
  start();
  EXPECT_EQ(options().clearViewRect, (Rect{5, 300, 200, 460}));
}

TEST_F(AppCoreTest, TheMapComesBackWhereItWasLeftUnlessItWouldBeOutOfSight) {
  // Dragged a little: the next start shows the disc where the user left it.
  core().OptionsMenuCommand(1);  // Home
  OffsetRect(options().mapFrame, 120, 45);
  const Rect left = options().mapFrame;
  core().DispatchMenuCommand(57603);  // File / Save
  start();
  EXPECT_EQ(options().mapFrame.left, left.left);
  EXPECT_EQ(options().mapFrame.top, left.top);

  // Dragged almost out of the window: Home brings it back.
  OffsetRect(options().mapFrame, 3 * main().width(), 0);
  core().DispatchMenuCommand(57603);
  start();
  EXPECT_EQ(options().mapFrame.left, 0);
  EXPECT_EQ(options().mapFrame.top, 0);
}

}  // namespace
}  // namespace cratera
