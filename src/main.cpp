#include <QApplication>

#include "app/ui/QelApp.h"
#include "platform/ui/WidgetServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qel::platform::installWidgetServices();
    qel::app::ui::CQEL2022App theApp;
    if (!theApp.initInstance()) return 1;
    return app.exec();
}
