#pragma once
#include <QDialog>

#include <optional>

class QLabel;
class QSpinBox;

namespace qel {

// "Surcharge": one whole number with a caption and a label, between a lower
// and an upper bound, starting at a value. Also the editor's "Number of
// Vents", "Brick Work Width Dialog" and the door page's "Un-Equal Door".
class CColourSurchargeDlg : public QDialog {
public:
    explicit CColourSurchargeDlg(QWidget* parent = nullptr);
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setLabel(const QString& label);
    void setBounds(int lower, int upper);
    void setValue(int value);
    int value() const;

private:
    QLabel* m_label;
    QSpinBox* m_number;
};

// Asks one number modally; none on Cancel.
std::optional<int> askNumber(QWidget* parent, const QString& caption, const QString& label, int lower, int upper,
                             int start = 0);

}  // namespace qel
