// The Close-ups window, Feature Information's photo and the Browser in a started program with
// the map and its tools attached as the atlas attaches them, over a small folder of enciphered
// photographs: Craters/Copernicus, Maria/Mare Imbrium and Landing Sites/Apollo 11.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "mapview/map_tools.h"
#include "mapview/qt/map_tools_qt.h"
#include "mapview/qt/map_view.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "support/closeup_photos.h"
#include "support/shell_recorders.h"
#include "windows/qt/browser_window.h"
#include "windows/qt/closeup_window.h"
#include "windows/qt/feature_info_window.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using testing_closeups::CloseupFolder;

// Records the alerts and answers them as told.
class AnsweringPresenter final : public AlertPresenter {
 public:
  bool present(const AlertRequest& request) override {
    shown.push_back(request.title + "|" + request.text);
    return answer;
  }
  std::vector<std::string> shown;
  bool answer = true;
};

constexpr QRgb kPhotoTop = 0xFF5A8CC8;  // the photographs' upper half (90, 140, 200)

bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
         std::abs(qBlue(a) - qBlue(b)) < 24;
}

class CloseupWindowsTest : public ::testing::Test {
 protected:
  CloseupWindowsTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-closeups-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    photos_.Add("Craters", "Copernicus.CraI", 60, 40);
    photos_.Add("Maria", "Mare Imbrium.CraI", 30, 20);
    photos_.Add("Landing Sites", "Apollo 11.CraI", 40, 40);
    pages_.root = folder_;
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    view_ = std::make_unique<MapView>(*program_);
    tools_ = std::make_unique<MapTools>(*program_, *view_);
    info_ = std::make_unique<FeatureInfoWindow>(*program_, pages_);
    info_->AttachSelection(view_->filter(), *tools_);
    closeups_ = std::make_unique<CloseupWindow>(*program_, filter(), *tools_, *info_,
                                                photos_.root());
    browser_ = std::make_unique<BrowserWindow>(
        *program_, filter(), [this] { return findResult_; }, photos_.root());
    program_->core.AppStartup(StartupOptions{false, false});
    EXPECT_EQ(ReadCatalogueText(program_->catalogue,
                                "Copernicus 9.62 N 20.08W 93 3760 1 0 5 0 0 32 150 1427\n"
                                "Mare\xCAImbrium 32.8 N 15.6W 1123 0 2 1 6 0 0 20 80 0\n"
                                "Apollo\xCA" "11 0.67 N 23.47E 0 1969 6 0 2 0 0 37 170 0\n"
                                "Copernicus\xCA" "A 9.5 N 18.9W 3 0 1 0 1 0 0 32 150 0\n"
                                "Tycho 43.3 S 11.2W 85 4850 1 0 5 0 0 112 0 0\n"),
              0);
    filter().Reset();
    EXPECT_EQ(filter().RebuildDisplayList(kDropUserSubset), 0);
  }
  ~CloseupWindowsTest() override {
    browser_.reset();
    closeups_.reset();
    info_.reset();
    tools_.reset();
    view_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  const FeatureRecord* Record(int i) {
    return &program_->catalogue.records()[static_cast<std::size_t>(i)];
  }
  DisplayFilter& filter() { return view_->filter(); }
  DisplayOptions& options() { return program_->settings.displayOptions; }
  KindWindow* Window(int kind) { return program_->core.windowOfKind(kind); }
  // Selects the feature as a click on the map does.
  void Select(const FeatureRecord* feature) {
    filter().SetSelected(feature, true);
    tools_->actions().hooks().closeup(*feature);
  }
  QImage Painted(int kind) {
    program_->port.RefreshWindow(Window(kind));
    return program_->port.Surface(Window(kind));
  }
  std::string Title(int kind) { return Window(kind)->windowTitle().toStdString(); }
  Rect Client(int kind) { return program_->port.PortRect(Window(kind)); }

  std::filesystem::path folder_;
  CloseupFolder photos_;
  FixedClock clock_;
  AnsweringPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  PageContext pages_;
  const FeatureRecord* findResult_ = nullptr;
  std::unique_ptr<Program> program_;
  std::unique_ptr<MapView> view_;
  std::unique_ptr<MapTools> tools_;
  std::unique_ptr<FeatureInfoWindow> info_;
  std::unique_ptr<CloseupWindow> closeups_;
  std::unique_ptr<BrowserWindow> browser_;
};

// ---- The Close-ups window ----

