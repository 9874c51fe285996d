#pragma once
// The widgets of the page kit: one page class per page kind, each built
// from its description (systems/PageKit.h) and acting on the sheet's
// working copy. What a page does to its rows lives in systems/PageRows.h.
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "systems/PageKit.h"
#include "systems/PageRows.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeView;

namespace qel {
class CCompleteMaterialList;
class MaterialTableModel;
}

namespace qel::systems {

// The base of every page: made when its tab is first shown.
class CSystemPage : public QWidget {
public:
    CSystemPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent);

    const PageDesc& desc() const { return m_desc; }
    WorkingCopy& copy() const { return m_copy; }

    // OK asks first: a refusal's message (the sheet shows it and makes
    // this page current); none when the page's fields can be taken.
    virtual std::optional<QString> check() { return std::nullopt; }
    // OK: what the page holds into the working copy (only what changed).
    virtual void commit() {}
    // Whether the user changed something not yet in the working copy.
    virtual bool pendingChanges() const { return false; }

protected:
    // Shows a message when there is one; true when the rows changed.
    bool report(const RowsResult& r);

    const PageDesc& m_desc;
    WorkingCopy& m_copy;
};

// Fields, material lists with the picker, pictures and buttons.
class CFieldsPage : public CSystemPage, public FieldValues {
public:
    CFieldsPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent);
    ~CFieldsPage() override;

    QString text(const QString& name) const override;
    void setText(const QString& name, const QString& text) override;

    std::optional<QString> check() override;
    void commit() override;
    bool pendingChanges() const override;

    // Timer 50: the lists from the record, then the picker.
    void fill();
    bool filled() const { return m_filled; }
    // "in Length >>" / "in Pieces >>" and "<< Remove" of list i.
    void transfer(int list);
    void removeRow(int list);
    // A pasted picture from the application clipboard.
    void paste(int picture);
    const MaterialListRows& rows(int list) const;
    CCompleteMaterialList* picker() const { return m_picker; }
    void markStored(const QStringList& names) override;

private:
    struct ListView;
    struct Control;
    QWidget* makeControl(const FieldDesc& f, Control& c);
    void load(const FieldDesc& f);
    void fillDropDown(const FieldDesc& f, bool withEntries);
    void keepPickerKind();
    void showPicture(int picture, const QImage& image);

    std::vector<Control> m_controls;
    std::vector<ListView> m_lists;
    std::vector<QLabel*> m_pictures;
    std::map<QString, QString> m_loaded;  // what each field showed from the record
    CCompleteMaterialList* m_picker = nullptr;
    bool m_filled = false;
};

// "Material Questions".
class CMaterialQuestionPage : public CSystemPage {
public:
    CMaterialQuestionPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent);
    void fill();
    const MaterialQuestionRows& rows() const { return m_rows; }

private:
    // The fields cleared when the change asks, then its message and the rows.
    void apply(const RowsResult& r, const std::function<void()>& clearFields);
    void showKind();
    void keepKind();
    QStringList selectedCodes() const;
    LengthQuestionInput lengthInput() const;
    PieceQuestionInput pieceInput() const;
    void clearLength();
    void clearPiece();

    MaterialQuestionRows m_rows;
    CCompleteMaterialList* m_picker;
    QRadioButton* m_inLength;
    QRadioButton* m_inPiece;
    QTreeView* m_lengthList;
    QTreeView* m_pieceList;
    QLineEdit* m_lengthQuestion;
    QCheckBox* m_required;
    std::array<QCheckBox*, 4> m_sides{};
    QLineEdit* m_size;
    QLineEdit* m_lengthQty;
    QLineEdit* m_sizeAdj;
    QLineEdit* m_pieceQuestion;
    QCheckBox* m_pieceRequired;
    QLineEdit* m_pieceQty;
    class LengthModel;
    class PieceModel;
    LengthModel* m_lengthModel;
    PieceModel* m_pieceModel;
};

// Question -> answers maps: general questions, vent and outer questions.
class CTextQuestionPage : public CSystemPage {
public:
    CTextQuestionPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent);
    ~CTextQuestionPage() override;
    const TextQuestionRows& rows(int list) const;
    // The rules list refilled for the chosen side (0 vent, 1 outer).
    void fillRules();

    std::optional<QString> check() override;
    void commit() override;
    bool pendingChanges() const override;

private:
    struct ListView;
    void add(int list);
    void update(int list);
    void remove(int list);
    // Refuses (with the list's message) while the rules list shows the other side.
    bool refused(const ListView& lv) const;
    // The fields cleared when the change asks, then its message and the rows.
    void apply(ListView& lv, const RowsResult& r);
    QString selectedRules() const;
    int side() const;

    std::vector<std::unique_ptr<ListView>> m_lists;
    QTreeView* m_rules = nullptr;
    QRadioButton* m_vent = nullptr;
    QRadioButton* m_outer = nullptr;
    class RulesModel;
    std::vector<const CRuleCategoryObject*> m_shownRules;
    RulesModel* m_rulesModel = nullptr;
    CFieldsPage* m_fields = nullptr;  // the page's own fields
};

// "Report Page".
class CReportFlagsPage : public CSystemPage {
public:
    CReportFlagsPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent);
    const ReportRows& rows() const { return m_rows; }

private:
    void apply(const RowsResult& r);
    ReportRows m_rows;
    QTreeView* m_list;
    std::array<QCheckBox*, 3> m_flags{};
    class Model;
    Model* m_model;
};

// "U Value".
class CUValuePage : public CSystemPage {
public:
    CUValuePage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent);
    void commit() override;
    bool pendingChanges() const override { return false; }
    const UValueRows& rows() const { return m_rows; }
    // The row selected now (also after the arrow keys, through timer 50).
    void selectCurrent();
    void paste();
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UValueRows m_rows;
    QTreeView* m_list;
    QLabel* m_picture;
    QLineEdit* m_frame;
    QLineEdit* m_linear;
    QImage m_pasted;  // the picture pasted for the selected row, not yet updated
    int m_pastedRow = -1;
    class Model;
    Model* m_model;
};

// A family's own page kind.
using CustomPageFactory = std::function<CSystemPage*(const PageDesc&, WorkingCopy&, QWidget*)>;
void registerCustomPage(const QString& kind, CustomPageFactory factory);

// "Picture": the work-order pictures per style (StylePicturePage.cpp).
CSystemPage* makeStylePicturePage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent);

// The page of a description.
CSystemPage* makeSystemPage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent);

// The picker keeps only materials in pieces (or only those in length).
void keepMaterialKind(MaterialTableModel& model, bool pieces);

}  // namespace qel::systems
