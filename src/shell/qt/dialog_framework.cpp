#include "shell/qt/dialog_framework.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <map>
#include <utility>

#include "shell/qt/alert_boxes.h"
#include "shell/qt/qt_text.h"
#include "shell/qt/shell_port.h"

namespace cratera {
namespace {

constexpr const char* kRadioGroupProperty = "crateraRadioGroup";

std::map<int, DialogHandlers> registeredHandlers;
int currentDialogId = 0;
Point lastDialogPoint{0, 0};

const DialogHandlers* handlersOf(int id) {
  const auto it = registeredHandlers.find(id);
  return it == registeredHandlers.end() ? nullptr : &it->second;
}

// One running (or built) dialog: its controls come from the template, its events go to the
// handlers registered for its id.
class TemplateDialog final : public QDialog {
 public:
  TemplateDialog(int id, QWidget* owner) : QDialog(owner), id_(id), items_(this) {}

  int id() const { return id_; }
  DialogItems& items() { return items_; }

  // The command procedure: the handler first; then OK ends with 1 and Cancel with 0, unless the
  // handler kept the dialog open. The whole command parameter must be 1 or 2: a control 1 that
  // says anything but "clicked" does not close the dialog.
  void command(int controlId, int notification) {
    const DialogHandlers* handlers = handlersOf(id_);
    if (handlers && handlers->command && handlers->command(items_, controlId, notification)) return;
    const long whole = (static_cast<long>(notification) << 16) | (controlId & 0xFFFF);
    if (whole == kOkItem)
      done(1);
    else if (whole == kCancelItem)
      done(0);
  }

  // Escape and the window's close button are Cancel.
  void reject() override { command(kCancelItem, kNotifyClicked); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QDialog::paintEvent(event);
    const DialogHandlers* handlers = handlersOf(id_);
    if (!handlers || !handlers->paint) return;
    QPainter painter(this);
    handlers->paint(items_, painter);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QDialog::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    lastDialogPoint = Point{at.x(), at.y()};
    const DialogHandlers* handlers = handlersOf(id_);
    if (handlers && handlers->leftButtonDown) handlers->leftButtonDown(items_, lastDialogPoint);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    lastDialogPoint = Point{at.x(), at.y()};
  }

