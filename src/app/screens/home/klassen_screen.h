#pragma once

#include "models/box_values.h"
#include "models/records/klasse_data.h"
#include "wisp/box/box.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <array>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kobrix {

class KlassenWidget;
class RestartableTimer;
class StundenplanWidget;
class TermineWidget;
class ShrinkToFitText;
class ToggleSwitch;

// The first page of the home screen: the heading "Deine Unterrichte" with
// the control that hides or shows the class tiles and the first-use hint,
// the tiles, the heading "Stundenplan" with the four display switches of
// the timetable, and below them the timetable and the appointment list
// (their areas). It stores only its display options in settingsbox; it
// writes the defaults of klassenZeigen and infobox when it starts. The home
// screen hands in the window size and redraws it when it refreshes.
class KlassenScreen : public QWidget {
    Q_OBJECT
public:
    explicit KlassenScreen(RestartableTimer& timer, QWidget* parent = nullptr);

    void setWindowSize(const QSize& window);
    // Reads the settings and the boxes anew and lays the page out.
    void refresh();

    bool klassenZeigen() const;
    // Parts of the four bands, top to bottom (the tile band 0 while hidden).
    std::array<int, 4> bandParts() const;
    KlassenWidget* klassenWidget() const { return m_tiles; }
    // The area of the appointment list and the top margin it keeps now.
    QWidget* terminArea() const { return m_termine; }
    StundenplanWidget* stundenplanWidget() const { return m_stundenplan; }
    TermineWidget* termineWidget() const { return m_termineWidget; }
    int terminTopMargin() const { return m_terminMargin; }
    // The room left empty while there are no classes, in this page's
    // coordinates: the tile band while the tiles are shown, else the
    // heading band right of "Unterrichte anzeigen".
    QRect emptyClassArea() const;

signals:
    // The bands were laid out anew, so emptyClassArea() may have moved.
    void bandsMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeading(QWidget* parent);
    QWidget* buildTimetableHeading(QWidget* parent);
    void toggleKlassen();

    wisp::Box<wisp::Value> m_settings;
    wisp::Box<KlasseData> m_klassen;
    QSize m_window{1280, 800};

    QVBoxLayout* m_bands = nullptr;
    QWidget* m_headingBand = nullptr;
    QWidget* m_tileBand = nullptr;
    QWidget* m_timetableHeadingBand = nullptr;
    QWidget* m_bodyBand = nullptr;
    QLabel* m_heading = nullptr;
    QToolButton* m_hide = nullptr;
    QWidget* m_show = nullptr;
    QLabel* m_showText = nullptr;
    ShrinkToFitText* m_hint = nullptr;
    QScrollArea* m_tileScroll = nullptr;
    KlassenWidget* m_tiles = nullptr;
    QLabel* m_stundenplanHeading = nullptr;
    struct Switch {
        BoolKey key;
        QLabel* label;
        ToggleSwitch* toggle;
    };
    std::array<Switch, 4> m_switches{};
    StundenplanWidget* m_stundenplan = nullptr;
    QWidget* m_termine = nullptr;
    TermineWidget* m_termineWidget = nullptr;
    int m_terminMargin = 0;
};

} // namespace kobrix
