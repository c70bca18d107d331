#pragma once

// The grade sheet of one pupil: the grade overview's row of that pupil with
// the suggested grade as its fixed first column ("Gesamtnote"), the three
// averages and every written result and binding oral grade of both
// half-years. Inside the oral single-grade dialog it marks the grade being
// entered or edited and has the empty columns of that grade's category; a
// tap on an oral cell there leads to the dialog of that cell. In the pupil
// info panel a tap on an oral grade opens the dialog of that grade, each
// with an undo list of its own.

#include "screens/noten/mdl_einzelnote.h"
#include "screens/noten/noten_table_model.h"
#include "wisp/box/box.h"

#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>

namespace kobrix {

class BoxWatch;
class FixedColumnTable;

struct NotenblattParameter {
    // Shown in the pupil info panel (else inside the oral dialog).
    bool infoAnsicht = true;
    qint64 sid = 0;
    // Multiplies every size.
    double faktor = 1.0;
    // The window the sizes are taken from, and the most width the caller
    // gives the sheet (it is never wider than its table).
    QSize fenster{1280, 800};
    int breite = QWIDGETSIZE_MAX;
    // The oral dialog's grade: its key (none: a new grade), its column in
    // its group (-1: none), category 2 to 5 (0: none) and half-year.
    std::optional<QString> notenID;
    int spalte = -1;
    qint64 kategorieNeueNote = 0;
    int hjNeueNote = 1;
    // The oral dialog's undo list, handed on to the dialog a tap leads to.
    std::shared_ptr<MdlUndoListe> undo;
};

class NotenblattPupilWidget : public QWidget {
    Q_OBJECT
public:
    NotenblattPupilWidget(NotenblattParameter parameter, QWidget* parent = nullptr);
    // Clears the class table's pending oral columns.
    ~NotenblattPupilWidget() override;

    // Counts, sizes and cells from the boxes as they are now.
    void build();

    NotenTableModel& model() { return m_model; }
    FixedColumnTable* table() const { return m_table; }
    // The column the dialog fills, as lowered to the last of its group.
    int spalte() const { return m_p.spalte; }
    // The width of the part right of the fixed column.
    double rightSideWidth() const { return m_rightSideWidth; }
    // The shown column counts, the extra sheet columns included.
    const noten::Anzahlen& anzahlen() const { return m_model.tabelle().anzahlen; }

    // A tap on a cell of the one row.
    void cellTapped(int column);

signals:
    // Inside the oral dialog: the dialog is to close and this one to follow.
    void notenDialog(const MdlAufruf& aufruf);

private:
    // The text of a written cell from the pupil's results, in key order.
    static QString schriftlichText(const noten::Spalte& spalte,
                                   const std::vector<std::shared_ptr<const NotenSchriftlichEintrag>>& ergebnisse);

    NotenblattParameter m_p;
    wisp::Box<wisp::Value> m_settings;
    std::shared_ptr<Pupil> m_pupil;
    NotenTableModel m_model;
    FixedColumnTable* m_table;
    BoxWatch* m_watch;
    double m_rightSideWidth = 0;
    // The pupil's place in the pupil order, for "Nächster".
    int m_position = 0;
    // The counts last written to the sheet's count keys.
    std::optional<noten::Anzahlen> m_geschrieben;
};

} // namespace kobrix
