// Page layout with a fixed-advance font: every character is 6 pixels wide and a line is as tall as
// the style's size (12 unless a page changes it). The view's frame starts at x 0, so the text
// column starts at x 6 (the left margin).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "guide/fake_page_host.h"
#include "guide/page_layout.h"
#include "guide/page_view.h"

namespace cratera {
namespace {

using testing::FakeImage;
using testing::FakePageHost;

constexpr Color kTextColor = RgbColor(10, 20, 30);

class PageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultTextStyle(style);
    style.color = kTextColor;
    view = PageViewCreate(host, context);
    view->textStyle = &style;
    // A 400-pixel text column from x 6 to 406.
    PageViewSetFrame(*view, Rect{0, 0, 406, 300});
    context.imageLoader = [this](const std::string& path) -> std::unique_ptr<ImageObject> {
      loadedImages.push_back(path);
      if (path.ends_with("PIC.JPG")) return FakeImage(50, 40);
      return nullptr;
    };
  }

  // Sets the page (which measures it, as a window does) and draws it once.
  void Show(std::string_view page) {
    PageViewSetText(*view, page);
    host.ClearDrawing();
    PageViewDraw(*view);
  }

  const FakePageHost::DrawnText& Drawn(std::string_view text) {
    const FakePageHost::DrawnText* found = host.Find(text);
    EXPECT_NE(found, nullptr) << "nothing drawn holds \"" << text << "\"";
    static const FakePageHost::DrawnText kNone{0, 0, "", 0, 0, 0};
    return found ? *found : kNone;
  }

  FakePageHost host;
  PageContext context;
  TextStyle style{};
  std::unique_ptr<PageView> view;
  std::vector<std::string> loadedImages;
};

TEST_F(PageViewTest, PlainTextAtTheMarginInTheStyle) {
  Show("Hello world");
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts[0].x, 6);
  EXPECT_EQ(host.texts[0].y, 0);
  EXPECT_EQ(host.texts[0].text, "Hello world");
  EXPECT_EQ(host.texts[0].size, 12);
  EXPECT_EQ(host.texts[0].color, kTextColor);
  // The pass fills its rectangle with the page colour and clips to the column.
  ASSERT_FALSE(host.fills.empty());
  EXPECT_EQ(host.fills[0].rect, (Rect{0, 0, 406, 300}));
  EXPECT_EQ(host.fills[0].color, kWhitePage);
  ASSERT_EQ(host.clips.size(), 1u);
  EXPECT_EQ(host.clips[0], (Rect{6, 0, 406, 300}));
  EXPECT_EQ(host.clipDepth, 0);
}

TEST_F(PageViewTest, LineBreaksBecomeOneSpace) {
  Show("A\r\nB\n\nC");
  EXPECT_EQ(host.AllText(), "A B C");
}

TEST_F(PageViewTest, FontSizeThreeIsEighteenPixelsAndEndsWithFontEnd) {
  Show("A <FONT SIZE=3>Big</FONT> C");
  EXPECT_EQ(Drawn("A ").size, 12);
  EXPECT_EQ(Drawn("Big").size, 18);
  EXPECT_EQ(Drawn("Big").x, 6 + 2 * 6);
  EXPECT_EQ(Drawn(" C").size, 12);
  EXPECT_EQ(Drawn(" C").x, 6 + 5 * 6);
  EXPECT_EQ(style.size, 12);
}

TEST_F(PageViewTest, FontWithoutSizeKeepsTheSizeAndTakesTheColour) {
  Show("<FONT COLOR=\"#00FF00\">G</FONT>x");
  EXPECT_EQ(Drawn("G").size, 12);
  EXPECT_EQ(Drawn("G").color, RgbColor(0, 255, 0));
  EXPECT_EQ(Drawn("x").color, kTextColor);
  // The window's colour is given back after the pass.
  EXPECT_EQ(style.color, kTextColor);
}

TEST_F(PageViewTest, PageWithoutBodyStaysWhite) {
  Show("Text");
  EXPECT_EQ(view->background, kWhitePage);
}