TEST_F(CloseupWindowsTest, FollowsTheSelectionWithItsPhotographOrACross) {
  program_->core.OpenKindWindow(kCloseupKind, true);
  ASSERT_NE(Window(kCloseupKind), nullptr);
  EXPECT_EQ(Title(kCloseupKind), "No Closeup Available");

  Select(Record(0));
  EXPECT_EQ(Title(kCloseupKind), "Closeup of Copernicus");
  ASSERT_NE(closeups_->image(), nullptr);
  EXPECT_EQ(closeups_->image()->bounds, (Rect{0, 0, 60, 40}));

  // A lettered crater shows its parent's photograph under its own name.
  Select(Record(3));
  EXPECT_EQ(Title(kCloseupKind), "Closeup of Copernicus A");
  EXPECT_NE(closeups_->image(), nullptr);

  // Without a photograph: the title says so and the area shows its diagonals.
  Select(Record(4));
  EXPECT_EQ(Title(kCloseupKind), "No Closeup Available");
  EXPECT_EQ(closeups_->image(), nullptr);
  const QImage painted = Painted(kCloseupKind);
  const Rect client = Client(kCloseupKind);
  const int y = (client.bottom - 8) / 4 + 4;
  const int x = 4 + (y - 4) * (RectWidth(client) - 8) / (RectHeight(client) - 8);
  bool crossed = false;
  for (int dx = -2; dx <= 2; ++dx) crossed |= qGray(painted.pixel(x + dx, y)) < 64;
  EXPECT_TRUE(crossed);
}

TEST_F(CloseupWindowsTest, OpensFittedAndTheRightClickAlternatesFitAndFormerSize) {
  Select(Record(0));
  options().closeupsRect = {30, 40, 330, 340};
  program_->core.OpenKindWindow(kCloseupKind, true);
  KindWindow* window = Window(kCloseupKind);
  ASSERT_NE(window, nullptr);
  // The photograph at full size with 4 pixels round it.
  EXPECT_EQ(RectWidth(Client(kCloseupKind)), 68);
  EXPECT_EQ(RectHeight(Client(kCloseupKind)), 48);

  program_->core.rightButtonDown(*window, QPoint(10, 10));
  EXPECT_EQ(program_->port.WindowOuterRect(window), (Rect{30, 40, 330, 340}));
  program_->core.rightButtonDown(*window, QPoint(10, 10));
  EXPECT_EQ(RectWidth(Client(kCloseupKind)), 68);
  program_->core.rightButtonDown(*window, QPoint(10, 10));
  EXPECT_EQ(RectWidth(program_->port.WindowOuterRect(window)), 300);

  // Another feature: the next right click fits again.
  Select(Record(1));
  program_->core.rightButtonDown(*window, QPoint(10, 10));
  EXPECT_EQ(RectWidth(Client(kCloseupKind)), 38);
  EXPECT_EQ(RectHeight(Client(kCloseupKind)), 28);

  const Rect outer = program_->port.WindowOuterRect(window);
  program_->core.CloseKindWindow(*window);
  EXPECT_EQ(options().closeupsOpen, 0);
  EXPECT_EQ(options().closeupsRect, outer);
}

TEST_F(CloseupWindowsTest, TurnsLikeTheMapExceptForLandingSites) {
  options().closeupsRect = {30, 40, 330, 340};
  struct Case {
    const char* name;
    int record;
    bool northUp;
    bool photoTopOnTop;
  };
  const Case cases[] = {
      {"crater, north up", 0, true, true},
      {"crater, south up", 0, false, false},
      {"landing site, south up", 2, false, true},
  };
  program_->core.OpenKindWindow(kCloseupKind, true);
  for (const Case& c : cases) {
    options().northUp = c.northUp ? 1 : 0;
    Select(Record(c.record));
    program_->core.routes(kCloseupKind).refresh();
    const QImage painted = Painted(kCloseupKind);
    // The image's first row is drawn at the inset corner, at scale 1 in the fitted window.
    EXPECT_EQ(Near(painted.pixel(10, 6), kPhotoTop), c.photoTopOnTop) << c.name;
  }
}

