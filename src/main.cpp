/*
 * Creates the Qt application, installs the widget services and then runs the program.
 */
#include <QApplication>

#include "app/ui/QelApp.h"
#include "platform/ui/WidgetServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qel::platform::installWidgetServices();
    return qel::app::ui::runProgram();
}