TEST_F(PageViewTest, BodyWithoutColoursUsesThePageDefaults) {
  Show("<BODY>Go <A HREF=\"PAGE2\">there</A> now");
  EXPECT_EQ(view->background, RgbColor(255, 238, 204));
  // The measuring pass already found the colour, so the drawing pass starts with it.
  ASSERT_GE(host.fills.size(), 2u);
  EXPECT_EQ(host.fills[0].color, RgbColor(255, 238, 204));
  EXPECT_EQ(host.fills[1].rect, view->frame);
  EXPECT_EQ(host.fills[1].color, RgbColor(255, 238, 204));
  // Links are pure red and underlined; the text around them is not.
  EXPECT_EQ(Drawn("there").color, RgbColor(255, 0, 0));
  EXPECT_EQ(Drawn("there").styleBits, kStyleUnderline);
  EXPECT_EQ(Drawn("Go").color, kTextColor);
  EXPECT_EQ(Drawn("now").color, kTextColor);
  EXPECT_EQ(Drawn("now").styleBits, 0);
}

TEST_F(PageViewTest, BodyColoursAreRead) {
  Show("<body bgcolor=\"#000010\" link=\"#0000FF\" text=\"#112233\"><b>Bold</b> "
       "<a href=\"X\">link</a>");
  EXPECT_EQ(view->background, RgbColor(0, 0, 16));
  EXPECT_EQ(Drawn("Bold").color, RgbColor(0x11, 0x22, 0x33));
  EXPECT_EQ(Drawn("link").color, RgbColor(0, 0, 255));
}

TEST_F(PageViewTest, OnlyTheQuoteEntityYieldsACharacter) {
  Show("a&quot;b&amp;c&lt;d&nbsp;e&QUOT;f");
  EXPECT_EQ(host.AllText(), "a\"bcdef");
}

TEST_F(PageViewTest, TagsAndEntitiesWithoutTheirEndEndAtTheText) {
  Show("Hello <B");
  EXPECT_EQ(host.AllText(), "Hello ");
  Show("A&quot");
  EXPECT_EQ(host.AllText(), "A\"");
  Show("A&amp B C");
  EXPECT_EQ(host.AllText(), "A");
}

struct StyleCase {
  const char* name;
  const char* page;
  const char* piece;
  std::uint16_t styleBits;
};

class PrefixMatchingTest : public PageViewTest,
                           public ::testing::WithParamInterface<StyleCase> {};

