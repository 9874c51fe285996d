#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

#include "platform/ui/WidgetServices.h"

namespace qel {
namespace {

// A folder's path in a message stays on one line: the box wraps the words
// around it, never the path itself.
TEST(MessageBoxes, APathInAMessageStaysWhole) {
    const QString path = QStringLiteral("/home/office/.local/share/QEL2022/Shared-Orders-Of-The-Front-Office/Excel");
    const QString text = QStringLiteral("No program to open folders was found; the Excel folder is %1.").arg(path);
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    platform::keepWordsWhole(box);
    box.show();
    QCoreApplication::processEvents();
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QFontMetrics metrics(label->font());
    EXPECT_GE(label->contentsRect().width(), metrics.horizontalAdvance(path + QLatin1Char('.')));
    // Short words change nothing: a long message of them keeps the box's own
    // width, its lines as wide as the box makes them.
    const QString words = QStringLiteral("Close this list with Save & Close; the menus wait until it is closed. ").repeated(4);
    QMessageBox plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(words);
    platform::keepWordsWhole(plain);
    plain.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->minimumWidth(), 0);
    EXPECT_GE(plain.width(), metrics.horizontalAdvance(QStringLiteral("Close this list with Save & Close;")));
}

}  // namespace
}  // namespace qel
