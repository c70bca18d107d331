#pragma once

// The rules of the timetable slot dialog without its view: which tiles it
// offers, what opening a stored slot chooses, what a tap on a tile or the
// clear button does to the working record, and what "Speichern" stores.
//
// A slot lives in stundenplanbox under weekday (1 Monday ... 5 Friday) x 100
// + the row's position in stundentafelbox. A linked slot's label is the
// class name, a blank and the text typed in the dialog; a key stored with no
// value is a cleared slot.

#include "models/records/klasse_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundentafel_eintrag.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace kobrix {

// The slot key of a weekday and a row position.
constexpr int stundenplanKey(int weekday, int row)
{
    return weekday * 100 + row;
}

// The three duties, in the order of their tiles.
const QStringList& dienstArten();

// Tiles for n classes: the classes filled up to whole rows of three, plus
// one row of the three duties (n + 3 when n is a multiple of 3, else
// n - n mod 3 + 6).
int slotTileCount(int klassen);

// The dialog's title: the weekday name, then ", " and the kind for a row
// numbered below 0, else ", ", the number, a blank and the kind; a blank at
// the end ("Montag, 3 Stunde ", "Dienstag, Pause ").
QString slotDialogTitle(const QString& weekdayName, const StundentafelEintrag& row);

class SlotForm {
public:
    enum class TileKind { Klasse, Leer, Dienst };

    // Opens the slot `stored` (null: an empty slot) with the classes of
    // klassenbox in key order. A linked slot's label loses the class name
    // that saving put in front (the text before its first blank); a link to a
    // class that is no longer there is dropped.
    SlotForm(const std::shared_ptr<StundenplanData>& stored, QList<std::shared_ptr<KlasseData>> klassen);

    int tileCount() const { return m_tileCount; }
    TileKind tileKind(int tile) const;
    // "9c Physik" for a class tile, the duty for a duty tile, empty otherwise.
    QString tileText(int tile) const;

    // The ticked tile, -1 when none.
    int chosenTile() const { return m_chosen; }
    // The linked class, or null.
    const std::shared_ptr<KlasseData>& klasse() const { return m_klasse; }
    // The record the label and room fields show.
    const StundenplanData& record() const { return m_record; }
    QString label() const { return m_record.inhalt.value_or(QString()); }
    QString room() const { return m_record.raum.value_or(QString()); }
    // What stands before the typed label: two blanks, and the linked class's
    // name and a blank.
    QString labelPrefix() const;

    // A tap on a class or duty tile: the chosen tile again deselects it and
    // empties the label; another tile is chosen and offers its subject (a
    // class) or its word (a duty) as the label. The room stays. A tap on an
    // empty place does nothing.
    void tapTile(int tile);
    // The clear button: nothing chosen, label and room empty.
    void clear();

    // What "Speichern" stores for the texts of the two fields: null (a
    // cleared slot) when the label is empty, else the link and duty of the
    // working record with the label (behind the class name when linked) and
    // the room.
    std::shared_ptr<StundenplanData> toStore(const QString& label, const QString& room) const;

private:
    void choose(int tile);
    void unchoose();

    QList<std::shared_ptr<KlasseData>> m_klassen;
    int m_tileCount;
    StundenplanData m_record;
    std::shared_ptr<KlasseData> m_klasse;
    int m_chosen = -1;
};

} // namespace kobrix
