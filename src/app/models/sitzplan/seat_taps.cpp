/*
 * Turns a tap on a seat into a decision and carries out the parts that need no view. The tap mode,
 * lesson date and selection live in the class settings box, so they are read afresh at each call
 * and not cached here. In edit mode the selection list is rewritten as a whole; in other modes the
 * tap goes on to the register.
 */
#include "models/sitzplan/seat_taps.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/klassenbuch/save_eintrag.h"
#include "models/sitzplan/sitzplan_keys.h"
#include "platform/app_clock.h"

#include <algorithm>

namespace kobrix::sitzplan {

TapAktion tapAktion(bool isInventory, bool klasseHatSchueler, qint64 gedrueckt, bool selectMode)
{
    // Tested before the mode, so such a tap does nothing even while editing.
    if (isInventory && klasseHatSchueler)
        return TapAktion::Nichts;
    if (gedrueckt == kBearbeiten)
        return selectMode ? TapAktion::Auswahl : TapAktion::Zuweisen;
    return TapAktion::Eintrag;
}

std::vector<qint64> selectedItems(const wisp::Box<wisp::Value>& settings)
{
    std::vector<qint64> keys;
    const wisp::Value value = settings.get(sitzplankeys::kSelectedItems);
    if (!value.isList())
        return keys;
    for (const wisp::Value& item : value.asList()->items)
        if (item.isInt())
            keys.push_back(item.asInt());
    return keys;
}

void toggleSelection(const wisp::Box<wisp::Value>& settings, std::optional<qint64> pieceKey)
{
    std::vector<qint64> keys = selectedItems(settings);
    // With 3 and 5 stored, toggling 3 leaves 5; toggling it again gives 5, 3. Removing the last
    // key stores an empty list and does not delete the setting.
    if (pieceKey) {
        const auto it = std::find(keys.begin(), keys.end(), *pieceKey);
        if (it != keys.end())
            keys.erase(it);
        else
            keys.push_back(*pieceKey);
    }
    std::vector<wisp::Value> items;
    for (qint64 key : keys)
        items.emplace_back(static_cast<std::int64_t>(key));
    settings.put(sitzplankeys::kSelectedItems, wisp::makeList(wisp::ElementType::Int, std::move(items)));
}

void auswahlVergessen(const wisp::Box<wisp::Value>& settings)
{
    settings.deleteKey(sitzplankeys::kSelectedItems);
    settings.deleteKey("actualPieceId");
}

SeatTapHooks& seatTapHooks()
{
    static SeatTapHooks hooks;
    return hooks;
}

void registerAktion(QWidget* context, const wisp::Box<wisp::Value>& settings, qint64 pupilId)
{
    if (pupilId < 0)
        return;
    const qint64 gedrueckt = read(settings, sitzplankeys::kGedrueckt);
    const auto datum = read(settings, klassekeys::kDatum);
    // A set hook replaces the save entirely and gets the date as stored, possibly missing; the
    // real save falls back to the current time.
    if (const auto& hook = seatTapHooks().saveEintrag)
        hook(context, pupilId, gedrueckt, datum);
    else
        saveEintrag(context, pupilId, gedrueckt, datum ? datum->toQDateTime() : appNow());
}

} // namespace kobrix::sitzplan
