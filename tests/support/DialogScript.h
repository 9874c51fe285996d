#pragma once
// Driving modal dialogs in tests: every modal run goes through a script, and
// controls are found by object name.
#include <QComboBox>
#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

#include "platform/ui/WidgetServices.h"

namespace qel::test {

// Answers every modal dialog through a function, and puts the old handler back.
class ModalScript {
public:
    explicit ModalScript(platform::ModalHandler h) { m_old = platform::setModalHandler(std::move(h)); }
    ~ModalScript() { platform::setModalHandler(std::move(m_old)); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

private:
    platform::ModalHandler m_old;
};

// A child of the dialog by object name; fails the test when missing.
template <class W>
W* child(QWidget& parent, const char* name) {
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no child named " << name;
    return w;
}

inline QComboBox* comboOf(QWidget& d, const char* name) { return child<QComboBox>(d, name); }

// Picks an entry by its text as a user would, so the combo's activated() runs.
inline void choose(QWidget& d, const char* name, const QString& text) {
    QComboBox* c = comboOf(d, name);
    ASSERT_NE(c, nullptr);
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << name << " " << text.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

inline int pressOk(QDialog& d) {
    d.accept();
    return d.result();
}

inline int pressCancel(QDialog& d) {
    d.reject();
    return d.result();
}

}  // namespace qel::test
