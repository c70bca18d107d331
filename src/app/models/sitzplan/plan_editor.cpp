/*
 * Turns the gestures on a plan into writes to three places: the tile box, the pupils' placed flags
 * and the selection, a list of tile keys in the class settings. A seat drag runs through several
 * calls: seatDragStarted notes the seat's key and position and takes the tile off, drop moves the
 * rest of the selection by the same distance, and add puts the dragged tile back. State between
 * these calls is kept in the settings, so the drag start has to come before its drop.
 * syncSitzplanFlags works the other way round and derives the flags from the tiles.
 */
#include "models/sitzplan/plan_editor.h"

#include "models/box_values.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/seat_taps.h"
#include "models/sitzplan/sitzplan_keys.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kobrix::sitzplan {

namespace {

// -1 stands for no key to reuse.
constexpr IntKey kLastGeloescht{"lastgeloeschtpiece", -1};
constexpr IntKey kActualId{"actualPieceId", -1};
constexpr DoubleKey kActualDx{"actualPieceDx", 0};
constexpr DoubleKey kActualDy{"actualPieceDy", 0};
constexpr BoolKey kTipp{"sitzplantipp", true};

double clampOrZero(double v, double high)
{
    // std::clamp would hand a NaN through unchanged, and it would end up as a stored position.
    if (std::isnan(v))
        return 0;
    return std::clamp(v, 0.0, high);
}

// Builds a new record for each write, so callers do not change the object they got from the box.
std::shared_ptr<PieceData> tile(qint64 key, qint64 id, std::optional<double> x, std::optional<double> y)
{
    auto t = std::make_shared<PieceData>();
    t->pieceID = key;
    t->sid = id;
    t->x = x;
    t->y = y;
    return t;
}

void storeSelection(const wisp::Box<wisp::Value>& settings, const std::vector<qint64>& keys)
{
    std::vector<wisp::Value> items;
    for (qint64 key : keys)
        items.emplace_back(static_cast<std::int64_t>(key));
    settings.put(sitzplankeys::kSelectedItems, wisp::makeList(wisp::ElementType::Int, std::move(items)));
}

} // namespace

// The history is kept only for a plan with snapshots; for the others snapshot() does nothing. The
// plan is held by reference and has to outlive the editor.
PlanEditor::PlanEditor(const PlanSpec& plan, wisp::Box<PieceData> box, wisp::Box<wisp::Value> settings,
                       wisp::Box<Pupil> pupils, PieceHistory* history)
    : m_plan(plan), m_box(std::move(box)), m_settings(std::move(settings)), m_pupils(std::move(pupils)),
      m_history(plan.snapshots ? history : nullptr)
{}

bool PlanEditor::bearbeiten() const
{
    return read(m_settings, sitzplankeys::kGedrueckt) == kBearbeiten;
}

void PlanEditor::snapshot()
{
    if (m_history)
        m_history->add(PieceHistory::snapshotOf(m_box));
}

void PlanEditor::setPlaced(qint64 sid, bool placed)
{
    // Negative ids are the desk and empty seats, which have no pupil to mark.
    if (sid >= 0)
        setPlatziert(m_pupils, sid, *m_plan.room, placed);
}

std::vector<qint64> PlanEditor::selection() const
{
    return selectedItems(m_settings);
}

// Tells an empty list from no list at all. Dragging the only selected seat leaves an empty list,
// and add still puts the key back into it.
bool PlanEditor::hasSelectionList() const
{
    return m_settings.get(sitzplankeys::kSelectedItems).isList();
}

void PlanEditor::remove(qint64 key)
{
    if (!bearbeiten())
        return;
    if (selection().empty())
        snapshot();
    // Read before the deletion, because the sid is needed afterwards to clear the pupil's flag.
    const auto t = m_box.get(static_cast<std::int64_t>(key));
    m_box.deleteKey(static_cast<std::int64_t>(key));
    if (t)
        setPlaced(t->sid, false);
}

void PlanEditor::seatDragStarted(qint64 key)
{
    if (!bearbeiten())
        return;
    // The position has to be read here, as remove takes the tile out of the box at the end.
    const auto t = m_box.get(static_cast<std::int64_t>(key));
    if (m_plan.reuseKey)
        write(m_settings, kLastGeloescht, key);
    if (hasSelectionList()) {
        if (m_plan.snapshots)
            snapshot();
        // The dragged key leaves the selection, so that drop does not look for it among the tiles
        // to move; add enters it again under the key it then has.
        std::vector<qint64> keys = selection();
        keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
        storeSelection(m_settings, keys);
    } else if (!m_plan.snapshots) {
        m_settings.put(sitzplankeys::kSelectedItems, wisp::Value());
    }
    write(m_settings, kActualId, key);
    write(m_settings, kActualDx, t ? t->x.value_or(0) : 0.0);
    write(m_settings, kActualDy, t ? t->y.value_or(0) : 0.0);
    remove(key);
}

void PlanEditor::deskDragStarted(qint64 key)
{
    remove(key);
}

