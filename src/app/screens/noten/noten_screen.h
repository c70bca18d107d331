#pragma once

// The grade overview: the fourth page of the class hub. A row per listed
// pupil with the suggested final grade, the three averages and every written
// result and binding oral grade of both half-years, under a bar of display
// options. Every change of the class settings, the assessments, the written
// results or the pupils recomputes the whole table from the boxes.

#include "screens/noten/noten_table_model.h"
#include "wisp/box/box.h"

#include <QDate>
#include <QSize>
#include <QWidget>

namespace kobrix {

class FixedColumnTable;
class OptionMenu;
class RestartableTimer;

class NotenScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotenScreen(RestartableTimer& timer, QWidget* parent = nullptr);
    ~NotenScreen() override;

    NotenTableModel& model() { return m_model; }
    FixedColumnTable* table() const { return m_table; }
    int buildCount() const { return m_builds; }
    QDate markingDate() const { return m_markingDate; }

    // Reads the boxes, writes counts that changed and shows the new table.
    void build();

    // What a tap on a cell or a head does; what hover does.
    void cellTapped(int row, int column);
    void headerTapped(int column);
    void cellEntered(int row, int column);
    void cellLeft(int row, int column);
    // The date from which oral grades count as new; the picker opens beside
    // `anchor`, the field that asked for it.
    void selectDate(const QWidget* anchor = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void start();
    QSize fenster() const;
    QWidget* datumsFeld(QWidget* parent, const QFont& font);

    RestartableTimer& m_timer;
    wisp::Box<wisp::Value> m_settings;
    NotenTableModel m_model;
    OptionMenu* m_menu;
    FixedColumnTable* m_table;
    QDate m_markingDate;
    QSize m_builtFor;
    int m_builds = 0;
};

// Makes the grade overview the class hub's grade page, the category choice
// its "mündl. Note", the oral dialog its grade cells' and the grade sheet and
// chart the pupil info panel's.
void installNotenHooks();

} // namespace kobrix