TEST_F(CloseupWindowsTest, FeatureInformationAndTheListsKnowWhichFeaturesHaveAPhotograph) {
  const FeatureInfoLinks& links = info_->links();
  ASSERT_TRUE(links.hasCloseup);
  EXPECT_TRUE(links.hasCloseup(*Record(0)));
  EXPECT_EQ(Record(0)->closeupState, 1);
  EXPECT_TRUE(links.hasCloseup(*Record(3)));  // Copernicus A, through its parent
  EXPECT_FALSE(links.hasCloseup(*Record(4)));
  EXPECT_NE(Record(4)->closeupState, 1);

  // Feature Information never enlarges: a 60 × 40 photograph in a large body is drawn at full
  // size, framed green.
  program_->core.OpenKindWindow(kFeatureInfoKind, true);
  KindWindow* info = Window(kFeatureInfoKind);
  ASSERT_NE(info, nullptr);
  program_->port.SetPort(info);
  program_->port.PushPort(info);
  const Rect body{0, 100, 400, 400};
  links.drawCloseup(*Record(0), body);
  program_->port.PopPort();
  const QImage painted = program_->port.Surface(info);
  EXPECT_TRUE(Near(painted.pixel(4 + 10, 104 + 5), kPhotoTop));
  EXPECT_TRUE(Near(painted.pixel(4 + 30, 102), qRgb(0, 176, 0)));
}

// ---- The Browser ----

TEST_F(CloseupWindowsTest, BrowserStepsInNameOrderAndStopsAtTheEnds) {
  program_->core.OpenKindWindow(kBrowserKind, true);
  KindWindow* window = Window(kBrowserKind);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Title(kBrowserKind), "Browsing Apollo 11. Photo:1 of 3");
  EXPECT_FALSE(browser_->prevEnabled());
  EXPECT_TRUE(browser_->nextEnabled());

  program_->core.ControlCommand(*window, kBrowserPrevTag);
  EXPECT_EQ(browser_->currentIndex(), 0u);  // Prev on the first keeps the first
  program_->core.ControlCommand(*window, kBrowserNextTag);
  EXPECT_EQ(Title(kBrowserKind), "Browsing Copernicus. Photo:2 of 3");
  EXPECT_TRUE(browser_->prevEnabled());
  EXPECT_TRUE(browser_->nextEnabled());
  EXPECT_EQ(browser_->ShowBrowserImage(1, true), 1);
  EXPECT_EQ(browser_->ShowBrowserImage(1, true), 1);  // Next on the last keeps the last
  EXPECT_EQ(Title(kBrowserKind), "Browsing Mare Imbrium. Photo:3 of 3");
  EXPECT_FALSE(browser_->nextEnabled());

  struct Step {
    int key;
    std::size_t index;
  };
  const Step steps[] = {{kVkHome, 0},  {kVkRight, 1}, {kVkNext, 2}, {kVkUp, 1},
                        {kVkPrior, 0}, {kVkDown, 1},  {kVkLeft, 0}, {'M', 2},
                        {'B', 1},      {'Z', 2},      {'A', 0}};
  for (const Step& s : steps) {
    program_->core.keyDown(*window, s.key);
    EXPECT_EQ(browser_->currentIndex(), s.index) << "key " << s.key;
  }
  EXPECT_TRUE(presenter_.shown.empty());
}

TEST_F(CloseupWindowsTest, BrowserGroupsAskBeforeGoingToTheNearestName) {
  program_->core.OpenKindWindow(kBrowserKind, true);
  const std::vector<std::string> menu = browser_->FolderMenu();
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0], "All Folders and Images");
  const auto item = [&](const std::string& folder) {
    return static_cast<int>(std::find(menu.begin(), menu.end(), folder) - menu.begin()) + 1;
  };
  const std::string copernicus = "Copernicus";
  (void)browser_->ShowBrowserImage(0, false, &copernicus);

  // Cancel: the group and the photograph stay.
  presenter_.answer = false;
  browser_->ChooseFolder(item("Maria"));
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_NE(presenter_.shown[0].find("Image not found in this group."), std::string::npos);
  EXPECT_EQ(browser_->chosenFolder(), kAllFoldersItem);
  EXPECT_EQ(Title(kBrowserKind), "Browsing Copernicus. Photo:2 of 3");

  // OK: the nearest name in the new group.
  presenter_.answer = true;
  browser_->ChooseFolder(item("Maria"));
  EXPECT_EQ(browser_->chosenFolder(), item("Maria"));
  EXPECT_EQ(Title(kBrowserKind), "Browsing Mare Imbrium. Photo:1 of 1");
  // A single photograph: Next is disabled, Prev is not.
  EXPECT_FALSE(browser_->nextEnabled());
  EXPECT_TRUE(browser_->prevEnabled());

  // Back to every group: the photograph is there, so no question.
  browser_->ChooseFolder(kAllFoldersItem);
  EXPECT_EQ(presenter_.shown.size(), 2u);
  EXPECT_EQ(Title(kBrowserKind), "Browsing Mare Imbrium. Photo:3 of 3");
}

