#pragma once

// The rules of the class form: the default abbreviation, the language
// subjects, the checks of class name, subject and weights, the colour text,
// the class id, and the writes into klassenbox and the other year boxes
// when a class is created, changed or deleted.

#include "models/records/klasse_data.h"
#include "wisp/wisp_impl.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>

namespace kobrix {

class KlassenbuchEintrag;
class Pupil;
class StundenplanData;

namespace klassendefaults {
// The colour of a new class: opaque light green.
inline constexpr QRgb kFarbe = 0xFF8BC34A;
inline constexpr qint64 kGewichtung = 1;
// A weight field takes at most this many digits.
inline constexpr int kGewichtungStellen = 4;
} // namespace klassendefaults

// "Kurzbezeichnung" for a class name and subject: empty without a subject,
// otherwise the first letters of the subject (how many depends on the exact
// subject, 1 for any subject not in the table), a blank and the class name.
QString produceAbk(const QString& klassenname, const QString& fach);

// Whether the subject, written exactly so, is a language; the form then
// turns its language switch on (never off).
bool isSprachFach(const QString& fach);

// The message under "Klasse*" or "Fach*", or none when the text passes.
// Both refuse an empty text, blanks, quotes, "+$?*/\.:;,()" and "§" (which
// separates the parts of a class id); the class name also refuses the small
// letters ä, ö, ü and ß, which the subject may hold ("Französisch").
std::optional<QString> klassennameFehler(const QString& klassenname);
std::optional<QString> fachFehler(const QString& fach);

// A weight field's text: its integer, 1 when empty or not a number.
qint64 gewichtungAus(const QString& text);
// The message under the weight fields for a pair whose sum is 0 (no overall
// grade could be computed), or none.
std::optional<QString> gewichtungFehler(qint64 kleine, qint64 grosse);

// The stored colour text: "#" and the lower-case ARGB digits, at least six.
QString farbeText(const QColor& color);
// A stored colour text read back: "#" dropped, six digits taken as fully
// opaque. Text that is no hexadecimal number reads as 0 (transparent black).
QColor farbeAus(const OptText& text);

// The id of a new class: name, "§", subject, "_" and the microseconds since
// the epoch.
QString newKlassenID(const QString& klassenname, const QString& fach, qint64 micros);

// The record a new class starts from.
std::shared_ptr<KlasseData> neueKlasse();

enum class KlasseSpeichern { Gespeichert, Doppelt };

// Stores a new class (its record has no id yet): gives it the id of `micros`
// and adds it last. When a class of the same name and subject (exact texts)
// exists, the record keeps no id and nothing is stored (Doppelt).
KlasseSpeichern saveNewKlasse(const wisp::Box<KlasseData>& klassen, const std::shared_ptr<KlasseData>& klasse,
                              qint64 micros);

// Puts a changed class back under the key of the first record with its id,
// so its place stays and no other record is written; further records of that
// id are removed. A class whose record is gone comes last.
void saveEditedKlasse(const wisp::Box<KlasseData>& klassen, const std::shared_ptr<KlasseData>& klasse);

// Deletes the class `klassenID`: the register entries of its pupils, its
// pupils, its timetable slots and its record (the other classes keep their
// keys). Its folder with the class boxes, its lesson topics and the
// appointments that name it stay.
void deleteKlasse(wisp::WispImpl& store, const QString& klassenID);

// The green message after a deletion.
QString klasseGeloeschtText(const KlasseData& klasse);

// The class of `klassenID` in klassenbox and its key, or none.
struct KlasseAnKey {
    wisp::Key key;
    std::shared_ptr<KlasseData> klasse;
};
std::optional<KlasseAnKey> findKlasse(const wisp::Box<KlasseData>& klassen, const QString& klassenID);

} // namespace kobrix
