#include "charts/qt/chart_maker.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>

#include "charts/chart_layout.h"
#include "charts/chart_legend.h"
#include "mapview/qt/map_photo.h"
#include "support/moments.h"

namespace cratera {
namespace {

using test_support::MomentAt;

// 2026-12-15 20:00 UT: the Moon waxing, a little short of first quarter.
const MomentRecord kWaxing = MomentAt(2026, 12, 15, 20);

bool HasRuntimeTree() { return std::filesystem::exists(CatalogueFilePath(CRATERA_RUNTIME_DIR)); }
bool HasPhotograph() { return !MoonMapNames(CRATERA_RUNTIME_DIR).empty(); }

// Mean grey of a block of the disc: the middle rows of columns [x0, x1), or rows [y0, y1) of the
// middle columns when `rows`.
double MeanGrey(const QImage& image, int from, int to, bool rows) {
  const int side = image.width();
  double sum = 0;
  int count = 0;
  for (int a = side * 2 / 5; a < side * 3 / 5; ++a)
    for (int b = from; b < to; ++b) {
      sum += qGray(rows ? image.pixel(a, b) : image.pixel(b, a));
      ++count;
    }
  return sum / count;
}

// The images of a PDF larger than the 8 × 8 tile of the night side's half-tone.
int PictureCount(const QByteArray& pdf) {
  int count = 0;
  for (qsizetype at = pdf.indexOf("/Subtype /Image"); at >= 0;
       at = pdf.indexOf("/Subtype /Image", at + 1)) {
    const qsizetype width = pdf.indexOf("/Width ", at);
    if (width >= 0 && pdf.mid(width + 7, 8).split('\n').front().trimmed().toInt() > 8) ++count;
  }
  return count;
}

// Collects what Qt warns about while a chart is drawn.
QStringList* warnings = nullptr;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg && warnings != nullptr) warnings->append(text);
}

class ChartMakerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasRuntimeTree()) GTEST_SKIP() << "no runtime tree";
    std::string error;
    ASSERT_TRUE(maker_.Load(error)) << error;
  }

  ChartRequest Request(ChartFormat format, int side = 400) const {
    ChartRequest request;
    request.utc = kWaxing;
    request.side = side;
    request.labels = ChartLabels::none;
    request.format = format;
    return request;
  }

  QImage Png(const ChartRequest& request) {
    QByteArray bytes;
    std::string note, error;
    EXPECT_TRUE(maker_.Render(request, bytes, note, error)) << error;
    return QImage::fromData(bytes, "PNG");
  }

  ChartMaker maker_{CRATERA_RUNTIME_DIR};
};

// A waxing Moon is lit on its east side: on the right north up, on the left when it is turned
// half round or mirror-reversed, on the right again when both.
TEST_F(ChartMakerTest, LitSideFollowsTheOrientation) {
  ASSERT_LT(ChartMoonAt(kWaxing).ageDays, 7.4);
  ASSERT_GT(ChartMoonAt(kWaxing).ageDays, 5.0);
  struct Case {
    bool northUp, eastOnRight, litOnRight;
  };
  for (const bool photo : {false, true}) {
    for (const Case& c : {Case{true, true, true}, Case{true, false, false},
                          Case{false, false, false}, Case{false, true, true}}) {
      ChartRequest request = Request(ChartFormat::png);
      request.photo = photo;
      request.northUp = c.northUp;
      request.eastOnRight = c.eastOnRight;
      const QImage image = Png(request);
      ASSERT_EQ(image.width(), 400);
      ASSERT_EQ(image.height(), 400);
      const ChartLayout layout = LayoutChart(400);
      const int third = RectWidth(layout.disc) / 3;
      const double left = MeanGrey(image, layout.disc.left + 4, layout.disc.left + third, false);
      const double right =
          MeanGrey(image, layout.disc.right - third, layout.disc.right - 4, false);
      const std::string what = std::string(photo ? "photo " : "drawn ") +
                               (c.northUp ? "north up " : "south up ") +
                               (c.eastOnRight ? "east right" : "east left");
      if (c.litOnRight) {
        EXPECT_GT(right, left + 60) << what;
      } else {
        EXPECT_GT(left, right + 60) << what;
      }
    }
  }
}

// The photograph's bright southern highlands (Tycho's rays) against the dark northern maria:
// below the middle north up, above it south up.
TEST_F(ChartMakerTest, NorthUpAndSouthUpPhotograph) {
  if (!HasPhotograph()) GTEST_SKIP() << "no Moon photograph in the runtime tree";
  for (const bool northUp : {true, false}) {
    ChartRequest request = Request(ChartFormat::png);
    request.utc = MomentAt(2026, 12, 24, 20);  // nearly full
    request.northUp = northUp;
    request.eastOnRight = northUp;
    const QImage image = Png(request);
    const Rect disc = LayoutChart(400).disc;
    const int third = RectHeight(disc) / 3;
    const double top = MeanGrey(image, disc.top + 4, disc.top + third, true);
    const double bottom = MeanGrey(image, disc.bottom - third, disc.bottom - 4, true);
    if (northUp) {
      EXPECT_GT(bottom, top + 5) << "north up";
    } else {
      EXPECT_GT(top, bottom + 5) << "south up";
    }
  }
}

// A PDF chart: the photograph embedded once, the text with its character map (selectable and
// searchable), no warning from the PDF engine about what it cannot draw, and the night side
// there when the page is rasterised.
TEST_F(ChartMakerTest, PdfIsVectorWithThePhotographOnce) {
  ChartRequest request = Request(ChartFormat::pdf, 600);
  request.labels = ChartLabels::standard;
  QStringList collected;
  warnings = &collected;
  const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
  QByteArray bytes;
  std::string note, error;
  const bool ok = maker_.Render(request, bytes, note, error);
  qInstallMessageHandler(previous);
  warnings = nullptr;
  ASSERT_TRUE(ok) << error;
  EXPECT_TRUE(collected.isEmpty()) << collected.join('\n').toStdString();
  ASSERT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(PictureCount(bytes), HasPhotograph() ? 1 : 0);
  EXPECT_TRUE(bytes.contains("/ToUnicode"));

  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
  request.out = pdf.toStdString();
  ASSERT_TRUE(maker_.Write(request, note, error)) << error;
  // 200 mm at 50.8 dpi: 400 pixels.
  QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50.8"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), pdf, folder.filePath("page")});
  const QImage page(folder.filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());
  const Rect disc = LayoutChart(page.width()).disc;
  const int third = RectWidth(disc) / 3;
  EXPECT_GT(MeanGrey(page, disc.right - third, disc.right - 4, false),
            MeanGrey(page, disc.left + 4, disc.left + third, false) + 60);
}

TEST_F(ChartMakerTest, FailuresSayWhy) {
  std::string note, error;
  ChartRequest request = Request(ChartFormat::png);
  request.out = "/nonexistent folder/chart.png";
  EXPECT_FALSE(maker_.Write(request, note, error));
  EXPECT_NE(error.find("cannot write /nonexistent folder/chart.png"), std::string::npos) << error;

  ChartMaker empty(QDir::tempPath().toStdString() + "/no such data tree");
  EXPECT_FALSE(empty.Load(error));
  EXPECT_NE(error.find("no feature catalogue"), std::string::npos) << error;
}

}  // namespace
}  // namespace cratera
