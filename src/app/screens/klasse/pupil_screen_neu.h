#pragma once

// The pupil table: the first page of the class hub. It lists the pupils of
// the open class with their data and special needs, follows pupilbox and the
// class's view options, and leads into the pupil form.

#include "models/records/klasse_data.h"
#include "models/records/pupil.h"
#include "screens/klasse/pupil_table_model.h"
#include "wisp/box/box.h"

#include <QWidget>

class QLabel;

namespace kobrix {

class FixedColumnTable;
class OptionMenu;

class PupilScreenNeu : public QWidget {
    Q_OBJECT
public:
    explicit PupilScreenNeu(QWidget* parent = nullptr);
    ~PupilScreenNeu() override;

    PupilTableModel& model() { return m_model; }
    FixedColumnTable* table() const { return m_table; }
    int buildCount() const { return m_builds; }

    // Makes the rows, sizes and texts anew from the boxes.
    void build();

    // What a tap, double tap or long press on a cell of the table does.
    void cellTapped(int row, int column);
    void cellDoubleTapped(int row, int column);
    void cellLongPressed(int row, int column);
    // Opens the pupil form for a row; the page is built anew when it closes.
    void openForm(int row);

    // The hint shown for a class without (shown) pupils.
    static QString hintMarkdown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    wisp::Box<wisp::Value> m_settings;
    wisp::Box<Pupil> m_pupils;
    wisp::Box<KlasseData> m_klassen;
    PupilTableModel m_model;
    OptionMenu* m_menu;
    FixedColumnTable* m_table;
    QWidget* m_hint;
    QSize m_builtFor;
    int m_builds = 0;
};

} // namespace kobrix
