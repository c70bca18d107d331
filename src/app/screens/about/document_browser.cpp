#include "screens/about/document_browser.h"

#include "platform/platform.h"
#include "platform/url_opener.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace kobrix {

DocumentBrowser::DocumentBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // QTextBrowser would otherwise try to load the target as a document of
    // its own and show it in place of ours.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &DocumentBrowser::followLink);
}

bool DocumentBrowser::showMarkdownFile(const QString& path)
{
    const QString text = readTextFile(path);
    if (text.isEmpty()) {
        setPlainText(QStringLiteral("Das Dokument konnte nicht geladen werden."));
        return false;
    }
    setMarkdown(text);
    tidyMarkdownLayout(document());
    return true;
}

void tidyMarkdownLayout(QTextDocument* doc)
{
    // The Markdown import makes headings very large and puts a margin above
    // and below every paragraph, also around each line of a hard line break;
    // this keeps one small gap below each paragraph and headings at the
    // sizes of the rest of the UI. Code blocks keep their own layout.
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(QTextFormat::BlockCodeLanguage) || format.hasProperty(QTextFormat::BlockCodeFence))
            continue;
        const int level = format.headingLevel();
        cursor.setPosition(block.position());
        if (level > 0) {
            format.setTopMargin(block == doc->begin() ? 0 : 12);
            format.setBottomMargin(6);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            QTextCharFormat chars;
            // Steps of the document's size scale: 2 is 1.5 times the text.
            chars.setProperty(QTextFormat::FontSizeAdjustment, level == 1 ? 2 : level == 2 ? 1 : 0);
            chars.setFontWeight(QFont::DemiBold);
            cursor.mergeCharFormat(chars);
        } else {
            format.setTopMargin(0);
            const bool listGoesOn = block.textList() && block.next().textList() == block.textList();
            format.setBottomMargin(listGoesOn ? 3 : 6);
        }
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void DocumentBrowser::followLink(const QUrl& url)
{
    if (url.isRelative() && url.path().isEmpty()) {
        scrollToAnchor(url.fragment());
        return;
    }
    // The opener's answer is not shown: when no program opens the page,
    // nothing happens, as with every link in the program.
    if (UrlOpener* opener = currentPlatform().urlOpener)
        opener->openUrl(url);
}

QString readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace kobrix
