#pragma once
#include <QDialog>

#include <functional>
#include <optional>

#include "data/LibraryDoc.h"
#include "design/Library.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QStringListModel;
class QToolButton;
class QTreeView;

namespace qel {

class DesignCanvas;

// "General Parameters": the creator's sizes, counts and drawing colour.
class CGenParamDlg : public QDialog {
public:
    explicit CGenParamDlg(const CreatorParams& params, QWidget* parent = nullptr);
    CreatorParams params() const;
    void accept() override;

private:
    QSpinBox *m_width, *m_height, *m_mullions, *m_transoms, *m_cill;
    QComboBox* m_colour;
};

// "Save To Library": the code's three parts and the description.
class CSaveLibraryDlg : public QDialog {
public:
    CSaveLibraryDlg(const CLibraryDoc& library, const QString& libraryFolder, const QString& section,
                    const QString& number, QWidget* parent = nullptr);
    QString code() const;
    QString description() const;
    void accept() override;

private:
    void showCode();
    const CLibraryDoc& m_library;
    QString m_folder;
    QComboBox *m_section, *m_number, *m_type;
    QLineEdit* m_description;
    QLabel* m_selected;
    QLabel* m_picture;
    QListView* m_list;
    QStringListModel* m_codes;
    QStringList m_keys;
};

// "Add from Library": every design, twelve a page; a picture chooses.
class CAddFromLibraryDlg2 : public QDialog {
public:
    CAddFromLibraryDlg2(const CLibraryDoc& library, const QString& libraryFolder, QWidget* parent = nullptr);
    QString chosen() const { return m_chosen; }
    void showPage(int page);
    int pageCount() const;

private:
    const CLibraryDoc& m_library;
    QString m_folder;
    QStringList m_texts;
    int m_page = 1;
    QString m_chosen;
    QComboBox* m_pages;
    QPushButton *m_previous, *m_next;
    std::vector<QToolButton*> m_buttons;
};

// "Create Design": a new grid drawn with clicks and saved to the library.
class CCreateDesignDlg : public QDialog {
public:
    CCreateDesignDlg(CLibraryDoc& library, const QString& libraryFolder, std::function<void()> requestSave,
                     QWidget* parent = nullptr);
    QString code() const { return m_code; }
    const CT9Object& design() const { return m_design; }
    void clickAt(QPoint drawingPoint);
    void general();
    void load();
    void save();

private:
    void redraw();
    CLibraryDoc& m_library;
    QString m_folder;
    std::function<void()> m_requestSave;
    CT9Object m_design;
    CreatorParams m_params;
    QString m_code;
    DesignCanvas* m_canvas;
    QRadioButton *m_mullion, *m_transom, *m_casement;
};

// "View Library": the designs by section with nine pictures at a time; as a
// picker it ends with the chosen entry's text.
class CViewLibraryDlg : public QDialog {
public:
    CViewLibraryDlg(CLibraryDoc& library, const QString& libraryFolder, bool picker,
                    std::function<void()> requestSave, QWidget* parent = nullptr);
    QString chosen() const { return m_chosen; }
    void select(const QString& text);
    void next();
    void createNew();
    void showPictures();  // "DisplaySF"

private:
    void build();
    void pick(int button);
    CLibraryDoc& m_library;
    QString m_folder;
    bool m_picker;
    std::function<void()> m_requestSave;
    QString m_chosen;
    QTreeView* m_tree;
    QStandardItemModel* m_model;
    std::vector<QToolButton*> m_buttons;
    QStringList m_shown;
    // In place of the pictures when there are none to show: why, and what to do.
    QLabel* m_hint;
    QPushButton* m_create;
    QPushButton* m_next;
    void showHint(const QString& text);
};

// The library picker of the item list and the main window's browser.
std::optional<QString> pickFromLibrary(CLibraryDoc& library, const QString& libraryFolder,
                                       std::function<void()> requestSave, QWidget* parent);

}  // namespace qel