TEST_F(CloseupWindowsTest, BrowserFindsAndSelectsFeaturesAndResizes) {
  program_->core.OpenKindWindow(kBrowserKind, true);
  KindWindow* window = Window(kBrowserKind);
  ASSERT_NE(window, nullptr);

  // Find: the photograph of the feature found; a cancelled Find changes nothing.
  program_->core.ControlCommand(*window, kBrowserFindTag);
  EXPECT_EQ(browser_->imageName(), "Apollo 11");
  findResult_ = Record(3);  // Copernicus A
  program_->core.ControlCommand(*window, kBrowserFindTag);
  EXPECT_EQ(browser_->imageName(), "Copernicus");

  // A double click on the photograph selects its feature.
  program_->core.doubleClicked(*window, QPoint(40, 60));
  EXPECT_EQ(filter().selected(), Record(0));
  EXPECT_EQ(beeps_.count, 1);  // the Browser's creation beeps; the double click found it

  // Resize: the window fits each photograph, at least 280 wide for its controls.
  program_->core.ControlCommand(*window, kBrowserResizeTag);
  EXPECT_EQ(options().browserResize, 1);
  EXPECT_EQ(RectWidth(Client(kBrowserKind)), 288);
  EXPECT_EQ(RectHeight(Client(kBrowserKind)), 40 + 52);
  program_->core.ControlCommand(*window, kBrowserFullTag);
  EXPECT_EQ(options().browserFull, 1);

  const Rect outer = program_->port.WindowOuterRect(window);
  program_->core.CloseKindWindow(*window);
  EXPECT_EQ(options().browserOpen, 0);
  EXPECT_EQ(options().browserRect, outer);

  // Opened again with Resize on, at its corner, fitted to the photograph it shows.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  options().browserRect = {50, 60, 450, 460};
  program_->core.OpenKindWindow(kBrowserKind, true);
  EXPECT_EQ(browser_->imageName(), "Copernicus");
  EXPECT_EQ(program_->port.WindowOuterRect(Window(kBrowserKind)).left, 50);
  EXPECT_EQ(RectWidth(Client(kBrowserKind)), 288);
  EXPECT_EQ(RectHeight(Client(kBrowserKind)), 40 + 52);
}

TEST_F(CloseupWindowsTest, BrowserNamesAPhotographThatWillNotLoadAndCopesWithNone) {
  // Whole cipher blocks that hold no picture.
  std::ofstream(photos_.root() / "Craters" / "Broken.CraI", std::ios::binary)
      << std::string(16, 'x');
  program_->core.OpenKindWindow(kBrowserKind, true);
  const std::string broken = "Broken";
  (void)browser_->ShowBrowserImage(0, false, &broken);
  EXPECT_EQ(Title(kBrowserKind), "Browsing Broken. Photo:2 of 4");
  EXPECT_EQ(browser_->image(), nullptr);
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0], "A necessary resource was missing.|Broken");
  (void)Painted(kBrowserKind);  // draws the strip and no photograph

  // No photographs at all: nothing to step to, nothing to select.
  program_->core.CloseKindWindow(*Window(kBrowserKind));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  browser_.reset();
  browser_ = std::make_unique<BrowserWindow>(*program_, filter(), [] { return nullptr; },
                                             folder_ / "no photographs");
  program_->core.OpenKindWindow(kBrowserKind, true);
  ASSERT_NE(Window(kBrowserKind), nullptr);
  EXPECT_EQ(Title(kBrowserKind), "No Images to Browse");
  EXPECT_FALSE(browser_->prevEnabled());
  EXPECT_FALSE(browser_->nextEnabled());
  program_->core.keyDown(*Window(kBrowserKind), kVkRight);
  program_->core.keyDown(*Window(kBrowserKind), 'K');
  EXPECT_EQ(browser_->FolderMenu().size(), 1u);
  const int beepsBefore = beeps_.count;
  program_->core.doubleClicked(*Window(kBrowserKind), QPoint(40, 60));
  EXPECT_EQ(beeps_.count, beepsBefore + 1);
}

}  // namespace
}  // namespace cratera