void PlanEditor::drop(qint64 id, double fx, double fy)
{
    if (!bearbeiten())
        return;
    const std::vector<qint64> sel = selection();
    // Without the reference point of a seat drag the selection stays where it is.
    if (!sel.empty() && holds(m_settings, kActualDx) && holds(m_settings, kActualDy)) {
        // The shift is the drop point minus the place where the drag began. A seat dragged from
        // (0.2, 0.3) to (0.5, 0.4) shifts by (0.3, 0.1); a selected tile at (0.7, 0.8) would reach
        // (1.0, 0.9) and is held at (0.93, 0.88).
        const double dx = read(m_settings, kActualDx);
        const double dy = read(m_settings, kActualDy);
        for (qint64 key : sel) {
            const auto t = m_box.get(static_cast<std::int64_t>(key));
            if (!t)
                continue;
            const double x = clampOrZero(fx - dx + t->x.value_or(0), 0.93);
            const double y = clampOrZero(fy - dy + t->y.value_or(0), 0.88);
            m_box.put(static_cast<std::int64_t>(key), tile(key, t->sid, x, y));
        }
    }
    // Comes after the loop: add puts the dropped tile's key into the selection, and it must not be
    // shifted too.
    add(id, fx, fy);
}

std::optional<qint64> PlanEditor::add(qint64 id, double x, double y)
{
    if (!bearbeiten())
        return std::nullopt;
    // Asked before the tile is stored, while the box can still be empty. The flag is turned off
    // before the callback runs, and also when no callback is set.
    if (m_plan.firstTileTip && m_box.isEmpty() && read(m_settings, kTipp)) {
        write(m_settings, kTipp, false);
        if (showTip)
            showTip();
    }
    qint64 key = -1;
    // The key of the seat last dragged off, while no tile has taken it since
    // (the hub's undo or a template may have put one there).
    const qint64 alt = m_plan.reuseKey ? read(m_settings, kLastGeloescht) : -1;
    if (alt >= 0 && !m_box.containsKey(static_cast<std::int64_t>(alt))) {
        key = alt;
        m_box.put(static_cast<std::int64_t>(key), tile(key, id, x, y));
    } else {
        // The box chooses the key, so the tile is first stored with pieceID -1 and then written
        // again with the key it was given.
        key = m_box.add(tile(-1, id, x, y));
        m_box.put(static_cast<std::int64_t>(key), tile(key, id, x, y));
    }
    setPlaced(id, true);
    if (hasSelectionList()) {
        std::vector<qint64> keys = selection();
        keys.push_back(key);
        storeSelection(m_settings, keys);
    }
    // The remembered key serves one add only; a later new tile gets a key of its own.
    if (m_plan.reuseKey)
        m_settings.deleteKey(kLastGeloescht.name);
    return key;
}

void PlanEditor::update(qint64 key, qint64 pupilId)
{
    const auto t = m_box.get(static_cast<std::int64_t>(key));
    if (!t)
        return;
    // Taken after the check, so a key without a tile adds no undo step.
    snapshot();
    m_box.put(static_cast<std::int64_t>(key), tile(key, pupilId, t->x, t->y));
}

bool PlanEditor::mehrere(bool flag)
{
    write(m_settings, sitzplankeys::kSelectMode, !flag);
    return !flag;
}

bool PlanEditor::alleMarkieren(bool alleAusgewaehlt)
{
    if (alleAusgewaehlt) {
        m_settings.put(sitzplankeys::kSelectedItems, wisp::Value());
        return false;
    }
    std::vector<qint64> keys;
    for (const auto& [key, t] : m_box.toMap())
        if (t && t->sid != PieceData::kDeskSid && key.isInt())
            keys.push_back(key.asInt());
    storeSelection(m_settings, keys);
    return true;
}

void PlanEditor::alleEntfernen()
{
    for (qint64 key : selection()) {
        const auto t = m_box.get(static_cast<std::int64_t>(key));
        if (!t)
            continue;
        setPlaced(t->sid, false);
        m_box.deleteKey(static_cast<std::int64_t>(key));
    }
    m_settings.put(sitzplankeys::kSelectedItems, wisp::Value());
    m_settings.put("tester", "");
}

void PlanEditor::ausrichten(bool waagerecht)
{
    const std::vector<qint64> sel = selection();
    std::optional<double> ziel;
    // Keys whose tile is gone are passed over; the first one still on the plan sets the line. With
    // waagerecht and a first tile at y 0.4, a tile at (0.7, 0.6) moves to (0.7, 0.4). If that
    // first tile has no such coordinate, nothing is moved.
    for (qint64 key : sel)
        if (const auto t = m_box.get(static_cast<std::int64_t>(key))) {
            ziel = waagerecht ? t->y : t->x;
            break;
        }
    if (sel.empty() || !ziel)
        return;
    snapshot();
    for (qint64 key : sel) {
        const auto t = m_box.get(static_cast<std::int64_t>(key));
        if (!t)
            continue;
        m_box.put(static_cast<std::int64_t>(key),
                  tile(key, t->sid, waagerecht ? t->x : ziel, waagerecht ? ziel : t->y));
    }
}

int syncSitzplanFlags(const wisp::Box<PieceData>& box, const wisp::Box<Pupil>& pupils, const QString& klassenID)
{
    std::set<qint64> seated;
    for (const auto& t : box.values())
        if (t && t->sid >= 0)
            seated.insert(t->sid);
    int written = 0;
    for (const auto& pupil : klassenPupils(pupils, klassenID)) {
        const bool soll = seated.count(pupil->sid) > 0;
        // An unset flag reads as false, so a pupil without a seat and without a flag is not
        // written.
        if (kHauptplan.placed(*pupil) == soll)
            continue;
        kHauptplan.setPlaced(*pupil, soll);
        pupils.put(static_cast<std::int64_t>(pupil->sid), pupil);
        ++written;
    }
    return written;
}

} // namespace kobrix::sitzplan
