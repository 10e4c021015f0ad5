// Running dialogs: results of OK and Cancel, handlers that keep a dialog open, commands that do
// not close it, unknown and template-less ids, owners, the last dialog point, and the date and
// time pickers placed over their placeholder.

#include "shell/qt/dialog_framework.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/qt/alert_boxes.h"
#include "shell/qt/date_time_pickers.h"
#include "shell/qt/port.h"
#include "shell/qt/shell_port.h"

namespace cratera {
namespace {

using enum ControlKind;

constexpr int kUnknownDialog = 200;  // not one of the program's ids
constexpr int kKnownDialog = 143;    // one of the program's ids, given a test template here
constexpr int kNoTemplateDialog = 134;  // known, but no dialog has this id
constexpr int kPlaceholder = 50;

std::vector<DialogTemplateRow> testRows(int id) {
  return {
      {static_cast<int16_t>(id), 0, Dialog, 0, "Test", 0, 0, 360, 200},
      {static_cast<int16_t>(id), 10, CheckBox, 0, "Box", 10, 10, 80, 20},
      {static_cast<int16_t>(id), kPlaceholder, DateTimeHolder, 0, "", 20, 30, 100, 22},
      {static_cast<int16_t>(id), 1, PushButton, 0, "OK", 200, 160, 70, 26},
      {static_cast<int16_t>(id), 2, PushButton, 0, "Cancel", 280, 160, 70, 26},
  };
}

class RecordingPresenter final : public AlertPresenter {
 public:
  bool present(const AlertRequest& request) override {
    shown.push_back(request.text);
    return true;
  }
  std::vector<std::string> shown;
};

// Acts on the running dialog once its loop has started.
void whenShown(std::function<void(QDialog*)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog is running";
      return;
    }
    act(dialog);
  });
}

void click(QDialog* dialog, int controlId) {
  auto* button = qobject_cast<QPushButton*>(DialogItem(dialog, controlId));
  ASSERT_NE(button, nullptr);
  button->click();
}

struct Command {
  int controlId;
  int notification;
};

class RunDialogTest : public ::testing::Test {
 protected:
  RunDialogTest() : presenting_(&presenter_) {
    registerDialogTemplate(kUnknownDialog, testRows(kUnknownDialog));
    registerDialogTemplate(kKnownDialog, testRows(kKnownDialog));
  }
  ~RunDialogTest() override {
    removeDialogTemplate(kUnknownDialog);
    removeDialogTemplate(kKnownDialog);
    registerDialogHandlers(kKnownDialog, DialogHandlers{});
    registerDialogHandlers(kUnknownDialog, DialogHandlers{});
  }

  // Registers handlers that record the commands; `keepOpen` decides for each whether it is
  // reported handled.
  void recordCommands(int id, std::function<bool(const Command&)> keepOpen = {}) {
    registerDialogHandlers(
        id, [this, id](DialogItems&) { initialisedAs_.push_back(CurrentDialogId()); },
        [this, keepOpen](DialogItems&, int controlId, int notification) {
          commands_.push_back({controlId, notification});
          return keepOpen ? keepOpen(commands_.back()) : false;
        });
  }

  RecordingPresenter presenter_;
  ScopedAlertPresenter presenting_;
  std::vector<int> initialisedAs_;
  std::vector<Command> commands_;
};

TEST_F(RunDialogTest, OkGivesOneAndCancelZero) {
  struct Case {
    int button;
    int expected;
  };
  for (const Case c : {Case{1, 1}, Case{2, 0}}) {
    commands_.clear();
    recordCommands(kKnownDialog);
    whenShown([c](QDialog* dialog) { click(dialog, c.button); });
    EXPECT_EQ(RunDialog(kKnownDialog, false), c.expected) << "button " << c.button;
    ASSERT_EQ(commands_.size(), 1u);
    EXPECT_EQ(commands_[0].controlId, c.button);
    EXPECT_EQ(commands_[0].notification, kNotifyClicked);
  }
  EXPECT_TRUE(presenter_.shown.empty());
}

