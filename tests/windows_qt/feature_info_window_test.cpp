// The Feature Information window in a started program with the map and its tools attached as
// the atlas attaches them: following the selection, the header and buttons, the two texts, links
// and words in the body, closing and reopening.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/shell_recorders.h"
#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "guide/qt/window_page_view.h"
#include "mapview/map_tools.h"
#include "mapview/qt/map_tools_qt.h"
#include "mapview/qt/map_view.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "windows/feature_info_layout.h"
#include "windows/qt/feature_info_window.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::RecordingPresenter;

MomentRecord TenthOfMarch2010() { return test_support::TenthOfMarch2010(); }

DataBuffer BufferFrom(std::string_view bytes) {
  DataBuffer buffer;
  buffer.bytes = std::make_unique<uint8_t[]>(bytes.size() + 8);
  std::memcpy(buffer.bytes.get(), bytes.data(), bytes.size());
  buffer.length = bytes.size();
  return buffer;
}

constexpr QRgb kHeaderGrey = 0xFFD0D0D0;

class FeatureInfoWindowTest : public ::testing::Test {
 protected:
  FeatureInfoWindowTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-featureinfo-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "data" / "Datafiles");
    std::ofstream(folder_ / "data" / "Datafiles" / "more.txt", std::ios::binary)
        << "The <B>second</B> page.";
    pages_.root = folder_ / "data";
    pages_.pageBaseFolder = "Guide\\Moon\\";

    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    view_ = std::make_unique<MapView>(*program_);
    tools_ = std::make_unique<MapTools>(*program_, *view_);
    info_ = std::make_unique<FeatureInfoWindow>(*program_, pages_);
    info_->AttachSelection(view_->filter(), *tools_);
    program_->core.AppStartup(StartupOptions{false, false});
    LoadCatalogue();
  }
  ~FeatureInfoWindowTest() override {
    info_.reset();
    tools_.reset();
    view_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  void LoadCatalogue() {
    Catalogue& catalogue = program_->catalogue;
    ASSERT_EQ(ReadCatalogueText(catalogue,
                                "Copernicus 9.62 N 20.08W 93 3760 1 0 5 0 0 32 150 1427\n"
                                "Mare\xCAImbrium 32.8 N 15.6W 1123 0 2 1 6 0 0 20 80 0\n"
                                "Apollo\xCA" "11 0.67 N 23.47E 0 1969 6 0 2 0 0 37 170 0\n"
                                "Copernicus\xCA" "A 9.5 N 18.9W 3 0 1 0 1 0 0 32 150 0\n"),
              0);
    ReadAlternateNames(catalogue, BufferFrom("#Sea of Showers\r\n"));
    ReadFeatureDetails(
        catalogue,
        BufferFrom("\xA5" "Copernicus\r\nCopernicus, Nicholas; Polish astronomer (1473-1543).\r\n"
                   "\xA5" "Copernicus\r\nA great crater south of Mare Imbrium. "
                   "<A HREF=\"more.txt\">More</A>\r\n"
                   "\xA5" "Mare Imbrium\r\n\"Sea of Showers.\"\r\n"
                   "\xA5" "Mare Imbrium\r\nA vast lava plain.\r\n"
                   "\xA5" "Apollo 11\r\nThe first crewed landing, July 1969.\r\n"
                   "\xA5" "Apollo 11\r\nIn Mare Tranquillitatis.\r\n"
                   "\xA5" "Copernicus A\r\nthe nearby crater Copernicus.\r\n"
                   "\xA5" "Copernicus A\r\nA small crater.\r\n"
                   "\xA5"));
    filter().Reset();
    ASSERT_EQ(filter().RebuildDisplayList(kDropUserSubset), 0);
  }

  const FeatureRecord* Record(int i) { return &program_->catalogue.records()[static_cast<std::size_t>(i)]; }
  DisplayFilter& filter() { return view_->filter(); }
  DisplayOptions& options() { return program_->settings.displayOptions; }
  KindWindow* window() { return program_->core.windowOfKind(kFeatureInfoKind); }
  std::string BodyText() {
    const PageView& view = info_->body()->view();
    return std::string(view.text.begin(), view.text.end());
  }
  // Selects the feature as a click on the map does.
  void Select(const FeatureRecord* feature, bool open = false) {
    filter().SetSelected(feature, true);
    tools_->actions().hooks().featureInfo(feature, open);
  }
  QImage Painted() {
    program_->port.RefreshWindow(window());
    return program_->port.Surface(window());
  }
  Rect Client() { return ClientRectBesideScrollBar(program_->port, *window()); }
  void Click(Rect r) {
    program_->core.leftButtonDown(*window(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    program_->core.leftButtonUp(*window(), QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  }
  // The window-pixel position of the character `offset` of the body's first line.
  int BodyX(std::string_view prefix) {
    return 6 + static_cast<int>(info_->body()->host().MeasureText(prefix).width);
  }

  std::filesystem::path folder_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  PageContext pages_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<MapView> view_;
  std::unique_ptr<MapTools> tools_;
  std::unique_ptr<FeatureInfoWindow> info_;
};

TEST_F(FeatureInfoWindowTest, FollowsTheSelectionWithItsOrigin) {
  ASSERT_NE(window(), nullptr);  // open at start-up by default
  Select(Record(0));
  EXPECT_EQ(info_->shownFeature(), Record(0));
  EXPECT_EQ(BodyText(), "Named after Copernicus, Nicholas; Polish astronomer (1473-1543).\r\n");
  Select(Record(1));
  EXPECT_EQ(BodyText(), "Name means \"Sea of Showers.\"\r\n");
  // The Guide's base folder is left as it was.
  EXPECT_EQ(pages_.pageBaseFolder, "Guide\\Moon\\");
}

TEST_F(FeatureInfoWindowTest, ForgetsItsFeatureWhenTheCatalogueIsReloaded) {
  Select(Record(0));
  info_->ForgetFeatures();
  EXPECT_EQ(info_->shownFeature(), nullptr);
  LoadCatalogue();
  Select(Record(1));
  EXPECT_EQ(BodyText(), "Name means \"Sea of Showers.\"\r\n");
}

TEST_F(FeatureInfoWindowTest, HeaderIsGreyWithItsRules) {
  Select(Record(0));
  const QImage surface = Painted();
  const int h = info_->headerHeight();
  EXPECT_EQ(h, 4 * options().featureInfoStyle.size + 9);
  const int x = Client().right - 2;
  EXPECT_EQ(surface.pixel(x, 1), kHeaderGrey);
  EXPECT_EQ(surface.pixel(x, h - 2), 0xFFA0A0A0);
  EXPECT_EQ(surface.pixel(x, h - 1), 0xFFFFFFFF);
  // Header text in the window's colour somewhere on the name's line.
  int dark = 0;
  for (int y = 1; y < options().featureInfoStyle.size + 2; ++y)
    for (int px = 4; px < 60; ++px)
      if (qGray(surface.pixel(px, y)) < 150) ++dark;
  EXPECT_GT(dark, 10);
}

TEST_F(FeatureInfoWindowTest, EmptyWindowWithoutAFeature) {
  Select(nullptr);
  const QImage surface = Painted();
  EXPECT_EQ(surface.pixel(10, info_->headerHeight() + 10), 0xFFFFFFFF);
  const Rect button = TextButtonRect(Client().right);
  EXPECT_EQ(surface.pixel(button.left + 10, button.top + 10), kHeaderGrey);
}

TEST_F(FeatureInfoWindowTest, TextButtonSwitchesToTheNotes) {
  Select(Record(0));
  Painted();
  const Rect button = TextButtonRect(Client().right);
  Click(button);
  EXPECT_EQ(info_->textMode(), FeatureTextMode::kNotes);
  EXPECT_TRUE(BodyText().starts_with("<B>Best seen:</B> Day 10 ")) << BodyText();
  EXPECT_NE(BodyText().find("A great crater"), std::string::npos);
  // The button shows the notes icon: not all of it is the header's grey.
  const QImage surface = program_->port.Surface(window());
  int coloured = 0;
  for (int y = button.top + 2; y < button.bottom - 2; ++y)
    for (int x = button.left + 2; x < button.right - 2; ++x)
      if (surface.pixel(x, y) != kHeaderGrey) ++coloured;
  EXPECT_GT(coloured, 20);
  Click(button);
  EXPECT_EQ(info_->textMode(), FeatureTextMode::kOrigin);
}

TEST_F(FeatureInfoWindowTest, PhotoButtonOnlyWithACloseup) {
  Select(Record(0));
  const Rect photo = PhotoButtonRect(Client().right);
  EXPECT_EQ(Painted().pixel(photo.left + 10, photo.top + 1), kHeaderGrey);
  Click(photo);
  EXPECT_FALSE(info_->photoShown());

  std::vector<Rect> closeups;
  info_->links().hasCloseup = [](const FeatureRecord&) { return true; };
  info_->links().drawCloseup = [&](const FeatureRecord&, const Rect& r) { closeups.push_back(r); };
  EXPECT_NE(Painted().pixel(photo.left + 10, photo.top), kHeaderGrey);  // its frame
  Click(photo);
  EXPECT_TRUE(info_->photoShown());
  ASSERT_FALSE(closeups.empty());
  EXPECT_EQ(closeups.back().top, info_->headerHeight());
  // The text button brings the text back.
  Click(TextButtonRect(Client().right));
  EXPECT_FALSE(info_->photoShown());
}

TEST_F(FeatureInfoWindowTest, HistoryRecordsAllButLiveIdentification) {
  std::vector<const FeatureRecord*> history;
  info_->links().addToHistory = [&](const FeatureRecord& f) { history.push_back(&f); };
  options().liveIdentification = 0;
  Select(Record(0));
  options().liveIdentification = 1;
  filter().SetSelected(Record(1), false);  // live identification selects without the user
  tools_->actions().hooks().featureInfo(Record(1), false);
  EXPECT_EQ(info_->shownFeature(), Record(1));
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0], Record(0));
}

TEST_F(FeatureInfoWindowTest, ClosedWindowOpensOnlyWhenAsked) {
  program_->core.CloseKindWindow(*window());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(options().featureInfoOpen, 0);
  Select(Record(2));
  EXPECT_EQ(window(), nullptr);
  Select(Record(2), true);
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(options().featureInfoOpen, 1);
  EXPECT_EQ(info_->shownFeature(), Record(2));
  EXPECT_EQ(BodyText(), "The first crewed landing, July 1969.\r\n");
}

TEST_F(FeatureInfoWindowTest, CloseStoresTheRectangleAndReopensThere) {
  Select(Record(0));
  window()->setGeometry(220, 240, 400, 260);
  QApplication::processEvents();
  const Rect outer = program_->port.WindowOuterRect(window());
  program_->core.CloseKindWindow(*window());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(options().featureInfoRect, outer);
  EXPECT_EQ(options().featureInfoStyle.fontHandle, 0u);
  program_->core.OpenKindWindow(kFeatureInfoKind);
  ASSERT_NE(window(), nullptr);
  // At the stored place (the headless platform's frame margins may shift the size a little).
  const Rect reopened = program_->port.WindowOuterRect(window());
  EXPECT_EQ(reopened.left, outer.left);
  EXPECT_EQ(reopened.top, outer.top);
  EXPECT_NEAR(RectWidth(reopened), RectWidth(outer), 8);
  EXPECT_EQ(info_->shownFeature(), Record(0));
  EXPECT_FALSE(BodyText().empty());
}

TEST_F(FeatureInfoWindowTest, ClosingReleasesTheWindowsFontsSoReopeningDoesNotGrowTheTable) {
  Select(Record(0), true);
  (void)Painted();
  const int fonts = program_->port.Fonts().Count();
  for (int i = 0; i < 5; ++i) {
    program_->core.CloseKindWindow(*window());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    program_->core.OpenKindWindow(kFeatureInfoKind);
    ASSERT_NE(window(), nullptr);
    (void)Painted();
  }
  EXPECT_EQ(program_->port.Fonts().Count(), fonts);
  // A companion closed the common way releases its style's font too.
  program_->core.OpenKindWindow(kEclipsesKind);
  KindWindow* eclipses = program_->core.windowOfKind(kEclipsesKind);
  ASSERT_NE(eclipses, nullptr);
  (void)program_->port.FontForStyle(options().eclipsesStyle);
  const std::uint32_t font = options().eclipsesStyle.fontHandle;
  program_->core.CloseKindWindow(*eclipses);
  EXPECT_FALSE(program_->port.Fonts().Contains(font));
}

TEST_F(FeatureInfoWindowTest, NewFontMovesTheBody) {
  Select(Record(0));
  options().featureInfoStyle.size = 20;
  program_->core.routes(kFeatureInfoKind).relayout(*window());
  EXPECT_EQ(info_->headerHeight(), 89);
  EXPECT_EQ(info_->body()->view().frame.top, 89);
  EXPECT_EQ(info_->body()->view().textStyle->size, 20);
}

TEST_F(FeatureInfoWindowTest, DoubleClickedWordSelectsThatFeature) {
  Select(Record(0));
  Click(TextButtonRect(Client().right));  // notes: "… south of Mare Imbrium."
  // The second line of the body, after the "Best seen" line and its paragraph.
  const PageView& body = info_->body()->view();
  std::optional<std::string> word;
  Point at{0, 0};
  for (int y = body.frame.top + 2; y < body.frame.bottom && !word; y += 3)
    for (int x = 8; x < body.frame.right && !word; x += 4) {
      std::optional<std::string> found = PageViewWordAt(info_->body()->view(), x, y);
      if (found == "Imbrium") {
        word = found;
        at = Point{x, y};
      }
    }
  ASSERT_TRUE(word.has_value());
  program_->core.doubleClicked(*window(), QPoint(at.x, at.y));
  EXPECT_EQ(filter().selected(), Record(1));
  EXPECT_TRUE(filter().userSelection());
  EXPECT_EQ(info_->shownFeature(), Record(1));
}

TEST_F(FeatureInfoWindowTest, DoubleClickedLinkOpensInTheBody) {
  Select(Record(0));
  Click(TextButtonRect(Client().right));
  Painted();
  ASSERT_EQ(pages_.linkCount, 1);
  EXPECT_EQ(pages_.links[0].target, "Datafiles\\MORE.TXT");
  const Rect link = pages_.links[0].rect;
  program_->core.doubleClicked(*window(), QPoint(link.left + 2, link.top + 2));
  EXPECT_EQ(info_->body()->view().source, "Datafiles\\MORE.TXT");
  EXPECT_EQ(BodyText(), "The <B>second</B> page.");
  EXPECT_EQ(pages_.pageBaseFolder, "Guide\\Moon\\");
}

TEST_F(FeatureInfoWindowTest, MeasureLineReplacesTheHeaderLines) {
  Select(Record(0));
  const QImage normal = Painted();
  const std::string line = "Copernicus to Mare Imbrium: 1,234.5  km ";
  info_->links().measureLine = [&]() { return &line; };
  const QImage measuring = Painted();
  // The fourth line (the atlas references) is gone.
  const int s = options().featureInfoStyle.size;
  int normalDark = 0, measuringDark = 0;
  for (int y = 3 * s + 4; y < 4 * (s + 1); ++y)
    for (int x = 4; x < 200; ++x) {
      if (qGray(normal.pixel(x, y)) < 150) ++normalDark;
      if (qGray(measuring.pixel(x, y)) < 150) ++measuringDark;
    }
  EXPECT_GT(normalDark, 10);
  EXPECT_EQ(measuringDark, 0);
}

}  // namespace
}  // namespace cratera
