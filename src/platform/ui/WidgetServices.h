#pragma once
#include <functional>

class QDialog;
class QWidget;

namespace qel::platform {

class ProgressService;

// Message boxes, pickers and the progress of long work on real widgets;
// installed by the program.
void installWidgetServices();
// The progress of long work shown in the dialog parent's window.
ProgressService& widgetProgress();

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
