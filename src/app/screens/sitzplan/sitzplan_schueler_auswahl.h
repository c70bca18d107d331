#pragma once

// The pupil picker of a seat in edit mode: who sits on the seat, or an
// empty seat; and the hints shown instead when there is nobody to choose.

#include "models/records/pupil.h"
#include "models/sitzplan/plan_rooms.h"
#include "ui/backdrop_dialog.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;

namespace kobrix {
class AdaptiveRichText;
class ToggleSwitch;
} // namespace kobrix

namespace kobrix::sitzplan {

// One row of the list: the pupil's name, the sort name first and
// semi-bold. A tap chooses the pupil.
class PupilNamesListTile : public QAbstractButton {
    Q_OBJECT
public:
    PupilNamesListTile(const Pupil& pupil, bool nachVorname, QWidget* parent = nullptr);

    qint64 sid() const { return m_sid; }
    AdaptiveRichText* text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_sid;
    AdaptiveRichText* m_text;
};

// The list of the picker: the candidates in one to three columns.
class SitzplanSchuelerAuswahl : public QWidget {
    Q_OBJECT
public:
    // onSelect receives the sid of the row tapped.
    SitzplanSchuelerAuswahl(std::function<void(qint64 sid)> onSelect, QWidget* parent = nullptr);

    // Builds the rows anew from pupilbox and the class settings.
    void rebuild();
    const std::vector<PupilNamesListTile*>& rows() const { return m_rows; }
    QGridLayout* grid() const { return m_grid; }

private:
    std::function<void(qint64)> m_onSelect;
    QGridLayout* m_grid;
    std::vector<PupilNamesListTile*> m_rows;
};

// The picker dialog of the seat of currentPupilId (-1 an empty seat) on the
// plan shown now.
class SitzplanAuswahlDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit SitzplanAuswahlDialog(qint64 currentPupilId, QWidget* parent = nullptr);

    // The pupil chosen, -1 for " leerer Platz ", nothing yet.
    std::optional<qint64> chosen() const { return m_chosen; }
    SitzplanSchuelerAuswahl* list() const { return m_list; }
    ToggleSwitch* sortSwitch() const { return m_switch; }
    QAbstractButton* leererPlatz() const { return m_leer; }

private:
    void choose(qint64 sid);
    void emptySeat();

    qint64 m_current;
    std::optional<qint64> m_chosen;
    SitzplanSchuelerAuswahl* m_list;
    ToggleSwitch* m_switch;
    QAbstractButton* m_leer;
};

// Shows the picker; the chosen pupil's sid, -1 for an emptied seat, or
// nothing when it was closed otherwise. The placed flags of the shown plan
// follow the choice.
std::optional<qint64> createSitzplanAuswahlListe(QWidget* context, qint64 currentPupilId);

// A tap on a seat in edit mode: the help when the school year has no
// pupils, a hint when the class has none or (on an empty seat) when all of
// them have a seat on the shown plan, else the picker and its result.
std::optional<qint64> sitzZuweisen(QWidget* context, qint64 pupilId,
                                   const std::vector<std::shared_ptr<Pupil>>& klassenPupilBox);

} // namespace kobrix::sitzplan
