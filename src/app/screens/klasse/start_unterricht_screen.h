#pragma once

#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "models/records/stundentafel_eintrag.h"
#include "wisp/box/box.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class QVBoxLayout;

namespace kobrix {

class BottomNavigationBar;
class BoxWatch;
class LazyPage;
class PagedView;
class RestartableTimer;
class StartUnterrichtAppBar;

// The small round button over the pupil page: a person with a plus on the
// primary colour.
class FloatingButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FloatingButton(const QIcon& icon, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The screen of one open class: the app bar with the page's toolbar, five
// pages in a paged view (pupils, register, classroom, grades, checklists)
// chosen with the bottom bar or a horizontal drag, and on the pupil page a
// floating button for a new pupil. Opens on the pupil page when the class
// has no listed pupil, else on the classroom. Its boxes are looked up by
// name when it is created; while settingsboxKlasse or piecebox is closed it
// shows nothing. It takes the time anew every minute. While it exists it is
// the class hub of myGlobals().
class StartUnterrichtScreen : public QWidget {
    Q_OBJECT
public:
    explicit StartUnterrichtScreen(RestartableTimer& timer, QWidget* parent = nullptr);
    ~StartUnterrichtScreen() override;

    RestartableTimer& timer() const { return m_timer; }
    int aktSeite() const { return m_aktSeite; }
    QDateTime aktDatum() const { return m_aktDatum; }
    int aktIndex() const { return m_aktIndex; }
    // The seating plan page 2 shows now (1 to 4).
    int raum() const { return m_raum; }
    bool isEmptyShown() const;

    PagedView* pagedView() const { return m_pages; }
    BottomNavigationBar* bottomBar() const { return m_bottomBar; }
    StartUnterrichtAppBar* appBar() const { return m_appBar; }
    FloatingButton* floatingButton() const { return m_fab; }

    // The 60-second tick: the running row, the countdown and the date
    // colours follow the clock.
    void newTime();
    // A tap on bottom-bar item `seite`.
    void barTapped(int seite);
    // The back button.
    void zurueck();

    // The toolbar's actions.
    void halbjahrWeiter();
    void selectDateHJ();
    void datumZurueck();
    void datumVor();
    void selectDate();
    void datumHeute();
    void sitzplanUmschalten();
    void rueckgaengig();
    void muendlNote();
    void neuerSchueler();
    void schuelerImportieren();
    void infoNoten();
    void infoCheckliste();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setSeite(int seite);
    void boxesChanged();
    void refresh();
    void takeWindowSize();
    void fillPages();
    void buildPage(int seite);
    void buildNextPage();
    void placeFab();
    void setDatum(const QDateTime& aktDatum);
    LazyPage* pageHost(int seite) const;

    RestartableTimer& m_timer;
    int m_aktSeite = 2;
    QDateTime m_aktDatum;
    int m_aktIndex = -1;
    int m_raum = 0;
    QSize m_media;

    wisp::Box<wisp::Value> m_settings;
    wisp::Box<Pupil> m_pupils;
    wisp::Box<PieceData> m_piecebox;
    wisp::Box<StundentafelEintrag> m_stundentafel;

    QWidget* m_frame = nullptr;
    StartUnterrichtAppBar* m_appBar = nullptr;
    PagedView* m_pages = nullptr;
    std::array<QWidget*, 5> m_content{};
    BottomNavigationBar* m_bottomBar = nullptr;
    FloatingButton* m_fab = nullptr;
    QTimer m_minute;
    BoxWatch* m_watch = nullptr;
    bool m_painted = false;
};

// Makes the move into a class end on the class hub, replacing the root
// navigator's top page.
void installClassHubHook();

} // namespace kobrix
