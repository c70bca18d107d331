#pragma once

#include <QWidget>

class QDialog;
class QScrollArea;

namespace kobrix {

// The content of the dialog "Informationen zur App": title, then in a
// scrolling column the logo, the program's name, its version and the four
// entries (release notes, licences, imprint with privacy notice, font
// licence), then a button "Schließen". Each entry opens its document on a
// page of its own over this one.
class KobrixAboutPage : public QWidget {
    Q_OBJECT
public:
    explicit KobrixAboutPage(QWidget* parent = nullptr);

    // Tall enough to show the whole column without scrolling.
    QSize sizeHint() const override;

    // The entries' actions; each returns the page it opened (it closes and
    // deletes itself).
    QDialog* openChangelog();
    QDialog* openLicenses();
    QDialog* openImpressum();
    QDialog* openFontLicence();

signals:
    // The close button was clicked.
    void closeRequested();

private:
    QScrollArea* m_scroll = nullptr;
};

// Shows the about page as a modal dialog over the window of `context` and
// returns when it is closed.
void showKobrixAboutPage(QWidget* context);

} // namespace kobrix
