#pragma once

// The seating plan page of the class hub, one for all four plans: the left
// column of register and checklist modes, the plan area with the seats,
// and the right column with the grade modes, the context panel and the
// tools. What differs between the plans comes from its PlanSpec.

#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "models/sitzplan/plan_editor.h"
#include "models/sitzplan/plan_table.h"
#include "models/sitzplan/seat_looks.h"
#include "screens/sitzplan/sitzplan_edit_panel.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>

class QVBoxLayout;

namespace kobrix {
class BoxWatch;
class RestartableTimer;
} // namespace kobrix

namespace kobrix::sitzplan {

class KachelLinks;
class PieceDraggable;
class PlanArea;
class PultDraggable;

class SitzplanPage : public QWidget {
    Q_OBJECT
public:
    // `timer` only for the main plan; the page neither restarts nor stops it.
    SitzplanPage(const PlanSpec& plan, RestartableTimer* timer, QWidget* parent = nullptr);
    ~SitzplanPage() override;

    const PlanSpec& plan() const { return m_plan; }
    // The tap mode this page shows (beside the stored gedrueckt).
    qint64 modus() const { return m_modus; }
    PlanArea* planArea() const { return m_area; }
    PlanEditor* editor() const { return m_editor.get(); }
    const std::map<qint64, PieceDraggable*>& seats() const { return m_seats; }
    const std::map<qint64, PultDraggable*>& desks() const { return m_desks; }
    KachelLinks* legendTile(qint64 mode) const;
    QWidget* contextPanel() const { return m_context; }
    QWidget* tool(qint64 mode) const;
    QWidget* gradeTile(qint64 mode) const;
    bool infoZeigen() const { return m_infoZeigen; }
    QDateTime datum() const { return m_datum; }
    QDateTime letzteStundeDatum() const { return m_letzteStunde; }
    RecordDateTime countSince() const { return m_countSince; }

    // A tap on a mode control (legend tile, "Note", "Einschätzung", a tool).
    void modusGewaehlt(qint64 mode);
    // The random-pupil draw.
    void zufall();
    // The draw's pick among n candidates (tests fix it) and a factor on its
    // delays (tests shorten them).
    void setZiehung(std::function<std::size_t(std::size_t n)> pick, double zeitFaktor = 1.0);
    // The rebuild the boxes ask for, at once.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setModus(qint64 mode, bool store);
    void buildColumns();
    void refreshSeats();
    void refreshColumns();
    void refreshContext();
    void takeWindow();
    void backgroundTapped();
    wisp::Box<PieceData> pieceBox() const;

    const PlanSpec& m_plan;
    RestartableTimer* m_timer;
    wisp::Box<wisp::Value> m_settings;
    wisp::Box<Pupil> m_pupils;
    std::vector<std::shared_ptr<Pupil>> m_klasse;
    std::array<bool, 4> m_checklist{};
    qint64 m_modus = 0;
    bool m_infoZeigen = true;
    QDateTime m_datum;
    QDateTime m_letzteStunde;
    RecordDateTime m_countSince;
    SeatFactsWatch m_factsWatch;
    std::optional<SeatFacts> m_facts;
    std::vector<qint64> m_factsSids;
    SeatFactsInput m_factsInput;
    double m_faktorWidth = 1.0;
    double m_faktorHeight = 1.0;
    QSize m_window;
    bool m_klein = false;

    PlanArea* m_area = nullptr;
    std::map<qint64, PieceDraggable*> m_seats;
    std::map<qint64, PultDraggable*> m_desks;
    std::map<qint64, KachelLinks*> m_legend;
    std::map<qint64, QWidget*> m_legendCells;
    std::map<qint64, QWidget*> m_gradeTiles;
    std::map<qint64, QWidget*> m_tools;
    QVBoxLayout* m_right = nullptr;
    QWidget* m_context = nullptr;
    QString m_contextEingaben;
    std::unique_ptr<PlanEditor> m_editor;
    EditPanelState m_editState;
    BoxWatch* m_watch = nullptr;

    std::function<std::size_t(std::size_t)> m_pick;
    std::mt19937 m_random{std::random_device{}()};
    double m_zeitFaktor = 1.0;
};

// The pages of the four plans in the class hub.
void installSitzplanSeiten();

} // namespace kobrix::sitzplan
