#pragma once

// What a tap on a seat tile does, decided without a view, and the
// selection that a long press changes.

#include "models/records/record_date_time.h"
#include "wisp/box/box.h"

#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace kobrix::sitzplan {

inline constexpr qint64 kBearbeiten = 16;

enum class TapAktion {
    Nichts,
    Auswahl,  // toggle the seat's selection
    Zuweisen, // the pupil picker of the seat
    Eintrag,  // the register action of the tap mode
};

// The first matching row: the side column's source in a class with pupils
// does nothing; in edit mode a tap selects (with selectMode) or assigns a
// pupil; in every other mode it records.
TapAktion tapAktion(bool isInventory, bool klasseHatSchueler, qint64 gedrueckt, bool selectMode);

// The stored selection (an empty list when missing); entries that are no
// piece key are left out.
std::vector<qint64> selectedItems(const wisp::Box<wisp::Value>& settings);
// Takes pieceKey out of the selection or adds it at the end, and stores the
// list; without a key the list is stored as it is.
void toggleSelection(const wisp::Box<wisp::Value>& settings, std::optional<qint64> pieceKey);
// Forgets the selection when its tiles are gone from sight (another plan is
// shown, a template replaced the tiles): selectedItems and actualPieceId,
// which shows a seat selected on the further plans, are deleted.
void auswahlVergessen(const wisp::Box<wisp::Value>& settings);

// Instead of the register's saveEintrag (tests record the taps here).
struct SeatTapHooks {
    std::function<void(QWidget* context, qint64 sid, qint64 art, const std::optional<RecordDateTime>& datum)>
        saveEintrag;
};
SeatTapHooks& seatTapHooks();

// The register action of a tap on the seat of pupilId: nothing for an empty
// seat, else saveEintrag with the stored tap mode and lesson date.
void registerAktion(QWidget* context, const wisp::Box<wisp::Value>& settings, qint64 pupilId);

} // namespace kobrix::sitzplan
