#pragma once

// The dialog framework: every dialog is built from its template (resources/dialogs.inc) and run
// modally through one procedure that routes by dialog id. Other parts of the program register an
// initialiser and a command handler for their dialog; the framework ends the dialog with 1 when
// OK (control 1) is clicked and 0 on Cancel (control 2, Escape, closing the window), unless the
// handler reports the command handled, which keeps the dialog open.

#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

#include "shell/geometry.h"
#include "shell/qt/dialog_items.h"
#include "shell/qt/dialog_templates.h"

class QDialog;
class QPainter;
class QWidget;

namespace cratera {

inline constexpr int kOkItem = 1;
inline constexpr int kCancelItem = 2;

// What a control says with its command (the high half of the command parameter).
enum DialogNotification : int {
  kNotifyClicked = 0,           // a button or box was clicked (also Enter on OK, Escape on Cancel)
  kNotifySelectionChanged = 1,  // the user chose another entry of a combo or list box
  kNotifyDoubleClicked = 2,     // the user double-clicked a list row
  kNotifyTextChanged = 3,       // the user edited a field
};

// Runs when the dialog is built, before it is shown.
using DialogInitialiser = std::function<void(DialogItems& items)>;
// Runs for every command; returns true when it handled it, which keeps the dialog open.
using DialogCommandHandler =
    std::function<bool(DialogItems& items, int controlId, int notification)>;
// Draws over the dialog's background after the dialog has painted it.
using DialogPaintHandler = std::function<void(DialogItems& items, QPainter& painter)>;
// A left-button press in the dialog (not on a control that takes clicks), in client coordinates.
using DialogClickHandler = std::function<void(DialogItems& items, Point point)>;

struct DialogHandlers {
  DialogInitialiser initialise;
  DialogCommandHandler command;
  DialogPaintHandler paint;
  DialogClickHandler leftButtonDown;
};

// Installs the handlers of dialog `id`, replacing any earlier ones.
void registerDialogHandlers(int id, DialogHandlers handlers);
void registerDialogHandlers(int id, DialogInitialiser initialise, DialogCommandHandler command);

// True for the dialogs the program knows: 128–136, 139, 143 and 144.
bool IsKnownDialogId(int id);

// Runs dialog `id` modally, owned by the current window when `ownedByCurrent`, else by none.
// 1 for OK, 0 for Cancel or when the dialog cannot be built (no template). An id the program
// does not know raises the problem alert "Help!" first and is run anyway.
int RunDialog(int id, bool ownedByCurrent);

// As RunDialog, but nothing when the dialog cannot be built.
std::optional<int> TryRunDialog(int id, bool ownedByCurrent);

// Builds dialog `id` from its template, owned by `owner`, without initialising or showing it;
// nullptr when there is no template. Commands from its controls go through the registered
// handler as when it runs.
std::unique_ptr<QDialog> BuildDialog(int id, QWidget* owner);

// Delivers a command to a dialog made by BuildDialog or RunDialog, as its control would.
void SendDialogCommand(QWidget* dialog, int controlId, int notification);

// The id of the dialog being run (the last one initialised).
int CurrentDialogId();

// The client point of the last left-button press or release inside a dialog.
Point LastDialogPoint();

}  // namespace cratera