TEST_F(RunDialogTest, EscapeIsCancel) {
  recordCommands(kKnownDialog);
  whenShown([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
  EXPECT_EQ(RunDialog(kKnownDialog, false), 0);
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_EQ(commands_[0].controlId, 2);
}

TEST_F(RunDialogTest, InitialiserRunsWithTheCurrentDialogIdBeforeTheDialogShows) {
  bool visibleAtInit = true;
  registerDialogHandlers(kKnownDialog,
                         [&visibleAtInit](DialogItems& items) {
                           visibleAtInit = items.dialog()->isVisible();
                           items.SetCheck(10, 1);
                         },
                         {});
  int checkedWhenShown = -1;
  whenShown([&checkedWhenShown](QDialog* dialog) {
    checkedWhenShown = DialogItems(dialog).GetCheck(10);
    click(dialog, 1);
  });
  EXPECT_EQ(RunDialog(kKnownDialog, false), 1);
  EXPECT_EQ(CurrentDialogId(), kKnownDialog);
  EXPECT_FALSE(visibleAtInit);
  EXPECT_EQ(checkedWhenShown, 1);
}

TEST_F(RunDialogTest, HandlerThatReportsOkHandledKeepsTheDialogOpen) {
  // The first OK is refused (as Find does with a name it cannot accept), the second accepted.
  recordCommands(kKnownDialog, [this](const Command&) { return commands_.size() == 1; });
  whenShown([](QDialog* dialog) {
    click(dialog, 1);
    EXPECT_TRUE(dialog->isVisible());
    click(dialog, 1);
  });
  EXPECT_EQ(RunDialog(kKnownDialog, false), 1);
  EXPECT_EQ(commands_.size(), 2u);
}

TEST_F(RunDialogTest, CommandsOtherThanPlainOkOrCancelLeaveTheDialogOpen) {
  recordCommands(kKnownDialog);
  bool stillOpen = false;
  whenShown([&stillOpen](QDialog* dialog) {
    SendDialogCommand(dialog, 1, kNotifySelectionChanged);  // control 1, non-zero notification
    SendDialogCommand(dialog, 2, kNotifyTextChanged);
    QCheckBox* box = qobject_cast<QCheckBox*>(DialogItem(dialog, 10));
    box->click();
    stillOpen = dialog->isVisible();
    click(dialog, 2);
  });
  EXPECT_EQ(RunDialog(kKnownDialog, false), 0);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(commands_.size(), 4u);
  EXPECT_EQ(commands_[0].controlId, 1);
  EXPECT_EQ(commands_[0].notification, kNotifySelectionChanged);
  EXPECT_EQ(commands_[2].controlId, 10);
  EXPECT_EQ(commands_[2].notification, kNotifyClicked);
}

TEST_F(RunDialogTest, UnknownIdAlertsHelpAndStillRuns) {
  recordCommands(kUnknownDialog);
  whenShown([](QDialog* dialog) { click(dialog, 1); });
  EXPECT_EQ(RunDialog(kUnknownDialog, false), 1);
  EXPECT_EQ(presenter_.shown, std::vector<std::string>{"Help!"});
  EXPECT_EQ(initialisedAs_, std::vector<int>{kUnknownDialog});
}

TEST_F(RunDialogTest, DialogWithoutTemplateCannotBeBuiltAndGivesZero) {
  EXPECT_FALSE(TryRunDialog(kNoTemplateDialog, false).has_value());
  EXPECT_EQ(RunDialog(kNoTemplateDialog, false), 0);
  EXPECT_TRUE(presenter_.shown.empty());  // a known id: no "Help!"
}

TEST_F(RunDialogTest, KnownIdsAreTheProgramsDialogs) {
  for (int id = 120; id <= 150; ++id) {
    const bool known = (id >= 128 && id <= 136) || id == 139 || id == 143 || id == 144;
    EXPECT_EQ(IsKnownDialogId(id), known) << id;
  }
}

TEST_F(RunDialogTest, OwnedByTheCurrentWindowOnlyWhenAsked) {
  QWidget window;
  Port port;
  port.RegisterWindow(&window);
  port.SetPort(&window);
  const ScopedShellPort installed(&port);
  for (const bool owned : {true, false}) {
    std::optional<QWidget*> parent;
    whenShown([&parent](QDialog* dialog) {
      parent = dialog->parentWidget();
      click(dialog, 2);
    });
    RunDialog(kKnownDialog, owned);
    ASSERT_TRUE(parent.has_value());
    EXPECT_EQ(*parent, owned ? &window : nullptr);
  }
  port.UnregisterWindow(&window);
}

TEST_F(RunDialogTest, LeftButtonPressAndReleaseRecordTheDialogPoint) {
  std::vector<Point> pressedAt;
  registerDialogHandlers(kKnownDialog,
                         DialogHandlers{{}, {}, {}, [&pressedAt](DialogItems&, Point point) {
                                          pressedAt.push_back(point);
                                        }});
  Point afterPress{0, 0};
  whenShown([&afterPress](QDialog* dialog) {
    QTest::mousePress(dialog, Qt::LeftButton, {}, QPoint(150, 100));
    afterPress = LastDialogPoint();
    QTest::mouseRelease(dialog, Qt::LeftButton, {}, QPoint(155, 104));
    click(dialog, 2);
  });
  RunDialog(kKnownDialog, false);
  EXPECT_EQ(afterPress, (Point{150, 100}));
  EXPECT_EQ(LastDialogPoint(), (Point{155, 104}));
  EXPECT_EQ(pressedAt, std::vector<Point>{(Point{150, 100})});
}

// ---- Date and time pickers ----

TEST_F(RunDialogTest, PickersCoverThePlaceholderSideBySide) {
  auto dialog = BuildDialog(kKnownDialog, nullptr);
  const QRect holder = DialogItem(dialog.get(), kPlaceholder)->geometry();
  const DateTimePickers pickers = CreateDateTimePickers(dialog.get(), kPlaceholder);
  ASSERT_NE(pickers.datePicker, nullptr);
  ASSERT_NE(pickers.timePicker, nullptr);
  const QRect date = pickers.datePicker->geometry();
  const QRect time = pickers.timePicker->geometry();
  // Grown by a pixel on every side and moved by (2, 2).
  EXPECT_EQ(date, QRect(holder.x() + 1, holder.y() + 1, holder.width() + 2, holder.height() + 2));
  EXPECT_EQ(date.height(), holder.height() + 2);
  EXPECT_EQ(time.height(), holder.height() + 2);
  EXPECT_EQ(time.width(), date.width());
  EXPECT_EQ(time.y(), date.y());
  EXPECT_EQ(time.x(), date.x() + date.width() + 5);
  EXPECT_EQ(pickers.datePicker->objectName(), QStringLiteral("DateWin"));
  EXPECT_EQ(pickers.timePicker->objectName(), QStringLiteral("DateTime"));
  EXPECT_EQ(DatePicker(), pickers.datePicker);
  EXPECT_EQ(TimePicker(), pickers.timePicker);
}

TEST_F(RunDialogTest, PickerTextsUseTheProgramsDateAndTimeForms) {
  auto dialog = BuildDialog(kKnownDialog, nullptr);
  const DateTimePickers pickers = CreateDateTimePickers(dialog.get(), kPlaceholder);
  pickers.datePicker->setDate(QDate(2010, 3, 16));
  pickers.timePicker->setTime(QTime(15, 5, 42));
  EXPECT_EQ(PickerDateText(), "03/16/10");
  EXPECT_EQ(PickerTimeText(), "3 Hrs. 05 Min.  PM");
  pickers.timePicker->setTime(QTime(0, 30));
  EXPECT_EQ(PickerTimeText(), "12 Hrs. 30 Min.  AM");
  dialog.reset();
  EXPECT_EQ(DatePicker(), nullptr);
  EXPECT_EQ(PickerDateText(), "");
}

TEST_F(RunDialogTest, PickersNeedTheirPlaceholder) {
  auto dialog = BuildDialog(kKnownDialog, nullptr);
  const DateTimePickers pickers = CreateDateTimePickers(dialog.get(), 999);
  EXPECT_EQ(pickers.datePicker, nullptr);
  EXPECT_EQ(pickers.timePicker, nullptr);
}

}  // namespace
}  // namespace cratera
