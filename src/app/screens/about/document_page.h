#pragma once

#include "ui/backdrop_dialog.h"

class QPushButton;
class QVBoxLayout;

namespace kobrix {

// A page over the about page that shows one document: its title at the top,
// the content below, and a button "Schließen". A backdrop dialog whose panel
// covers most of the main window; it deletes itself when closed.
class DocumentPage : public BackdropDialog {
    Q_OBJECT
public:
    DocumentPage(const QString& title, QWidget* content, QWidget* parent);
};

// Fills `layout` (of `owner`) as the about dialog and its pages are laid out:
// the title (object name `titleName`) at the top, `content` taking the free
// height, and a button "Schließen" at the bottom right, which is returned for
// the caller to connect.
QPushButton* layoutTitledPage(QVBoxLayout* layout, QWidget* owner, const QString& title, const QString& titleName,
                              QWidget* content);

// Opens the Markdown document at `path` (a resource path) on a page of its
// own over `parent` and returns the page, already shown.
DocumentPage* openMarkdownPage(const QString& title, const QString& path, QWidget* parent);

// Opens the list of the libraries and fonts shipped with the program; picking
// one shows its copyright notice and licence text.
DocumentPage* openLicensePage(QWidget* parent);

} // namespace kobrix
