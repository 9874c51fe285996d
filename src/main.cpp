#include <QApplication>
#include <QMainWindow>

#include "platform/ui/WidgetServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qel::platform::installWidgetServices();
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("QEL2022"));
    w.showMaximized();
    return app.exec();
}