 private:
  int id_;
  DialogItems items_;
};

// Clicking a radio checks it and clears the others of its group.
void checkWithinGroup(TemplateDialog* dialog, QRadioButton* chosen) {
  const QVariant group = chosen->property(kRadioGroupProperty);
  for (auto* radio : dialog->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (radio != chosen && radio->property(kRadioGroupProperty) == group) radio->setChecked(false);
  chosen->setChecked(true);
}

QLabel* makeLabel(const DialogTemplateRow& row, TemplateDialog* dialog) {
  auto* label = new QLabel(toQString(row.caption), dialog);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment((row.flags & kCentered ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  label->setWordWrap(row.flags & kWordWrap);
  QFont font = label->font();
  if (row.flags & kBold) font.setBold(true);
  if (row.flags & kLarge) font.setPointSizeF(font.pointSizeF() * 2);
  label->setFont(font);
  return label;
}

QWidget* makeControl(const DialogTemplateRow& row, TemplateDialog* dialog, int radioGroup) {
  const int id = row.controlId;
  const QString caption = toQString(row.caption);
  switch (row.kind) {
    case ControlKind::PushButton: {
      auto* button = new QPushButton(caption, dialog);
      button->setDefault(id == kOkItem);
      QObject::connect(button, &QPushButton::clicked, dialog,
                       [dialog, id] { dialog->command(id, kNotifyClicked); });
      return button;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(caption, dialog);
      QObject::connect(box, &QCheckBox::clicked, dialog,
                       [dialog, id] { dialog->command(id, kNotifyClicked); });
      return box;
    }
    case ControlKind::Radio: {
      auto* radio = new QRadioButton(caption, dialog);
      radio->setAutoExclusive(false);
      radio->setProperty(kRadioGroupProperty, radioGroup);
      QObject::connect(radio, &QRadioButton::clicked, dialog, [dialog, radio, id] {
        checkWithinGroup(dialog, radio);
        dialog->command(id, kNotifyClicked);
      });
      return radio;
    }
    case ControlKind::EditText: {
      if (row.flags & kMultiLine) {
        auto* area = new QPlainTextEdit(caption, dialog);
        area->setReadOnly(row.flags & kReadOnly);
        QObject::connect(area, &QPlainTextEdit::textChanged, dialog,
                         [dialog, id] { dialog->command(id, kNotifyTextChanged); });
        return area;
      }
      auto* edit = new QLineEdit(caption, dialog);
      edit->setReadOnly(row.flags & kReadOnly);
      QObject::connect(edit, &QLineEdit::textEdited, dialog,
                       [dialog, id] { dialog->command(id, kNotifyTextChanged); });
      return edit;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(dialog);
      combo->setEditable(row.flags & kEditable);
      QObject::connect(combo, &QComboBox::activated, dialog,
                       [dialog, id] { dialog->command(id, kNotifySelectionChanged); });
      return combo;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(dialog);
      QObject::connect(list, &QListWidget::currentRowChanged, dialog,
                       [dialog, id] { dialog->command(id, kNotifySelectionChanged); });
      QObject::connect(list, &QListWidget::itemDoubleClicked, dialog,
                       [dialog, id] { dialog->command(id, kNotifyDoubleClicked); });
      return list;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(caption, dialog);
    case ControlKind::DateTimeHolder: {
      auto* holder = new QFrame(dialog);
      holder->setFrameShape(QFrame::NoFrame);
      return holder;
    }
    case ControlKind::Picture: {
      auto* picture = new QLabel(dialog);
      picture->setAlignment(Qt::AlignCenter);
      return picture;
    }
    case ControlKind::StaticText:
    case ControlKind::Dialog:
      break;
  }
  return makeLabel(row, dialog);
}

std::unique_ptr<TemplateDialog> buildTemplateDialog(int id, QWidget* owner) {
  const auto rows = dialogTemplate(id);
  if (rows.empty()) return nullptr;
  auto dialog = std::make_unique<TemplateDialog>(id, owner);
  const DialogTemplateRow& own = rows.front();
  dialog->setWindowTitle(toQString(own.caption));
  dialog->setFixedSize(own.width, own.height);

  // Radios form groups of consecutive rows; a non-radio row or kGroupStart begins a new one.
  int radioGroup = 0;
  bool previousWasRadio = false;
  std::vector<QGroupBox*> frames;
  for (const DialogTemplateRow& row : rows.subspan(1)) {
    const bool radio = row.kind == ControlKind::Radio;
    if (radio && (!previousWasRadio || (row.flags & kGroupStart))) ++radioGroup;
    previousWasRadio = radio;
    QWidget* control = makeControl(row, dialog.get(), radioGroup);
    SetDialogItemId(control, row.controlId);
    control->setGeometry(row.x, row.y, row.width, row.height);
    if (auto* frame = qobject_cast<QGroupBox*>(control)) frames.push_back(frame);
  }
  // Group frames lie behind the controls they surround.
  for (QGroupBox* frame : frames) frame->lower();
  return dialog;
}

}  // namespace

void registerDialogHandlers(int id, DialogHandlers handlers) {
  registeredHandlers[id] = std::move(handlers);
}

void registerDialogHandlers(int id, DialogInitialiser initialise, DialogCommandHandler command) {
  registerDialogHandlers(id, DialogHandlers{std::move(initialise), std::move(command), {}, {}});
}

bool IsKnownDialogId(int id) {
  return (id >= 128 && id <= 136) || id == 139 || id == 143 || id == 144;
}

std::optional<int> TryRunDialog(int id, bool ownedByCurrent) {
  if (!IsKnownDialogId(id)) ProblemAlert("Help!");
  std::unique_ptr<TemplateDialog> dialog =
      buildTemplateDialog(id, ownedByCurrent ? ShellCurrentWindow() : nullptr);
  if (!dialog) return std::nullopt;
  currentDialogId = id;
  if (const DialogHandlers* handlers = handlersOf(id); handlers && handlers->initialise)
    handlers->initialise(dialog->items());
  return dialog->exec() == 1 ? 1 : 0;
}

int RunDialog(int id, bool ownedByCurrent) {
  return TryRunDialog(id, ownedByCurrent).value_or(0);
}

std::unique_ptr<QDialog> BuildDialog(int id, QWidget* owner) {
  return buildTemplateDialog(id, owner);
}

void SendDialogCommand(QWidget* dialog, int controlId, int notification) {
  if (auto* templateDialog = dynamic_cast<TemplateDialog*>(dialog))
    templateDialog->command(controlId, notification);
}

int CurrentDialogId() {
  return currentDialogId;
}

Point LastDialogPoint() {
  return lastDialogPoint;
}

}  // namespace cratera
