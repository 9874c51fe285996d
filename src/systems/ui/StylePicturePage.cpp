// "Picture": the work-order picture of each style a system offers, with
// the style's "Enabled : " flag, or the one picture of a vertical slider.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/PictureFile.h"
#include "platform/Services.h"
#include "systems/ui/SystemPages.h"
#include "takeoff/StylePictures.h"

namespace qel::systems {

namespace {

// The vertical slider's neutral picture: the style placeholder on a
// picture of its own size.
QImage singlePlaceholder(QSize size) {
    // QImage's constructor leaves the pixels uninitialised, so the whole picture is filled white
    // before the placeholder is drawn. Integer halving centres the placeholder: a 300x200 picture
    // with a 100x80 placeholder draws it at (100, 60).
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    const QImage style = StylePlaceholderBMP();
    p.drawImage((size.width() - style.width()) / 2, (size.height() - style.height()) / 2, style);
    return out;
}

// The page has a style combo, an "Enabled" combo that exists only when styles are listed, and a
// fixed-size picture with Paste. Choosing a style loads that style's flag and picture. Each later
// edit writes into the working copy's record or pictures and marks the copy changed.
class CStylePicturePage : public CSystemPage {
public:
    CStylePicturePage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent) : CSystemPage(desc, copy, parent) {
        const StylePicturePageDesc& ps = desc.stylePictures;
        m_style = new QComboBox(this);
        m_style->setObjectName(QStringLiteral("styleCombo"));
        m_style->setMinimumWidth(160);
        const QString name = ps.systemName(copy.record());
        // Without a style list, the combo offers only the system's name, which stands for the one
        // single picture.
        if (ps.styles.isEmpty()) {
            m_style->addItem(name);
        } else {
            m_style->addItems(ps.styles);
        }
        m_style->setCurrentIndex(-1);  // no style until the user chooses one
        m_enabled = new QComboBox(this);
        m_enabled->setObjectName(QStringLiteral("enabledCombo"));
        m_enabled->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
        // The flag stays blank and disabled until chooseStyle has a style to read it for.
        m_enabled->setCurrentIndex(-1);
        m_enabled->setEnabled(false);

        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        form->addRow(QStringLiteral("Style : "), m_style);
        if (!ps.styles.isEmpty()) {
            form->addRow(QStringLiteral("Enabled : "), m_enabled);
        } else {
            m_enabled->hide();
        }

        auto* box = new QGroupBox(QStringLiteral("Insert Picture for System Style"), this);
        m_picture = new QLabel(box);
        m_picture->setObjectName(QStringLiteral("stylePicture"));
        m_picture->setFixedSize(ps.size);
        m_picture->setFrameShape(QFrame::StyledPanel);
        m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* paste = new QPushButton(QStringLiteral("&Paste"), box);
        paste->setObjectName(QStringLiteral("pasteButton"));
        paste->setAutoDefault(false);
        auto* bl = new QVBoxLayout(box);
        bl->addWidget(m_picture);
        bl->addWidget(paste, 0, Qt::AlignLeft);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(box, 0, Qt::AlignLeft);
        layout->addStretch();

        // currentIndexChanged also fires when code changes the index. The flag combo listens to
        // activated instead, so only a user's pick reaches storeEnabled, and chooseStyle setting
        // the flag never writes it back.
        connect(m_style, &QComboBox::currentIndexChanged, this, [this](int) { chooseStyle(); });
        connect(m_enabled, &QComboBox::activated, this, [this](int) { storeEnabled(); });
        connect(paste, &QPushButton::clicked, this, [this] { onPaste(); });
    }

    // The file the chosen style's picture goes to: its name formed from
    // the system's name as stored now.
    QString fileName() const {
        const StylePicturePageDesc& ps = m_desc.stylePictures;
        const QString name = ps.systemName(m_copy.record());
        // With styles, the file name pairs the system's name with the chosen style, so each style
        // has its own file.
        if (ps.styles.isEmpty()) return singlePictureName(name);
        return stylePictureName(name, m_style->currentText());
    }

