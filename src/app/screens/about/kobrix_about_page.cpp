/*
 * Builds the about page and runs it in a modal dialog. The constructor puts logo, name, version
 * and entry buttons in a column inside a scroll area, framed by the shared title and button
 * layout. A click on an entry opens a document page over this one, while the close button only
 * emits closeRequested, which showKobrixAboutPage ties to the dialog's reject. That function also
 * fixes the page's size from sizeHint(), which needs the scroll area the constructor stored.
 */
#include "screens/about/kobrix_about_page.h"

#include "platform/app_info.h"
#include "screens/about/document_page.h"
#include "styles/light_theme.h"
#include "ui/backdrop_dialog.h"
#include "ui/bundled_image.h"
#include "ui/frameless_scroll_area.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace kobrix {

namespace {

const QString kTitle = QStringLiteral("Informationen zur App");

enum class EntryIcon { Tree, List, ContactCard };

// The entries' small symbols, drawn here so they follow the primary colour.
QIcon entryIcon(EntryIcon kind, const QColor& color)
{
    // Drawn at 48 pixels and shown at 24, which leaves enough detail for a device pixel ratio of
    // 2.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    switch (kind) {
    case EntryIcon::Tree: {
        p.drawRect(QRectF(21, 26, 6, 18));
        p.drawEllipse(QPointF(24, 14), 11, 11);
        p.drawEllipse(QPointF(15, 24), 9, 9);
        p.drawEllipse(QPointF(33, 24), 9, 9);
        break;
    }
    case EntryIcon::List:
        for (int i = 0; i < 3; ++i) {
            // Bars start at 10, 22 and 34; the 2.5 centres each dot on its bar of height 5.
            const qreal y = 10 + i * 12;
            p.drawEllipse(QPointF(9, y + 2.5), 3.5, 3.5);
            p.drawRoundedRect(QRectF(17, y, 26, 5), 2, 2);
        }
        break;
    case EntryIcon::ContactCard:
        // The card is an outline, so the pen is on for this one shape and off again for the filled
        // ones.
        p.setPen(QPen(color, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(4, 9, 40, 30), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(16, 20), 5, 5);
        // Angles count in sixteenths of a degree: from 0 over 180 degrees is the upper half of the
        // ellipse, the shoulders below the head.
        p.drawChord(QRectF(8, 25, 16, 14), 0, 180 * 16);
        p.drawRect(QRectF(27, 17, 12, 3.5));
        p.drawRect(QRectF(27, 25, 9, 3.5));
        break;
    }
    return QIcon(pm);
}

} // namespace

