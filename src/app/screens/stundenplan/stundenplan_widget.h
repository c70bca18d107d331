#pragma once

// The weekly timetable grid: one row per row of the bell schedule, a fixed
// first column "Std" and the five days. It marks today's column and the
// period running now; a tap on a lesson opens its class, a double tap or a
// long press on a day cell opens the slot dialog.

#include "screens/stundenplan/stundenplan_model.h"
#include "ui/cell_table_model.h"
#include "wisp/wisp_impl.h"

#include <QWidget>

namespace kobrix {

class FixedColumnTable;
class RestartableTimer;

// The table model of the grid: the cells of a StundenplanModel for the one
// delegate of FixedColumnTable.
class StundenplanTableModel : public CellTableModel {
    Q_OBJECT
public:
    using CellTableModel::CellTableModel;

    const StundenplanModel& plan() const { return m_plan; }
    // Takes a new snapshot; `width` is the width the page gives the grid.
    void update(const std::function<void(StundenplanModel&)>& load, double width);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    void cell(int row, int column, TableCell& cell) const override;
    void headerCell(int column, TableCell& cell) const override;
    int columnWidth(int column) const override;
    int rowHeight(int row) const override;
    int headerHeight() const override;
    Gestures gestures(int row, int column) const override;

private:
    StundenplanModel m_plan;
    StundenplanGroessen m_sizes;
};

class StundenplanWidget : public QWidget {
    Q_OBJECT
public:
    // Writes the grid's missing display options into settingsbox. Reads the
    // open year boxes stundentafelbox, stundenplanbox, klassenbox and
    // settingsbox; `timer` goes on to changeToClass.
    explicit StundenplanWidget(RestartableTimer& timer, QWidget* parent = nullptr,
                               wisp::WispImpl& store = wisp::Wisp());
    ~StundenplanWidget() override;

    // Reads the boxes and the clock anew and updates the cells in place
    // (scroll position and selection stay while the rows stay).
    void refresh();

    FixedColumnTable* table() const { return m_table; }
    const StundenplanModel& plan() const { return m_model->plan(); }
    // The height the whole table asks for.
    int tableHeight() const;

    // What a tap, and a double tap or long press, on a day cell does.
    void tapCell(int row, int weekday);
    void editCell(int row, int weekday);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    RestartableTimer& m_timer;
    wisp::WispImpl& m_store;
    wisp::Box<StundentafelEintrag> m_tafel;
    wisp::Box<StundenplanData> m_stundenplan;
    wisp::Box<KlasseData> m_klassen;
    wisp::Box<wisp::Value> m_settings;
    StundenplanTableModel* m_model;
    FixedColumnTable* m_table;
};

} // namespace kobrix