    void chooseStyle() {
        const StylePicturePageDesc& ps = m_desc.stylePictures;
        // Index -1 is the untouched state the constructor sets; nothing is shown until the user
        // picks a style.
        if (m_style->currentIndex() < 0) return;
        if (!ps.styles.isEmpty()) {
            const QString* flag = ps.availability(m_copy.record()).find(m_style->currentText());
            // A style never flagged is offered.
            m_enabled->setCurrentIndex(flag && *flag == QLatin1String("No") ? 0 : 1);
            m_enabled->setEnabled(true);
        }
        showFile();
    }

    // Finds the picture in this order: one pasted into this working copy under the formed name,
    // then the names on disk, then a placeholder.
    void showFile() {
        const StylePicturePageDesc& ps = m_desc.stylePictures;
        QImage shown;
        const QString file = fileName();
        const auto pending = m_copy.pictures().find(file);
        if (pending != m_copy.pictures().end()) {
            shown = pending->second;
        } else {
            // The stored name first (an older system's), then the formed one.
            QStringList names;
            if (ps.styles.isEmpty()) {
                names << ps.singlePicture(m_copy.record());
            } else if (const QString* stored = ps.pictures(m_copy.record()).find(m_style->currentText())) {
                names << *stored;
            }
            names << file;
            for (const QString& n : names) {
                const QString path = fileInFolder(m_copy.sources().systemFolder, n);
                // An empty path means the name has no file in the system folder. The first name
                // whose file loads wins.
                if (!path.isEmpty() && shown.load(path)) break;
            }
        }
        // The single picture's placeholder is drawn at the label's size; a style picture gets the
        // bare placeholder.
        if (shown.isNull()) shown = ps.styles.isEmpty() ? singlePlaceholder(ps.size) : StylePlaceholderBMP();
        m_picture->setPixmap(QPixmap::fromImage(shown));
    }

    void storeEnabled() {
        if (m_style->currentIndex() < 0 || m_enabled->currentIndex() < 0) return;
        TextMap& flags = m_desc.stylePictures.availability(m_copy.record());
        const QString style = m_style->currentText();
        const QString value = m_enabled->currentText();
        const QString* was = flags.find(style);
        // Leaves early when nothing would change. A style with no flag counts as "Yes", so picking
        // Yes for it adds no entry and does not mark the copy changed.
        if (was ? *was == value : value == QLatin1String("Yes")) return;
        flags.set(style, value);
        m_copy.markChanged();
    }

    void onPaste() {
        if (m_style->currentIndex() < 0) return;
        const QClipboard* c = QGuiApplication::clipboard();
        const QImage clip = c ? c->image() : QImage();
        if (clip.isNull()) {
            platform::messageBox(QStringLiteral("Nothing to Paste.!!!"));
            return;
        }
        const StylePicturePageDesc& ps = m_desc.stylePictures;
        const QString file = fileName();
        // The clipboard picture is scaled to the page's size and held in the working copy under
        // the formed name, which showFile looks up first.
        m_copy.setPicture(file, stylePicture(clip, ps.size));
        // The record names the file the picture is written to.
        if (ps.styles.isEmpty()) {
            QString& stored = ps.singlePicture(m_copy.record());
            // The record's entry is written only when it differs from the formed name; the copy is
            // marked changed either way.
            if (stored != file) stored = file;
        } else {
            TextMap& names = ps.pictures(m_copy.record());
            const QString* stored = names.find(m_style->currentText());
            if (!stored || *stored != file) names.set(m_style->currentText(), file);
        }
        m_copy.markChanged();
        showFile();
    }

private:
    QComboBox* m_style;
    QComboBox* m_enabled;
    QLabel* m_picture;
};

}  // namespace

// makeSystemPage uses this for PageKind::StylePictures, because the page class is local to this
// file.
CSystemPage* makeStylePicturePage(const PageDesc& desc, WorkingCopy& copy, QWidget* parent) {
    return new CStylePicturePage(desc, copy, parent);
}

}  // namespace qel::systems
