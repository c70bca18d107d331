#pragma once

// The evaluation of one written assessment on four pages: the points and the
// key of the main date and of the make-up date, chosen in the bottom bar or
// by a drag. The top bar holds the way back, the title and the tiles that
// open the tasks or exam parts, the assessment form or the make-up date, and
// the evaluation PDF. Every choice in the bottom bar marks the make-up
// writers anew and, the first time, prepares the make-up date.

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace kobrix {

class BottomNavigationBar;
class BoxWatch;
class PagedView;
class RestartableTimer;

namespace lnwauswertung {

// The titles of page 0 to 3 and the subtitle, from the stored assessment
// and class.
QString untertitel();
QString titel(const QString& lnwID, int seite);

} // namespace lnwauswertung

class LnwAuswertungScreen : public QWidget {
    Q_OBJECT
public:
    LnwAuswertungScreen(QString lnwID, bool pruefungsteile, RestartableTimer& timer, QWidget* parent = nullptr);
    ~LnwAuswertungScreen() override;

    int seite() const { return m_seite; }
    // A choice in the bottom bar: the page, the marking and the preparation.
    void seitenwahl(int seite);
    // The back tile: page 1, or on page 1 the way out.
    void zurueck();
    // The three tiles of the top bar.
    void aufgabenKachel();
    void datenKachel();
    void pdfKachel();

private:
    void zeigeSeite(int seite);
    void aufbauen();
    QWidget* seitenInhalt(int seite, bool nachtermin);

    QString m_lnwID;
    bool m_pruefungsteile;
    RestartableTimer& m_timer;
    int m_seite = 0;
    bool m_nachterminGezeigt = false;
    QWidget* m_bar = nullptr;
    QToolButton* m_zurueck = nullptr;
    QLabel* m_untertitel = nullptr;
    QLabel* m_titel = nullptr;
    QToolButton* m_aufgaben = nullptr;
    QToolButton* m_daten = nullptr;
    QToolButton* m_pdf = nullptr;
    PagedView* m_seiten = nullptr;
    BottomNavigationBar* m_navigation = nullptr;
    BoxWatch* m_watch = nullptr;
};

} // namespace kobrix
