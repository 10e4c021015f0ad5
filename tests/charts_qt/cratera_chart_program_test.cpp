// cratera-chart as a script runs it: its exit status and messages, the file it writes, and a copy
// of the program that finds no data tree.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <filesystem>

namespace {

const QString kProgram = QStringLiteral(CRATERA_RUNTIME_DIR "/cratera-chart");

struct ProgramRun {
  int code;
  QString out;
  QString err;
};

ProgramRun RunChart(const QStringList& args, const QString& program = kProgram) {
  QProcess process;
  // No display: the program must choose the offscreen platform itself.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  process.setProcessEnvironment(environment);
  process.start(program, args);
  if (!process.waitForFinished(60000)) return {-1, {}, {}};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

class ChartProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kProgram.toStdString())) GTEST_SKIP() << "not built";
    if (!std::filesystem::exists(CRATERA_RUNTIME_DIR "/Datafiles")) GTEST_SKIP() << "no data";
  }
  QTemporaryDir folder_;
};

TEST_F(ChartProgramTest, BadArgumentsExitTwoWithTheUsage) {
  for (const QStringList& args :
       {QStringList{}, QStringList{"--utc", "2026-12-20T20:00"},
        QStringList{"--utc", "2026-12-20T20:00", "--out", "a.png", "--labels", "many"},
        QStringList{"--utc", "tonight", "--out", "a.png"}}) {
    const ProgramRun run = RunChart(args);
    EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("cratera-chart: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("usage: cratera-chart"))) << run.err.toStdString();
  }
  const ProgramRun help = RunChart({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: cratera-chart")));
}

TEST_F(ChartProgramTest, WritesTheChartWithoutADisplay) {
  const QString path = folder_.filePath(QStringLiteral("tonight.png"));
  const ProgramRun run = RunChart({"--utc", "2026-12-20T20:00", "--lat", "51.5", "--lon", "-0.1",
                            "--zone", "0", "--size", "300", "--labels", "none", "--out", path});
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  const QImage image(path);
  EXPECT_EQ(image.size(), QSize(300, 300));
  // Nothing is left beside it.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"tonight.png"});
}

TEST_F(ChartProgramTest, DataOrOutputFailuresExitOne) {
  const ProgramRun unwritable = RunChart({"--utc", "2026-12-20T20:00", "--size", "300", "--out",
                                   folder_.filePath(QStringLiteral("missing/chart.pdf"))});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_TRUE(unwritable.err.contains(QStringLiteral("cannot write"))) << unwritable.err.toStdString();

  // A copy of the program in a folder without the data tree.
  const QString copy = folder_.filePath(QStringLiteral("bin/cratera-chart"));
  std::filesystem::create_directories(folder_.filePath(QStringLiteral("bin")).toStdString());
  std::filesystem::copy_file(kProgram.toStdString(), copy.toStdString());
  const ProgramRun lost = RunChart({"--utc", "2026-12-20T20:00", "--out", "a.png"}, copy);
  EXPECT_EQ(lost.code, 1);
  EXPECT_TRUE(lost.err.contains(QStringLiteral("data folder (Datafiles) was not found")))
      << lost.err.toStdString();
}

}  // namespace
