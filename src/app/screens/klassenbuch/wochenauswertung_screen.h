#pragma once

// The weekly report over all classes of the school year: the option bar
// (kinds listed, text size, compact rows) and the table of the week's open
// and ticked-off register entries, with ticking off, the pupil info panel,
// new follow-ups, editing and the jumps between an entry and its follow-up.

#include "screens/klassenbuch/wochenauswertung_model.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace kobrix {

class FixedColumnTable;

class WochenauswertungScreen : public QWidget {
    Q_OBJECT
public:
    // `jumpToDate` shows the week of its date (the current week without one).
    WochenauswertungScreen(QDateTime weekStart, std::function<void(const QDateTime&)> jumpToDate,
                           QWidget* parent = nullptr);
    ~WochenauswertungScreen() override;

    // A new week, as the home screen's rebuild gives it; the state stays.
    void setWeekStart(const QDateTime& weekStart);
    QDateTime weekStart() const { return m_weekStart; }
    void build();

    WochenauswertungModel& model() { return m_model; }
    FixedColumnTable* table() const { return m_table; }
    QString sortColumn() const { return m_sortColumn; }

    void cellTapped(int row, int column);
    void cellDoubleTapped(int row, int column);
    void cellLongPressed(int row, int column);
    void headerTapped(int column);

private:
    void buildMenu();
    void clearMark();
    void info(int row);
    void abhaken(int row);
    void zurHerkunft(int row);
    void zurFolge(int row);
    void neueFolge(int row);
    void bearbeiten(int row);
    // Writes `eintrag` back under the key it is stored under.
    void zurueck(const std::shared_ptr<KlassenbuchEintrag>& eintrag);

    QDateTime m_weekStart;
    std::function<void(const QDateTime&)> m_jumpToDate;
    wisp::Box<wisp::Value> m_settings;
    wisp::Box<Pupil> m_pupils;
    wisp::Box<KlassenbuchEintrag> m_klassenbuch;
    WochenauswertungModel m_model;
    FixedColumnTable* m_table;
    QWidget* m_menu;
    QHBoxLayout* m_menuRow;
    QString m_sortColumn = QStringLiteral("Klasse");
    bool m_dunkel = false;
};

} // namespace kobrix
