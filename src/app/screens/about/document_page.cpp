/*
 * Builds the pages that show a document over the about page: one Markdown file, or a list of
 * components beside a browser. The open functions build and fill the content first, hand it to a
 * DocumentPage that frames and sizes it, then show the page with open(), which returns at once. A
 * returned pointer is therefore good only until the user closes the page. The about page uses the
 * same title and button layout.
 */
#include "screens/about/document_page.h"

#include "platform/app_info.h"
#include "screens/about/document_browser.h"
#include "ui/plain_label.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// What the licence page lists: the notice (Markdown) of each component and
// the full licence texts that follow it.
struct LicensedComponent {
    const char* name;
    const char* notice;
    // File names in the same folder as the notice; empty when the notice stands alone.
    std::initializer_list<const char*> texts;
};

// A row of the licence list is an index into this array, so the order here is the order shown.
const LicensedComponent kComponents[] = {
    {"Qt 6", "qt.md", {"LGPL-3.0.txt", "GPL-3.0.txt"}},
    {"QtKeychain", "qtkeychain.md", {}},
    {"OpenSSL", "openssl.md", {"Apache-2.0.txt"}},
    {"libzip", "libzip.md", {}},
    {"zlib", "zlib.md", {}},
    {"Roboto", "roboto.md", {"Apache-2.0.txt"}},
    {"League Spartan", "league_spartan.md", {"OFL-1.1.txt"}},
};

QString licensePath(const char* file)
{
    return QStringLiteral(":/documents/licenses/") + QString::fromLatin1(file);
}

void showComponent(DocumentBrowser* browser, const LicensedComponent& component)
{
    // Replaces the whole document, so nothing of the component shown before remains.
    browser->showMarkdownFile(licensePath(component.notice));
    // Plain text in a fixed-width font: the licence files are laid out for
    // such a reader and contain characters that Markdown would interpret.
    QTextCharFormat fixed;
    fixed.setFontFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    fixed.setFontFixedPitch(true);
    QTextBlockFormat plain;
    plain.setTopMargin(0);
    plain.setBottomMargin(0);
    QTextCursor cursor(browser->document());
    for (const char* text : component.texts) {
        cursor.movePosition(QTextCursor::End);
        // The first block stays empty as a gap after the notice; the second takes the text. Line
        // breaks in the text start blocks with the same format, hence the zero margins.
        cursor.insertBlock(plain, fixed);
        cursor.insertBlock(plain, fixed);
        cursor.insertText(readTextFile(licensePath(text)), fixed);
    }
    browser->moveCursor(QTextCursor::Start);
}

QSize pageSize(const QWidget* parent)
{
    // The page opens over a dialog; its size follows the main window below.
    const QWidget* top = parent ? parent->window() : nullptr;
    // window() of a dialog is the dialog itself, so the climb goes on through its parent until a
    // window without one.
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    const QSize window = top ? top->size() : QSize(1024, 768);
    // A window of 1000 x 800 gives 850 x 720; one of 400 x 300 gives the minimum, 360 x 300.
    return {qMax(360, window.width() * 17 / 20), qMax(300, window.height() * 9 / 10)};
}

} // namespace

DocumentPage::DocumentPage(const QString& title, QWidget* content, QWidget* parent) : BackdropDialog(parent)
{
    // Closing deletes the object, so a page must be created with new, not on the stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setObjectName(QStringLiteral("documentPage"));
    // The about dialog beneath already dims the window.
    setBarrierColor(Qt::transparent);

    content->setParent(panel());
    QPushButton* close = layoutTitledPage(panelLayout(), panel(), title, QStringLiteral("documentTitle"), content);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    panel()->setFixedSize(pageSize(parent));
}

QPushButton* layoutTitledPage(QVBoxLayout* layout, QWidget* owner, const QString& title, const QString& titleName,
                              QWidget* content)
{
    auto* heading = plainLabel(title, owner);
    heading->setObjectName(titleName);
    QFont f = heading->font();
    f.setPixelSize(24);
    heading->setFont(f);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, owner);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Schließen"));

    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addWidget(content, 1);
    layout->addWidget(buttons);
    return close;
}

DocumentPage* openMarkdownPage(const QString& title, const QString& path, QWidget* parent)
{
    // Has no parent until the DocumentPage below takes it over.
    auto* browser = new DocumentBrowser;
    browser->setObjectName(QStringLiteral("documentBrowser"));
    // When the file cannot be read, the page still opens and shows the browser's note.
    browser->showMarkdownFile(path);
    auto* page = new DocumentPage(title, browser, parent);
    page->open();
    return page;
}

DocumentPage* openLicensePage(QWidget* parent)
{
    auto* content = new QWidget;
    auto* list = new QListWidget(content);
    list->setObjectName(QStringLiteral("licenseList"));
    auto* browser = new DocumentBrowser(content);
    browser->setObjectName(QStringLiteral("documentBrowser"));

    auto* side = new QVBoxLayout;
    auto* name = new QLabel(appinfo::displayName() + QStringLiteral("\nVersion ") + appinfo::version(), content);
    side->addWidget(name);
    side->addWidget(list, 1);
    for (const LicensedComponent& component : kComponents)
        list->addItem(QString::fromLatin1(component.name));
    list->setFixedWidth(190);

    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(side);
    layout->addWidget(browser, 1);

    QObject::connect(list, &QListWidget::currentRowChanged, browser, [browser](int row) {
        // The row is -1 when nothing is selected.
        if (row >= 0 && row < int(std::size(kComponents)))
            showComponent(browser, kComponents[row]);
    });
    // Comes after the connection, so this first selection already fills the browser.
    list->setCurrentRow(0);

    auto* page = new DocumentPage(QStringLiteral("Lizenzen"), content, parent);
    page->setObjectName(QStringLiteral("licensePage"));
    page->open();
    return page;
}

} // namespace kobrix
