#pragma once
// "Door Categories": the window/shopfront categories a door system serves.
#include <QDialog>

class QListWidget;

namespace qel {
class CSystemDoc;
}

namespace qel::systems {

class CDoorCategoryDlg : public QDialog {
    Q_OBJECT
public:
    // entries: the categories to offer (sorted); the ones the text names are selected.
    CDoorCategoryDlg(const QStringList& entries, const QString& categories, QWidget* parent = nullptr);
    // The selected entries in list order joined by ", ".
    QString categories() const;

private:
    QListWidget* m_list;
};

// Asks for the categories of a door system: the new text after OK; none
// when the user closed the dialog otherwise, or when there is no
// window/shopfront system (after saying so).
std::optional<QString> chooseDoorCategories(const CSystemDoc* systems, const QString& categories,
                                            QWidget* parent = nullptr);

}  // namespace qel::systems