TEST_P(PrefixMatchingTest, StyleOfThePiece) {
  Show(GetParam().page);
  EXPECT_EQ(Drawn(GetParam().piece).styleBits, GetParam().styleBits);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, PrefixMatchingTest,
    ::testing::Values(
        StyleCase{"list_underlines", "<UL>in</UL>out", "in", kStyleUnderline},
        StyleCase{"list_end_stops_underlining", "<UL>in</UL>out", "out", 0},
        StyleCase{"big_is_bold", "<BIG>big", "big", kStyleBold},
        StyleCase{"image_with_attribute_first_is_italic", "<IMG ALT=\"x\" SRC=\"pic.jpg\">it",
                  "it", kStyleItalic},
        StyleCase{"bold_italic", "<B><I>both</I></B>", "both", kStyleBold | kStyleItalic}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageViewTest, ImageTagWithAnotherAttributeFirstLoadsNothing) {
  Show("<IMG ALT=\"x\" SRC=\"pic.jpg\">it");
  EXPECT_TRUE(loadedImages.empty());
  EXPECT_TRUE(host.images.empty());
}

TEST_F(PageViewTest, TextBeforeAnUnrecognisedTagIsDiscarded) {
  Show("Lost<H1>Heading</H1>Kept<TH>also lost<TR>Shown");
  EXPECT_EQ(host.AllText(), "Shown");
}

TEST_F(PageViewTest, TitleIsNeverShown) {
  Show("<TITLE>Secret</TITLE>Shown");
  EXPECT_EQ(host.AllText(), "Shown");
}

TEST_F(PageViewTest, TextAfterTheBodyEndIsIgnored) {
  Show("Shown</BODY>Hidden<B>more");
  EXPECT_EQ(host.AllText(), "Shown");
}

TEST_F(PageViewTest, ParagraphsLeaveALineBetweenThem) {
  Show("One<P>Two<P>Three");
  EXPECT_EQ(Drawn("One").y, 0);
  EXPECT_EQ(Drawn("Two").y, 24);
  // An open paragraph adds one more line before the next.
  EXPECT_EQ(Drawn("Three").y, 60);
}

TEST_F(PageViewTest, CentredParagraph) {
  Show("<P ALIGN=CENTER>Mid");
  EXPECT_EQ(Drawn("Mid").x, 6 + (400 - 18) / 2);
}

TEST_F(PageViewTest, BlockquoteIndentsBothSides) {
  PageViewSetFrame(*view, Rect{0, 0, 106, 300});  // 100-pixel column: 20 characters
  Show("<BLOCKQUOTE>AAAA BBBB CCCC</BLOCKQUOTE>Back");
  // 20 pixels are left between the indents: three characters and a bit.
  EXPECT_EQ(Drawn("AAA").x, 46);
  EXPECT_EQ(Drawn("Back").x, 6);
}

TEST_F(PageViewTest, BreakAfterACentredLineAddsNoBlankLine) {
  Show("<CENTER>Hello<BR>World");
  EXPECT_EQ(Drawn("World").y - Drawn("Hello").y, 12);
  Show("Hello<BR><BR>World");
  EXPECT_EQ(Drawn("World").y - Drawn("Hello").y, 24);
  Show("Hello<BR>World");
  EXPECT_EQ(Drawn("World").y - Drawn("Hello").y, 12);
}

TEST_F(PageViewTest, LongWordIsSplitAtTheFittedLength) {
  PageViewSetFrame(*view, Rect{0, 0, 66, 300});  // 60 pixels: ten characters
  Show("ABCDEFGHIJKLMNOPQRSTUVWXY");
  ASSERT_EQ(host.texts.size(), 3u);
  EXPECT_EQ(host.texts[0].text, "ABCDEFGHIJ");
  EXPECT_EQ(host.texts[1].text, "KLMNOPQRST");
  EXPECT_EQ(host.texts[2].text, "UVWXY");
  EXPECT_EQ(host.texts[1].y, 12);
  EXPECT_EQ(host.texts[2].y, 24);
}

TEST_F(PageViewTest, LinesBreakAfterTheLastSpace) {
  PageViewSetFrame(*view, Rect{0, 0, 66, 300});
  Show("AAA BBB CCC");
  ASSERT_EQ(host.texts.size(), 2u);
  EXPECT_EQ(host.texts[0].text, "AAA BBB ");
  EXPECT_EQ(host.texts[1].text, "CCC");
}

// Pages laid out in a 60-pixel column (ten characters a line), and the lines drawn.
struct WrapCase {
  const char* page;
  std::vector<std::string> lines;
};

class WrappedLinesTest : public PageViewTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrappedLinesTest, Lines) {
  PageViewSetFrame(*view, Rect{0, 0, 66, 300});
  Show(GetParam().page);
  std::vector<std::string> lines;
  int lastY = -1;
  for (const FakePageHost::DrawnText& drawn : host.texts) {
    if (drawn.y == lastY)
      lines.back() += drawn.text;
    else
      lines.push_back(drawn.text);
    lastY = drawn.y;
    if (drawn.y == 0 || drawn.text.empty()) continue;
    // A wrapped line starts at the left edge, never with a blank.
    EXPECT_NE(drawn.text.front(), ' ') << drawn.text;
  }
  EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    PageViewTest, WrappedLinesTest,
    ::testing::Values(
        // The line is full just before a blank: the blank is dropped, not carried over.
        WrapCase{"AAAAAAAAAA BBB", {"AAAAAAAAAA", "BBB"}},
        WrapCase{"AAAA BBBBB CCCCCCCCC DD", {"AAAA BBBBB", "CCCCCCCCC ", "DD"}},
        // A word in a run of its own (after a tag) that does not fit moves whole to the next
        // line, whether or not its run starts with a blank...
        WrapCase{"AAAAAAA <B>fission</B>", {"AAAAAAA ", "fission"}},
        WrapCase{"AAAAAAA<I> fission</I>", {"AAAAAAA", "fission"}},
        WrapCase{"AAAAAAAA<B>earth</B>shine", {"AAAAAAAA", "earthshine"}},
        // ...and only a word longer than a whole line is split.
        WrapCase{"AAA <B>BBBBBBBBBBBBB</B>", {"AAA ", "BBBBBBBBBB", "BBB"}},
        WrapCase{"ABCDEFGHIJKLMNOPQRSTUVWXY", {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXY"}}));

TEST_F(PageViewTest, LinkMovedToTheNextLineIsFoundThere) {
  PageViewSetFrame(*view, Rect{0, 0, 66, 300});
  Show("AAAAAAA <A HREF=\"PAGE2\">earthshine</A>");
  ASSERT_EQ(context.linkCount, 1);
  EXPECT_EQ(Drawn("earthshine").y, 12);
  EXPECT_EQ(context.links[0].rect, (Rect{6, 12, 66, 24}));
  EXPECT_EQ(PageViewLinkAt(*view, 10, 15), 1);
  EXPECT_EQ(PageViewLinkAt(*view, 58, 5), 0);
  EXPECT_EQ(PageViewWordAt(*view, 10, 15), "earthshine");
}

TEST_F(PageViewTest, EveryLineTakesAtLeastOneCharacter) {
  PageViewSetFrame(*view, Rect{0, 0, 8, 300});  // 2 pixels: not even one character fits
  Show("AB CD E");
  // Each line is then as long as the rest of the run up to its last space.
  ASSERT_EQ(host.texts.size(), 2u);
  EXPECT_EQ(host.texts[0].text, "AB CD ");
  EXPECT_EQ(host.texts[1].text, "E");
  Show("ABC");
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts[0].text, "ABC");
}

TEST_F(PageViewTest, TableCellWidthIsAPercentageOfTheTable) {
  for (const char* width : {"25", "25%", "\"25\""}) {
    Show(std::string("<TABLE WIDTH=400><TR><TD WIDTH=") + width + ">A</TD><TD WIDTH=" + width +
         ">B</TD></TR></TABLE>");
    EXPECT_EQ(Drawn("A").x, 6) << width;
    EXPECT_EQ(Drawn("B").x, 106) << width;
    EXPECT_EQ(Drawn("B").y, 0) << width;
  }
}

TEST_F(PageViewTest, TableWidthIsIgnoredWhilePrinting) {
  const char* page = "<TABLE WIDTH=200><TR><TD WIDTH=25>A</TD><TD WIDTH=25>B</TD></TR></TABLE>";
  Show(page);
  EXPECT_EQ(Drawn("B").x, 56);
  host.printing = true;
  Show(page);
  EXPECT_EQ(Drawn("B").x, 106);
  // A percentage of the column.
  host.printing = false;
  Show("<TABLE WIDTH=50%><TR><TD WIDTH=50>A</TD><TD>B</TD></TR></TABLE>");
  EXPECT_EQ(Drawn("B").x, 106);
}

TEST_F(PageViewTest, RowIsAsTallAsItsTallestCell) {
  Show("<TABLE><TR><TD WIDTH=10>AAAA BBBB CCCC</TD><TD WIDTH=50>X</TD></TR></TABLE><BR>After");
  // The 40-pixel first column wraps its text over three lines (36 pixels with the last line);
  // the table end adds a line, the break another.
  EXPECT_EQ(Drawn("CCCC").y, 24);
  EXPECT_EQ(Drawn("X").x, 46);
  EXPECT_EQ(Drawn("After").y, 36 + 12 + 12);
}

TEST_F(PageViewTest, FortiethLinkAlertsOncePerDrawingPass) {
  std::string page;
  for (int i = 0; i < kMaxPageLinks; ++i) page += "<A HREF=\"P" + std::to_string(i) + "\">L</A> ";
  PageViewSetText(*view, page);
  EXPECT_TRUE(host.alerts.empty());  // measuring shows nothing
  PageViewDraw(*view);
  ASSERT_EQ(host.alerts.size(), 1u);
  EXPECT_EQ(host.alerts[0], "Too Many Links!");
  PageViewDraw(*view);
  EXPECT_EQ(host.alerts.size(), 2u);
  EXPECT_EQ(context.linkCount, kMaxPageLinks);
}

TEST_F(PageViewTest, LinksBeyondTheFortiethAreNotRecorded) {
  std::string page;
  for (int i = 0; i < kMaxPageLinks + 1; ++i) page += "<A HREF=\"P" + std::to_string(i) + "\">L</A> ";
  Show(page);
  EXPECT_EQ(host.alerts.size(), 2u);
  EXPECT_EQ(context.linkCount, kMaxPageLinks);
  EXPECT_EQ(context.links[kMaxPageLinks - 1].target, "P39");
}

TEST_F(PageViewTest, LinkHitTest) {
  Show("Go <A HREF=\"PAGE2\">there</A> now");
  ASSERT_EQ(context.linkCount, 1);
  EXPECT_EQ(context.links[0].rect, (Rect{24, 0, 54, 12}));
  EXPECT_EQ(context.links[0].target, "PAGE2");
  EXPECT_EQ(PageViewLinkAt(*view, 24, 0), 1);
  EXPECT_EQ(PageViewLinkAt(*view, 53, 11), 1);
  EXPECT_EQ(PageViewLinkAt(*view, 54, 5), 0);   // right edge excluded
  EXPECT_EQ(PageViewLinkAt(*view, 30, 12), 0);  // bottom edge excluded
  EXPECT_EQ(PageViewLinkAt(*view, 23, 5), 0);
  view->active = false;
  EXPECT_EQ(PageViewLinkAt(*view, 30, 5), 0);
}

TEST_F(PageViewTest, WordHitTest) {
  Show("Crater 42nd Mare");  // "Crater" at x 6..42, "42nd" at 48..72, "Mare" at 78..102
  EXPECT_EQ(PageViewWordAt(*view, 20, 5), "Crater");
  EXPECT_EQ(PageViewWordAt(*view, 80, 5), "Mare");
  // A word starting with a digit is the empty word.
  EXPECT_EQ(PageViewWordAt(*view, 50, 5), "");
  // Right of the text, or below the last line: no word.
  EXPECT_EQ(PageViewWordAt(*view, 200, 5), std::nullopt);
  EXPECT_EQ(PageViewWordAt(*view, 20, 50), std::nullopt);
  // The hit test leaves the view drawing.
  EXPECT_TRUE(view->drawing);
  EXPECT_FALSE(view->hitTesting);
}

TEST_F(PageViewTest, WordHitTestOnTheSecondLine) {
  PageViewSetFrame(*view, Rect{0, 0, 66, 300});
  Show("AAA BBB Copernicus crater");  // "AAA BBB ", "Copernicus", "crater"
  EXPECT_EQ(PageViewWordAt(*view, 20, 15), "Copernicus");
  EXPECT_EQ(PageViewWordAt(*view, 20, 30), "crater");
  EXPECT_EQ(PageViewWordAt(*view, 10, 2), "AAA");
}

TEST_F(PageViewTest, WordHitTestStopsAtAccentsAndPunctuation) {
  Show("M\xFCller, Tycho.");
  EXPECT_EQ(PageViewWordAt(*view, 8, 5), "M");
  EXPECT_EQ(PageViewWordAt(*view, 60, 5), "Tycho");
}

TEST_F(PageViewTest, ScrollBarRangeAndScrolling) {
  PageViewSetFrame(*view, Rect{0, 0, 406, 100});
  std::string page;
  for (int i = 0; i < 20; ++i) page += "L<BR>";
  PageViewSetText(*view, page);
  // 20 lines of 12, the last (empty) run's bottom margin of one font size, 5 spare pixels.
  EXPECT_EQ(view->contentHeight, 20 * 12 + 12);
  EXPECT_EQ(host.scrollMaximum, 252 + 5 - 100);
  EXPECT_EQ(host.scrollPosition, 0);

  PageViewScroll(*view, ScrollAction::kLineDown, 0);
  EXPECT_EQ(view->scrollOffset, 8);
  EXPECT_EQ(host.scrollPosition, 8);
  ASSERT_EQ(host.repaints.size(), 1u);
  EXPECT_EQ(host.repaints[0], view->frame);
  PageViewScroll(*view, ScrollAction::kPageDown, 0);
  EXPECT_EQ(view->scrollOffset, 100);
  PageViewScroll(*view, ScrollAction::kThumbTrack, 1000);
  EXPECT_EQ(view->scrollOffset, 157);
  PageViewScroll(*view, ScrollAction::kPageUp, 0);
  EXPECT_EQ(view->scrollOffset, 65);
  PageViewScroll(*view, ScrollAction::kThumbTrack, 0);
  EXPECT_EQ(view->scrollOffset, 0);
  const std::size_t repaints = host.repaints.size();
  PageViewScroll(*view, ScrollAction::kLineUp, 0);
  PageViewScroll(*view, ScrollAction::kOther, 0);
  EXPECT_EQ(view->scrollOffset, 0);
  EXPECT_EQ(host.repaints.size(), repaints);

  // A scrolled page draws higher up.
  PageViewScroll(*view, ScrollAction::kLineDown, 0);
  host.ClearDrawing();
  PageViewDraw(*view);
  EXPECT_EQ(host.texts.at(0).y, -8);
}

TEST_F(PageViewTest, ShortPageHasNoScrollRange) {
  PageViewSetFrame(*view, Rect{0, 0, 406, 100});
  PageViewSetText(*view, "x");
  view->scrollOffset = 40;
  PageViewRelayout(*view);
  EXPECT_EQ(host.scrollMaximum, 0);
  EXPECT_EQ(view->scrollOffset, 0);
}

TEST_F(PageViewTest, MeasuringLeavesRoomForTheScrollBar) {
  PageViewSetFrame(*view, Rect{0, 0, 82, 300});  // 76 pixels drawn, 60 measured
  PageViewSetText(*view, "AAAAAAAAAA BBBBB");
  EXPECT_EQ(view->contentHeight, 12 + 12);  // one wrap when measuring
  PageViewDraw(*view);
  ASSERT_EQ(host.texts.size(), 2u);
  EXPECT_EQ(host.texts[0].text, "AAAAAAAAAA ");
}

TEST_F(PageViewTest, ImagesFloatLeftAndRight) {
  Show("<IMG SRC=\"pic.jpg\" ALIGN=RIGHT>Text");
  ASSERT_EQ(host.images.size(), 1u);
  EXPECT_EQ(host.images[0].target, (Rect{356, 0, 406, 40}));
  EXPECT_EQ(Drawn("Text").x, 6);
  EXPECT_EQ(Drawn("Text").y, 0);

  Show("<IMG SRC=\"pic.jpg\" ALIGN=LEFT>Text");
  EXPECT_EQ(host.images.at(0).target, (Rect{6, 0, 56, 40}));
  EXPECT_EQ(Drawn("Text").x, 56);

  // A centred image floats but narrows neither margin.
  Show("<IMG SRC=\"pic.jpg\" ALIGN=CENTER>Text");
  EXPECT_EQ(host.images.at(0).target, (Rect{181, 0, 231, 40}));
  EXPECT_EQ(Drawn("Text").x, 6);
}

TEST_F(PageViewTest, BottomAlignedImageTakesItsHeight) {
  Show("<IMG SRC=\"pic.jpg\" ALIGN=BOTTOM><BR>Below");
  EXPECT_EQ(host.images.at(0).target, (Rect{6, 0, 56, 40}));
  EXPECT_EQ(Drawn("Below").y, 40 + 12);
}

TEST_F(PageViewTest, FloatEndsBelowTheImage) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += "WORD ";
  Show("<IMG SRC=\"pic.jpg\" ALIGN=LEFT>" + words);
  bool besideImage = false;
  bool belowImage = false;
  for (const auto& piece : host.texts) {
    if (piece.y < 40) {
      EXPECT_EQ(piece.x, 56) << piece.y;
      besideImage = true;
    } else {
      EXPECT_EQ(piece.x, 6) << piece.y;
      belowImage = true;
    }
  }
  EXPECT_TRUE(besideImage);
  EXPECT_TRUE(belowImage);
}

TEST_F(PageViewTest, ImagePathsStartAtTheBaseFolder) {
  context.pageBaseFolder = "Guide\\Moon\\";
  Show("<IMG SRC=\"../images/pic.jpg\">");
  ASSERT_FALSE(loadedImages.empty());
  EXPECT_EQ(loadedImages.back(), "Guide\\IMAGES\\PIC.JPG");
  // The same image on the next pass is not loaded again.
  const std::size_t loads = loadedImages.size();
  PageViewDraw(*view);
  EXPECT_EQ(loadedImages.size(), loads);
}

TEST_F(PageViewTest, MissingImageIsSkipped) {
  Show("<IMG SRC=\"gone.jpg\" ALIGN=LEFT>Text");
  EXPECT_TRUE(host.images.empty());
  EXPECT_EQ(Drawn("Text").x, 6);
}

TEST_F(PageViewTest, ViewWithoutTextOrHeightDrawsNothing) {
  PageViewDraw(*view);
  EXPECT_TRUE(host.fills.empty());
  PageViewSetFrame(*view, Rect{0, 10, 400, 10});
  Show("Text");
  EXPECT_TRUE(host.texts.empty());
  EXPECT_EQ(view->contentHeight, 0);
}

TEST_F(PageViewTest, BorderFramesTheColumn) {
  PageViewSetBorder(*view, true);
  Show("x");
  ASSERT_EQ(host.frames.size(), 1u);
  EXPECT_EQ(host.frames[0], (Rect{6, 0, 406, 300}));
}

TEST_F(PageViewTest, RunTallerThanSixteenBitsIsAbandoned) {
  // One character per line, in a view tall enough to show every line the 16-bit pen reaches.
  PageViewSetFrame(*view, Rect{0, 0, 12, 40000});
  std::string page;
  for (int i = 0; i < 4000; ++i) page += "A ";
  Show(page);
  // About 2,700 lines of 12 pixels fill the 16-bit range; the rest of the run is dropped and the
  // run counts for nothing.
  EXPECT_LT(host.texts.size(), 3000u);
  EXPECT_GT(host.texts.size(), 2000u);
  EXPECT_EQ(view->contentHeight, 12);
}

TEST_F(PageViewTest, HugeFontSizesStayWithinSixteenBits) {
  Show("<FONT SIZE=99999>X</FONT><FONT SIZE=-99999>Y");
  EXPECT_EQ(Drawn("X").size, 32767);
  EXPECT_EQ(style.size, 12);
}

TEST(BreakPointTest, Rules) {
  EXPECT_EQ(BreakPoint("ABCDEFGHIJKL", 10), 10);  // no space: the word is split
  EXPECT_EQ(BreakPoint("AAA BBB CCC", 10), 8);    // after the last space
  EXPECT_EQ(BreakPoint("AAAAA BBB", 5), 5);       // the next character is a space
  EXPECT_EQ(BreakPoint(" AAAAAA", 4), 4);         // a space only at the start splits
  EXPECT_EQ(BreakPoint("AB CD", 5), 3);           // beyond the text counts as no space
}

class PageOpenTest : public PageViewTest {
 protected:
  void SetUp() override {
    PageViewTest::SetUp();
    std::mt19937 random(std::random_device{}());
    root = std::filesystem::temp_directory_path() /
           ("cratera_page_open_" + std::to_string(random()));
    std::filesystem::create_directories(root / "Pages");
    std::ofstream(root / "Pages" / "page2", std::ios::binary) << "Second <b>page</b>";
    context.root = root;
    context.pageBaseFolder = "Pages\\";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::filesystem::path root;
};

TEST_F(PageOpenTest, FollowingALinkOpensItsTarget) {
  Show("Go <A HREF=\"page2\">on</A> <A HREF=\"http://www.example.org/\">web</A>");
  ASSERT_EQ(context.linkCount, 2);
  PageViewScroll(*view, ScrollAction::kLineDown, 0);
  PageViewFollowLink(*view, 0);
  EXPECT_EQ(view->source, "Pages\\PAGE2");
  EXPECT_EQ(std::string(view->text.begin(), view->text.end()), "Second <B>page</B>");  // tags upper-cased by the layout
  EXPECT_EQ(view->scrollOffset, 0);
}

TEST_F(PageOpenTest, ExternalLinkIsDrawnButNotFollowed) {
  Show("<A HREF=\"http://www.example.org/\">web</A>");
  EXPECT_EQ(Drawn("web").styleBits, kStyleUnderline);
  const std::vector<char> before = view->text;
  PageViewFollowLink(*view, 0);
  EXPECT_EQ(view->text, before);
  EXPECT_TRUE(view->source.empty());
}

TEST_F(PageOpenTest, UnreadablePageLeavesTheViewWithoutText) {
  Show("something");
  EXPECT_EQ(PageViewOpen(*view, "Pages\\missing"), 1);
  EXPECT_TRUE(view->text.empty());
  host.ClearDrawing();
  PageViewDraw(*view);
  EXPECT_TRUE(host.texts.empty());
}

TEST_F(PageOpenTest, GuideViewMovesTheBaseFolderToThePage) {
  view->readsDataFiles = true;
  EXPECT_EQ(PageViewOpen(*view, "Guide\\Moon Basics\\Page 3"), 0);
  EXPECT_EQ(context.pageBaseFolder, "Guide\\Moon Basics\\");
  EXPECT_TRUE(view->text.empty());
}

}  // namespace
}  // namespace cratera
