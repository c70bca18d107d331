#pragma once

// The checklist: page 4 of the class hub. Four ticks per active pupil
// (hand-ins and two checklists), set and cleared with a click, the pupils
// still missing in a column highlighted, a column cleared from its header.

#include "models/records/pupil.h"
#include "screens/klasse/checklist_table_model.h"
#include "wisp/box/box.h"

#include <QWidget>

namespace kobrix {

class FixedColumnTable;
class OptionMenu;

class ChecklistScreen : public QWidget {
    Q_OBJECT
public:
    explicit ChecklistScreen(QWidget* parent = nullptr);
    ~ChecklistScreen() override;

    ChecklistTableModel& model() { return m_model; }
    FixedColumnTable* table() const { return m_table; }

    void build();

    void cellTapped(int row, int column);
    void headerTapped(int column);
    // The reset question for a column; "Ja" clears it for the whole class.
    void headerDoubleTapped(int column);
    void openForm(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    wisp::Box<wisp::Value> m_settings;
    wisp::Box<Pupil> m_pupils;
    ChecklistTableModel m_model;
    OptionMenu* m_menu;
    FixedColumnTable* m_table;
    QWidget* m_tip;
    QSize m_builtFor;
};

} // namespace kobrix
