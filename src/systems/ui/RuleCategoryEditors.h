#pragma once
// The rule library category editors: each a configuration of the rule-list
// engine with its own fields. An editor works on the category it is given
// (the list dialog hands it a working copy) and closes with OK from its
// "&Done", "Done" or "Save" button.
#include <QDialog>
#include <QString>

#include <memory>

#include "data/Rules.h"
#include "systems/RuleListEngine.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace qel::shell {
class Workspace;
}

namespace qel::systems {

class CRuleListWidget;

// What every category editor shares: the name field, the rule list and the
// closing button.
class CRuleCategoryEditor : public QDialog {
    Q_OBJECT
public:
    ~CRuleCategoryEditor() override;
    RuleListEngine& engine() { return *m_engine; }
    CRuleListWidget* rules() const { return m_rules; }
    QLineEdit* nameEdit() const { return m_name; }

protected:
    struct Setup {
        const char* objectName;
        const char* title;
        const char* nameLabel;
        const char* doneText;  // "&Done", "Done" or "Save"
        bool nameReadOnly = false;
        bool nameRequired = true;  // "Category name not valid.!!" when empty
    };
    CRuleCategoryEditor(const Setup& setup, QWidget* parent);
    // Builds the rule list; extras: the editor's own rule fields.
    void build(RuleListConfig config, std::unique_ptr<RuleStore> store, shell::Workspace* ws, QWidget* extras,
               std::function<void(RuleFields&)> readExtras, std::function<void(const RuleFields&)> showExtras,
               const QString& qtyLabel, const QStringList& groupTitles = {}, QWidget* categoryControls = nullptr);
    // Closing with OK: the name and the editor's own category fields go
    // into the category.
    virtual void storeCategory(const QString& name) = 0;
    void onDone();

    Setup m_setup;
    QLineEdit* m_name;
    std::unique_ptr<RuleListEngine> m_engine;
    CRuleListWidget* m_rules = nullptr;
};

// "Rule Category Dialog": vent/door or outer rules of a vent-outer-length
// category.
class CRuleCategoryDlg : public CRuleCategoryEditor {
    Q_OBJECT
public:
    CRuleCategoryDlg(CRuleCategoryObject& category, shell::Workspace* ws, QWidget* parent = nullptr);
    bool outerRules() const;
    // The radios: refused while the category has rules of the other kind.
    void setOuterRules(bool outer);

private:
    void storeCategory(const QString& name) override;
    void showKind();
    CRuleCategoryObject& m_category;
    QRadioButton* m_vent;
    QRadioButton* m_outer;
    QCheckBox* m_single;
    QComboBox* m_type;
    QRadioButton* m_width;
    QRadioButton* m_height;
    QSpinBox* m_min;
    QSpinBox* m_max;
    QDoubleSpinBox* m_maxWeight;
    QLabel* m_maxHeightLabel;
    QSpinBox* m_maxHeight;
};

// "Length Rule Category Dialog".
class CLengthRuleCategoryDlg : public CRuleCategoryEditor {
    Q_OBJECT
public:
    CLengthRuleCategoryDlg(CRuleCategoryObject& category, shell::Workspace* ws, QWidget* parent = nullptr);

private:
    void storeCategory(const QString& name) override;
    CRuleCategoryObject& m_category;
};

// "Length Adj on Length Rule Category Dialog".
class CLengthAdjOnLenRuleCategoryDlg : public CRuleCategoryEditor {
    Q_OBJECT
public:
    CLengthAdjOnLenRuleCategoryDlg(CLenAdjRuleCatgObject& category, shell::Workspace* ws,
                                   QWidget* parent = nullptr);

private:
    void storeCategory(const QString& name) override;
    CLenAdjRuleCatgObject& m_category;
};

// "Style Length Attachment Rules": the name is shown, not edited.
class CStyleLengthRuleCategoryDlg : public CRuleCategoryEditor {
    Q_OBJECT
public:
    CStyleLengthRuleCategoryDlg(CMatRuleCategoryObject& category, shell::Workspace* ws,
                                QWidget* parent = nullptr);

private:
    void storeCategory(const QString& name) override;
    CMatRuleCategoryObject& m_category;
};

// "Glass Attachment Rules".
class CGlassAttachmentRuleDlg : public CRuleCategoryEditor {
    Q_OBJECT
public:
    CGlassAttachmentRuleDlg(CGlassRuleCategoryObject& category, shell::Workspace* ws,
                            QWidget* parent = nullptr);

private:
    void storeCategory(const QString& name) override;
    CGlassRuleCategoryObject& m_category;
};

}  // namespace qel::systems
