/*
 * Declares the answer dialog for one question, glass or colour, and MaterialQuestion, the flags
 * and numbers a material question carries beside its answer. The caller fills them with
 * setMaterialQuestion and reads them back with materialQuestion after OK.
 */
#pragma once
#include <QDialog>

#include "data/MaterialObject.h"
#include "design/AnswerLists.h"
#include "platform/RecordMap.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTableView;

namespace qel {

class MaterialTableModel;

// "Select Answer Dialog": the answer of one question, glass or colour.
class CT9QADlg : public QDialog {
public:
    // The field order matters: materialQuestion builds this struct with a positional brace list.
    struct MaterialQuestion {
        bool required = false;
        std::int32_t quantity = 0, size = 0;
        bool top = false, bottom = false, left = false, right = false;
    };

    CT9QADlg(RecordMap<CMaterialObject>& materials, const AnswerSources& sources, const QString& code,
             const QString& question, const QString& answer, const QString& ventNumber = QString(),
             QWidget* parent = nullptr);

    void setMaterialQuestion(const MaterialQuestion& q);
    MaterialQuestion materialQuestion() const;
    // After OK: the chosen answer.
    QString answer() const { return m_answer; }

    void accept() override;

private:
    QString m_code;
    // Starts as the answer passed in; the constructor replaces it with the first choice when it is
    // empty, and accept replaces it with the choice made.
    QString m_answer;
    QComboBox* m_combo;
    QTableView* m_list;
    MaterialTableModel* m_model;
    QCheckBox *m_required, *m_top, *m_bottom, *m_left, *m_right;
    QSpinBox *m_quantity, *m_size;
};

}  // namespace qel
