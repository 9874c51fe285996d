#pragma once
#include <functional>

class QDialog;
class QMessageBox;
class QWidget;

namespace qel::platform {

class WorkWaiter;

// Message boxes, pickers and the wait for long work on real widgets;
// installed by the program.
void installWidgetServices();
// Long work waited for in the event loop: after half a second (on the
// timer seam) a progress dialog with Cancel, modal to the dialog parent's
// window; the user's input elsewhere is dropped until the work ends.
WorkWaiter& widgetWorkWaiter();

// A message box as wide as its longest word (a path, a file name) needs,
// within the screen, so that no word is broken across lines.
void keepWordsWhole(QMessageBox& box);

// Runs a dialog or property sheet modally and returns its result
// (QDialog::Accepted or Rejected). Tests install a handler that drives the
// dialog through its widgets and returns without blocking.
using ModalHandler = std::function<int(QDialog&)>;
int runModal(QDialog& dialog);
ModalHandler setModalHandler(ModalHandler handler);

// The parent that dialogs and message boxes use: the main window once set.
void setDialogParent(QWidget* parent);
QWidget* dialogParent();

}  // namespace qel::platform