KobrixAboutPage::KobrixAboutPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kobrixAboutPage"));
    const QColor primary = LightTheme::theme().primaryColor;

    auto* column = new QWidget;
    auto* col = new QVBoxLayout(column);
    col->setSpacing(10);
    col->setContentsMargins(0, 4, 0, 4);

    auto* logo = new QLabel(column);
    logo->setObjectName(QStringLiteral("aboutLogo"));
    // The logo is scaled to device pixels and then marked with the ratio: at 1.5 the pixmap has up
    // to 150 pixels a side but takes up 100 on the page. An image that is not square comes out
    // smaller one way and is centred by the label.
    const qreal dpr = devicePixelRatioF();
    QPixmap pm = bundledPixmap(QStringLiteral(":/images/testlogo.png"))
                     .scaled(QSize(100, 100) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pm.setDevicePixelRatio(dpr);
    logo->setPixmap(pm);
    logo->setFixedSize(100, 100);
    logo->setAlignment(Qt::AlignCenter);
    col->addWidget(logo, 0, Qt::AlignHCenter);

    auto* name = styledLabel(QStringLiteral("kobrix - digitale Unterrichtsverwaltung."),
                             {.size = 24, .wrap = true, .alignment = Qt::AlignHCenter}, column);
    name->setObjectName(QStringLiteral("aboutName"));
    col->addWidget(name);
    auto* version = styledLabel(QStringLiteral("Version ") + appinfo::version(),
                                {.size = 14, .wrap = true, .alignment = Qt::AlignHCenter}, column);
    version->setObjectName(QStringLiteral("aboutVersion"));
    col->addWidget(version);

    struct Entry {
        EntryIcon icon;
        QString label;
        const char* objectName;
        std::function<void()> open;
    };
    // The buttons appear in this order. The actions drop the returned page, which looks after its
    // own deletion.
    const Entry entries[] = {
        {EntryIcon::Tree, QStringLiteral("Versionshinweise"), "changelogEntry", [this] { openChangelog(); }},
        {EntryIcon::List, QStringLiteral("Lizenzen"), "licensesEntry", [this] { openLicenses(); }},
        {EntryIcon::ContactCard, QStringLiteral("Impressum und Datenschutz"), "impressumEntry",
         [this] { openImpressum(); }},
        {EntryIcon::ContactCard, QStringLiteral("Lizenzhinweis zur Schriftart"), "fontLicenceEntry",
         [this] { openFontLicence(); }},
    };
    for (const Entry& entry : entries) {
        auto* button = new QPushButton(entryIcon(entry.icon, primary), entry.label, column);
        button->setObjectName(QString::fromLatin1(entry.objectName));
        button->setIconSize(QSize(24, 24));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(48);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { text-align: left; padding: 8px 12px; border: none; border-radius: 4px; font-size: 15px; }"
            "QPushButton:hover { background: rgba(11, 133, 177, 20); }"
            "QPushButton:pressed { background: rgba(11, 133, 177, 45); }"));
        // connect copies the function, so it outlives this local array.
        connect(button, &QPushButton::clicked, this, entry.open);
        col->addWidget(button);
    }
    // Takes up spare height, so the entries stay together at the top.
    col->addStretch(1);

    QScrollArea* scroll = m_scroll = framelessScrollArea(QStringLiteral("aboutScroll"), this);
    scroll->setWidget(column);

    QPushButton* close = layoutTitledPage(new QVBoxLayout(this), this, kTitle, QStringLiteral("aboutTitle"), scroll);
    close->setObjectName(QStringLiteral("aboutClose"));
    connect(close, &QPushButton::clicked, this, &KobrixAboutPage::closeRequested);
}

QSize KobrixAboutPage::sizeHint() const
{
    // A scroll area hints at a capped height; count the column's instead.
    QSize hint = QWidget::sizeHint();
    // With a base hint of 500, a scroll area hint of 300 and a column of 620, the result is 820:
    // the scroll area's share is swapped for the column's full height.
    hint.rheight() += m_scroll->widget()->sizeHint().height() - m_scroll->sizeHint().height();
    return hint;
}

QDialog* KobrixAboutPage::openChangelog()
{
    return openMarkdownPage(QStringLiteral("Versionshinweise"), QStringLiteral(":/documents/changelog.md"), this);
}

QDialog* KobrixAboutPage::openLicenses()
{
    return openLicensePage(this);
}

QDialog* KobrixAboutPage::openImpressum()
{
    return openMarkdownPage(QStringLiteral("Impressum und Datenschutz"), QStringLiteral(":/documents/impressum.md"),
                            this);
}

QDialog* KobrixAboutPage::openFontLicence()
{
    return openMarkdownPage(QStringLiteral("Lizenzhinweis zur Schriftart"),
                            QStringLiteral(":/documents/licence_font.md"), this);
}

void showKobrixAboutPage(QWidget* context)
{
    // Can live on the stack because exec below returns only after the dialog has closed.
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("aboutDialog"));
    dialog.setWindowTitle(kTitle);
    // Built completely before it is shown.
    auto* page = new KobrixAboutPage(dialog.panel());
    QObject::connect(page, &KobrixAboutPage::closeRequested, &dialog, &QDialog::reject);
    // The page's own layout already brings the margins.
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->addWidget(page);
    const QWidget* window = context ? context->window() : nullptr;
    const QSize area = window ? window->size() : QSize(1024, 768);
    // As high as its content, within the window; the column scrolls when the window is lower.
    const int width = qMin(440, qMax(300, area.width() - 80));
    // Window widths of 1024, 400 and 350 give 440, 320 and 300.
    page->setFixedWidth(width);
    // A window 768 high allows up to 720, so a page of 600 keeps its 600; a window 360 high would
    // allow 312, which is raised to 340.
    page->setFixedHeight(qMin(page->sizeHint().height(), qMax(340, area.height() - 48)));
    DialogRunner::exec(dialog);
}

} // namespace kobrix
