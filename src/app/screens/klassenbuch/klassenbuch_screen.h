#pragma once

// The register table of the open class, the class hub's page 1: the start
// date of counting, the option bar and the table. A tap on a name marks the
// row, a tap on a count (or the info icon of the marked row) opens the pupil
// info panel; counts changed there show when it closes.

#include "screens/klassenbuch/klassenbuch_screen_model.h"

#include <QWidget>

class QPushButton;

namespace kobrix {

class FixedColumnTable;
class OptionMenu;

class KlassenbuchScreen : public QWidget {
    Q_OBJECT
public:
    explicit KlassenbuchScreen(QWidget* parent = nullptr);
    ~KlassenbuchScreen() override;

    KlassenbuchTableModel& model() { return m_model; }
    FixedColumnTable* table() const { return m_table; }
    // The start-date picker.
    void selectDate();
    void build();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cellTapped(int row, int column);
    void openInfo(int row);

    wisp::Box<wisp::Value> m_settings;
    wisp::Box<Pupil> m_pupils;
    wisp::Box<KlassenbuchEintrag> m_klassenbuch;
    KlassenbuchTableModel m_model;
    FixedColumnTable* m_table;
    OptionMenu* m_menu;
    QPushButton* m_datum;
    QSize m_builtFor;
};

// Installs the register table as the class hub's page 1.
void installKlassenbuchSeite();

} // namespace kobrix
