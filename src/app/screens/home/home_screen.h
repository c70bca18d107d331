#pragma once

#include "models/records/klasse_data.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "models/records/termin_data.h"
#include "models/records/vertretung_data.h"
#include "wisp/box/box.h"

#include <QDateTime>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace kobrix {

class BottomNavigationBar;
class BoxWatch;
class GuidedTour;
class HomeAppBar;
class InfoWidgetKlassenScreen;
class KlassenScreen;
class WochenauswertungScreen;
class PagedView;
class RestartableTimer;
class VertretungScreen;
class WochenplanScreen;
class DecoratedBox;

// The main screen of an open school year: the app bar of the page shown,
// four pages in a paged view (class overview, week plan, weekly report,
// substitutions) chosen with the bottom bar or a horizontal drag, and the
// first-run hints. Writes the school year's missing defaults when it is
// created, restarts the inactivity timer then and on each tap on the bottom
// bar, and takes the time anew every minute. Its boxes are the open year
// boxes, looked up by name at creation (a box that is not open fails). While
// it exists it is the home screen of myGlobals().
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    HomeScreen(RestartableTimer& timer, bool startTour, QWidget* parent = nullptr);
    ~HomeScreen() override;

    RestartableTimer& timer() const { return m_timer; }
    bool startTour() const { return m_startTour; }

    int currentIndex() const { return m_currentIndex; }
    QDateTime now() const { return m_now; }
    QDateTime wochenDatum() const { return m_wochenDatum; }
    int freibetrag() const { return m_freibetrag; }
    int freizeitausgleich() const { return m_freizeitausgleich; }
    // The guided tour's step, -1 while none is shown.
    int tourStep() const;
    GuidedTour* guidedTour() const { return m_tour; }
    bool istErstesSchuljahr() const { return m_istErstesSchuljahr; }
    static const QStringList& titel();

    // Takes the current time anew and rebuilds (the minute tick).
    void newTime();
    // The number in the fourth bottom-bar label.
    QString calcVertretungZahl() const;
    // Shows the week of d (the current one without d); the weekly report's
    // links between entries call this.
    void jumpToWeek(const QDateTime& d = {});

    // The background picture page `index` draws (its resource path), or
    // empty when the page is transparent.
    QString pagePicture(int index) const;

    PagedView* pagedView() const { return m_pages; }
    BottomNavigationBar* bottomBar() const { return m_bottomBar; }
    HomeAppBar* appBar() const { return m_appBar; }
    KlassenScreen* klassenScreen() const { return m_klassenScreen; }
    // Pages 1 to 3 are built when first shown; until then these are null.
    VertretungScreen* vertretungScreen() const { return m_vertretungScreen; }
    WochenplanScreen* wochenplanScreen() const { return m_wochenplanScreen; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes up boxes opened again under their names, then rebuilds.
    void boxesChanged();
    void refresh();
    void placeHints();
    // Makes the content of page `index` (1 to 3) on its first showing.
    void buildPage(int index);
    // Brings page `index`, once built, up to the shown week, time and width.
    void updatePage(int index);
    // mediawidth and mediaheight from the window, rebuilding when they change.
    void takeWindowSize();
    void setPage(int index);
    void selectDate();
    void afterFirstPaint();
    void startRegelBackup();
    // Shows or hides the hint that the switched-on weekly backup cannot run.
    void checkSicherungHinweis();
    void showSicherungHinweis(const std::optional<QString>& text);

    RestartableTimer& m_timer;
    bool m_startTour;

    int m_currentIndex = 0;
    QDateTime m_now;
    QDateTime m_wochenDatum;
    int m_freibetrag = 3;
    int m_freizeitausgleich = 3;
    bool m_istErstesSchuljahr = false;
    QSize m_media;

    wisp::Box<wisp::Value> m_settings;
    wisp::Box<KlasseData> m_klassen;
    wisp::Box<StundentafelEintrag> m_stundentafel;
    wisp::Box<TerminData> m_termine;
    wisp::Box<StundenplanData> m_stundenplan;
    wisp::Box<KlassenbuchEintrag> m_klassenbuch;
    wisp::Box<VertretungData> m_vertretungen;

    QWidget* m_frame = nullptr;
    HomeAppBar* m_appBar = nullptr;
    QWidget* m_body = nullptr;
    PagedView* m_pages = nullptr;
    BottomNavigationBar* m_bottomBar = nullptr;
    DecoratedBox* m_hintA = nullptr;
    DecoratedBox* m_hintB = nullptr;
    DecoratedBox* m_hintC = nullptr;
    DecoratedBox* m_hintD = nullptr;
    DecoratedBox* m_hintE = nullptr;
    DecoratedBox* m_hintSicherung = nullptr;
    InfoWidgetKlassenScreen* m_infoPanel = nullptr;
    KlassenScreen* m_klassenScreen = nullptr;
    WochenauswertungScreen* m_wochenauswertung = nullptr;
    VertretungScreen* m_vertretungScreen = nullptr;
    WochenplanScreen* m_wochenplanScreen = nullptr;
    GuidedTour* m_tour = nullptr;

    QTimer m_minute;
    BoxWatch* m_watch = nullptr;
    bool m_painted = false;
};

// Makes the folder moves that end on the home screen (into a school year,
// back from a class) replace the root navigator's top page by it.
void installHomeScreenHook();

} // namespace kobrix
