#pragma once

#include <QTextBrowser>

namespace kobrix {

// A read-only view of one of the program's own documents. Links inside the
// document (#anchor) scroll to their target; every other link goes to the
// platform's URL opener (normally the browser) and the view stays as it is.
class DocumentBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit DocumentBrowser(QWidget* parent = nullptr);

    // Reads a UTF-8 Markdown file (normally a resource path) and shows it.
    // Returns false, and shows a short German note, when it cannot be read.
    bool showMarkdownFile(const QString& path);

private:
    void followLink(const QUrl& url);
};

// Gives a document imported from Markdown the paragraph spacing and heading
// sizes of the program.
void tidyMarkdownLayout(QTextDocument* doc);

// The whole content of a UTF-8 text file, or an empty string when it cannot
// be read.
QString readTextFile(const QString& path);

} // namespace kobrix
