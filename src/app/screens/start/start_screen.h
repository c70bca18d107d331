#pragma once

// The screen where the user chooses, creates or restores a school year.

#include <QString>
#include <QWidget>

class QToolButton;

namespace kobrix {

class RestartableTimer;
class SchuljahrWidget;

// An app bar (0.12 of the window height, primary colour) with the logo menu,
// the product title and three large buttons, over the list of school years.
// Attached to myGlobals().startScreenKey while it exists. The timer is the
// application's inactivity timer, handed on to every screen it opens.
class StartScreen : public QWidget {
    Q_OBJECT
public:
    explicit StartScreen(RestartableTimer& timer, QWidget* parent = nullptr);
    ~StartScreen() override;

    RestartableTimer& timer() const { return m_timer; }
    // The preference speichern_pfad as read by setSavePath (empty until then
    // or when it is missing).
    QString savePath() const { return m_savePath; }
    void setSavePath();
    SchuljahrWidget* schuljahrWidget() const { return m_schuljahre; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applySizes();

    RestartableTimer& m_timer;
    QString m_savePath;
    QWidget* m_appBar = nullptr;
    SchuljahrWidget* m_schuljahre = nullptr;
};

// The logo menu of the start screen: the logo in a 66 × 55 box; a click
// opens the entries "neues Schuljahr anlegen", "Unterrichtszeiten
// festlegen", "Backup laden" and "Über die App".
QToolButton* myPopMenu(QWidget* context, const QString& savePath, RestartableTimer& timer);

// The short guide behind the link of the help dialog (a document of the
// program's own).
QString kurzanleitungPath();

// The help dialog "Kurzanleitung" with the link to the short guide; it has
// no buttons and closes by a click beside it or Escape. A click on the link
// opens the guide on a page over the dialog and leaves the dialog open.
void showKurzanleitung(QWidget* context);

} // namespace kobrix
