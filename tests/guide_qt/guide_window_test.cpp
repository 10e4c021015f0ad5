// The Guide window in a started program, over a small Guide written by the test: opening at the
// stored chapter, Prev and Next, the chapter list, Help Topics and the chapter the Guide reopens
// at, links, double-clicked words, and a damaged page-count file.

#include "guide/qt/guide_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/cipher.h"
#include "guide/page_view.h"
#include "guide/qt/window_page_view.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/qt/qt_text.h"
#include "shell/window_kinds.h"
#include "support/shell_recorders.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;
using test_support::CountingBeeps;
using test_support::RecordingPresenter;

class GuideWindowTest : public ::testing::Test {
 protected:
  GuideWindowTest()
      : folder_(fs::temp_directory_path() /
                ("cratera-guide-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    fs::remove_all(folder_);
    pages_.root = folder_ / "data";
    Page("Introduction/Page 1", "<BODY>Welcome. <A HREF=\"../History/Page 2\">Galileo</A></BODY>");
    Page("Introduction/Page 2", "<BODY>Second page</BODY>");
    Page("History/Page 1", "<BODY>History one</BODY>");
    Page("History/Page 2", "<BODY>History two</BODY>");
    Page("History/Page 3", "<BODY>History three</BODY>");
    Page("Definitions/Page 1", "<BODY>Albedo</BODY>");
    Page("Definitions/Page 13", "<BODY>Mare, mascon</BODY>");
    Page("Help/Page 1", "<BODY>Mascon here</BODY>");
    Page("Credits/Page 1", "<BODY>Thanks</BODY>");
    Page("Nightly Views/Day 14/Page 1", "<BODY>Full</BODY>");
    PageInfo("2\n0\n3\n0\n0\n0\n0\n0\n0\n0\n0\n13\n1\n1\n0\n0\n"
             "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n1\n");
  }
  ~GuideWindowTest() override {
    guide_.reset();
    program_.reset();
    fs::remove_all(folder_);
  }

  void Page(const std::string& path, std::string text) {
    const fs::path file = pages_.root / "Guide" / path;
    fs::create_directories(file.parent_path());
    text.resize((text.size() + 7) / 8 * 8, '\0');
    ASSERT_EQ(EncipherBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size()), 0);
    std::ofstream(file, std::ios::binary) << text;
  }
  void PageInfo(const std::string& text) {
    fs::create_directories(pages_.root / "Datafiles");
    std::ofstream(pages_.root / "Datafiles" / "pageInfo", std::ios::binary) << text;
  }
  // Starts the program, which opens the Guide as at a first start, at the stored chapter.
  void Start(int storedChapter = 1) {
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    guide_ = std::make_unique<GuideWindow>(*program_, pages_);
    program_->core.AppStartup(StartupOptions{false, false});
    options().guideChapter = static_cast<std::int16_t>(storedChapter);
    if (window() != nullptr) Close();
    options().guideChapter = static_cast<std::int16_t>(storedChapter);
    Open();
  }
  void Open() {
    program_->core.OpenKindWindow(kGuideKind, true);
    ASSERT_NE(window(), nullptr);
    program_->port.PlaceWindow(window(), Rect{100, 100, 500, 500});
    QApplication::processEvents();
    program_->core.windowResized(*window());
  }
  void Close() {
    program_->core.CloseKindWindow(*window());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Control(int tag) { program_->core.ControlCommand(*window(), tag); }
  void Choose(int position) {
    QWidget* list = nullptr;
    for (QWidget* child : window()->findChildren<QWidget*>())
      if (ControlTag(child) == kGuideChapterListTag) list = child;
    ASSERT_NE(list, nullptr);
    ControlItem item;
    item.window = list;
    item.controlKind = kControlComboBox;
    SetControlValue(item, position);
    Control(kGuideChapterListTag);
  }
  std::string Title() { return toWindows1252(window()->windowTitle()); }
  std::string Text() {
    const PageView& view = guide_->view()->view();
    return std::string(view.text.begin(), view.text.end());
  }
  DisplayOptions& options() { return program_->settings.displayOptions; }
  KindWindow* window() { return program_->core.windowOfKind(kGuideKind); }

  fs::path folder_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  PageContext pages_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<GuideWindow> guide_;
};

TEST_F(GuideWindowTest, PrevNextAndTheChapterListStepThroughThePages) {
  Start(3);
  EXPECT_EQ(Title(), "History Page 1 of 3");
  EXPECT_EQ(Text(), "<BODY>History one</BODY>");
  EXPECT_FALSE(guide_->prevEnabled());
  EXPECT_TRUE(guide_->nextEnabled());
  EXPECT_EQ(options().guideOpen, 1);

  Control(kGuideNextTag);
  Control(kGuideNextTag);
  EXPECT_EQ(Title(), "History Page 3 of 3");
  EXPECT_EQ(Text(), "<BODY>History three</BODY>");
  EXPECT_TRUE(guide_->prevEnabled());
  EXPECT_FALSE(guide_->nextEnabled());
  Control(kGuidePrevTag);
  EXPECT_EQ(Title(), "History Page 2 of 3");
  EXPECT_TRUE(guide_->prevEnabled() && guide_->nextEnabled());

  // A one-page chapter: both off. The separator keeps the chapter on view.
  Choose(14);
  EXPECT_EQ(Title(), "Credits Page 1 of 1");
  EXPECT_FALSE(guide_->prevEnabled() || guide_->nextEnabled());
  Choose(kGuideSeparatorEntry);
  EXPECT_EQ(Title(), "Credits Page 1 of 1");
  EXPECT_EQ(Text(), "<BODY>Thanks</BODY>");

  Choose(30);  // "Full Moon - Day 14"
  EXPECT_EQ(Title(), "Day 14 Page 1 of 1");
  EXPECT_EQ(Text(), "<BODY>Full</BODY>");

  // A page that cannot be read leaves the previous one on view under the new title.
  Choose(2);
  EXPECT_EQ(Title(), "Observing Tools Page 1 of 0");
  EXPECT_EQ(Text(), "<BODY>Full</BODY>");
  EXPECT_FALSE(guide_->prevEnabled());
  EXPECT_TRUE(guide_->nextEnabled());
}

TEST_F(GuideWindowTest, HelpTopicsDoesNotChangeTheChapterTheGuideReopensAt) {
  Start(3);
  Choose(1);
  EXPECT_EQ(options().guideChapter, 1) << "a chapter the user picks is remembered at once";

  program_->core.DispatchMenuCommand(kHelpTopicsCommand);
  EXPECT_EQ(Title(), "Help Page 1 of 1");
  EXPECT_EQ(guide_->chosenListPosition(), kGuideHelpChapter);
  Close();
  EXPECT_EQ(options().guideChapter, 1);
  EXPECT_EQ(options().guideOpen, 0);
  Open();
  EXPECT_EQ(Title(), "Introduction Page 1 of 2");

  // Help Topics on a closed Guide opens it at Help; closing it keeps the chapter stored.
  Close();
  program_->core.DispatchMenuCommand(kHelpTopicsCommand);
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(Title(), "Help Page 1 of 1");
  EXPECT_EQ(options().guideChapter, 1);
  // A chapter picked after the help command is the one remembered.
  Choose(3);
  Close();
  EXPECT_EQ(options().guideChapter, 3);
  Open();
  EXPECT_EQ(Title(), "History Page 1 of 3");
}

TEST_F(GuideWindowTest, ALinkOpensItsPageInTheSameViewAndWordsAreLookedUp) {
  Start(1);
  program_->port.RefreshWindow(window());
  ASSERT_EQ(pages_.linkCount, 1);
  const Rect link = pages_.links[0].rect;
  const QPoint middle((link.left + link.right) / 2, (link.top + link.bottom) / 2);
  program_->core.leftButtonDown(*window(), middle);
  program_->core.leftButtonUp(*window(), middle);
  EXPECT_EQ(Text(), "<BODY>History two</BODY>");
  EXPECT_EQ(Title(), "Introduction Page 1 of 2") << "the title and buttons stay";
  EXPECT_EQ(guide_->baseFolder(), "Guide\\HISTORY\\");

  // "History" names no feature: the glossary page of H is not there, so the page stays (a beep).
  std::vector<std::string> looked;
  bool found = false;
  guide_->links().selectFeature = [&](std::string_view word) {
    looked.emplace_back(word);
    return found;
  };
  const QPoint onWord(12, kGuideStripHeight + 8);
  program_->core.doubleClicked(*window(), onWord);
  EXPECT_EQ(looked, std::vector<std::string>{"History"});
  EXPECT_EQ(Text(), "<BODY>History two</BODY>");
  EXPECT_EQ(beeps_.count, 1);

  // A word starting with M opens the thirteenth glossary page; the Guide is remembered there.
  Choose(kGuideHelpChapter);
  program_->core.doubleClicked(*window(), onWord);
  EXPECT_EQ(looked.back(), "Mascon");
  EXPECT_EQ(Text(), "<BODY>Mare, mascon</BODY>");
  EXPECT_EQ(guide_->baseFolder(), "Guide\\Definitions\\");
  EXPECT_EQ(options().guideChapter, kGuideHelpChapter);

  // A word that names a feature only selects it.
  found = true;
  Choose(1);
  program_->core.doubleClicked(*window(), onWord);
  EXPECT_EQ(looked.back(), "Welcome");
  EXPECT_EQ(Text().rfind("<BODY>Welcome.", 0), 0u);

  // Double-clicking where no word is beeps.
  const int beeps = beeps_.count;
  program_->core.doubleClicked(*window(), QPoint(300, 300));
  EXPECT_EQ(beeps_.count, beeps + 1);
}

TEST_F(GuideWindowTest, AWordFoundInsideAFontTagLeavesThePageSizeAsItWas) {
  Page("Credits/Page 1", "<FONT SIZE=5><B>Moon Credits</B></FONT><P>Thanks to everyone. " +
                             std::string(400, 'x') + "</BODY>");
  Start(14);
  const PageView& view = guide_->view()->view();
  const int height = view.contentHeight;
  guide_->links().selectFeature = [](std::string_view) { return true; };
  program_->core.doubleClicked(*window(), QPoint(12, kGuideStripHeight + 10));
  guide_->RelayoutGuide(*window());
  EXPECT_EQ(view.contentHeight, height);
}

TEST_F(GuideWindowTest, ADamagedPageCountFileWarnsOrLeavesEveryChapterEmpty) {
  std::string tooMany;
  for (int i = 0; i < 49; ++i) tooMany += "3\n";
  PageInfo(tooMany);
  Start(3);
  bool warned = false;
  for (const std::string& shown : presenter_.shown)
    warned = warned || shown.find("Too Many Guide Chapters") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_EQ(Title(), "History Page 1 of 3");

  fs::remove(pages_.root / "Datafiles" / "pageInfo");
  guide_.reset();
  program_.reset();
  Start(3);
  EXPECT_EQ(Title(), "History Page 1 of 0");
  EXPECT_EQ(Text(), "<BODY>History one</BODY>");
  EXPECT_FALSE(guide_->prevEnabled());
  EXPECT_TRUE(guide_->nextEnabled());
}

}  // namespace
}  // namespace cratera
