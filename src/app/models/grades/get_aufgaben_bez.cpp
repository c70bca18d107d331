/*
 * Looks up the label of a task, a subtask or a subtask range in fixed tables, one table per
 * numbering style. The getters that take only a position fetch the style from the class settings
 * through stil, which leaves its interpretation to darstellungsStil, and then call the function
 * that takes a style. Those functions depend on their arguments alone, so they also serve a style
 * that is not stored. Style numbers mean different things for tasks and for subtasks, so the two
 * must not be mixed.
 */
#include "models/grades/get_aufgaben_bez.h"

#include "models/box_keys.h"
#include "wisp/wisp_impl.h"

#include <QStringList>

#include <cmath>

namespace kobrix {

namespace {

// Shared by task labels and subtask labels. The fifteenth entry is reached by aufgabenBez only,
// since buchstabe stops at 14.
const QStringList kRoemischGross{
    QStringLiteral("I"),  QStringLiteral("II"),  QStringLiteral("III"),  QStringLiteral("IV"),  QStringLiteral("V"),
    QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),  QStringLiteral("X"),
    QStringLiteral("XI"), QStringLiteral("XII"), QStringLiteral("XIII"), QStringLiteral("XIV"), QStringLiteral("XV")};
const QStringList kRoemischKlein{
    QStringLiteral("i"),  QStringLiteral("ii"),  QStringLiteral("iii"),  QStringLiteral("iv"), QStringLiteral("v"),
    QStringLiteral("vi"), QStringLiteral("vii"), QStringLiteral("viii"), QStringLiteral("ix"), QStringLiteral("x"),
    QStringLiteral("xi"), QStringLiteral("xii"), QStringLiteral("xiii"), QStringLiteral("xiv")};
// Also shared by both kinds of label, hence one entry longer than the small letters, which serve
// subtasks only.
const QStringList kGrossbuchstaben{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                   QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
                                   QStringLiteral("I"), QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L"),
                                   QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("O")};
const QStringList kKleinbuchstaben{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                   QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"),
                                   QStringLiteral("i"), QStringLiteral("j"), QStringLiteral("k"), QStringLiteral("l"),
                                   QStringLiteral("m"), QStringLiteral("n")};

// The subtask ranges for 1 to 10 subtasks, per subtask style.
const QStringList kBereichKlein{
    QStringLiteral("-"),   QStringLiteral("a-b"), QStringLiteral("a-c"), QStringLiteral("a-d"), QStringLiteral("a-e"),
    QStringLiteral("a-f"), QStringLiteral("a-g"), QStringLiteral("a-h"), QStringLiteral("a-i"), QStringLiteral("a-j")};
// Entry n - 1 holds the whole range text for n subtasks, so the order of the entries is the lookup
// itself. The same holds for the other range lists.
const QStringList kBereichZahlen{
    QStringLiteral("-"),   QStringLiteral("1-2"), QStringLiteral("1-3"), QStringLiteral("1-4"), QStringLiteral("1-5"),
    QStringLiteral("1-6"), QStringLiteral("1-7"), QStringLiteral("1-8"), QStringLiteral("1-9"), QStringLiteral("1-10")};
const QStringList kBereichRoemischKlein{QStringLiteral("-"),     QStringLiteral("i-ii"),   QStringLiteral("i-iii"),
                                        QStringLiteral("i-iv"),  QStringLiteral("i-v"),    QStringLiteral("i-vi"),
                                        QStringLiteral("i-vii"), QStringLiteral("i-viii"), QStringLiteral("i-ix"),
                                        QStringLiteral("i-x")};
const QStringList kBereichRoemischGross{QStringLiteral("-"),     QStringLiteral("I-II"),   QStringLiteral("I-III"),
                                        QStringLiteral("I-IV"),  QStringLiteral("I-V"),    QStringLiteral("I-VI"),
                                        QStringLiteral("I-VII"), QStringLiteral("I-VIII"), QStringLiteral("I-IX"),
                                        QStringLiteral("I-X")};
const QStringList kBereichGross{
    QStringLiteral("-"),   QStringLiteral("A-B"), QStringLiteral("A-C"), QStringLiteral("A-D"), QStringLiteral("A-E"),
    QStringLiteral("A-F"), QStringLiteral("A-G"), QStringLiteral("A-H"), QStringLiteral("A-I"), QStringLiteral("A-J")};

// Task labels reach 15 entries, subtask labels 14, subtask ranges 10.
constexpr qint64 kAufgaben = 15;
// A limit of its own, because the shared lists are longer: buchstabe(5, 15) gives "-" although
// kGrossbuchstaben has an "O" at that place.
constexpr qint64 kTeilaufgaben = 14;
constexpr qint64 kBereiche = 10;

// Entry n (from 1) of the first `laenge` entries of a list, if there is one.
std::optional<QString> eintrag(const QStringList& liste, qint64 laenge, qint64 n)
{
    // Checked in 64 bits before the index is narrowed to int, so a huge n cannot wrap around into
    // a valid index.
    if (n < 1 || n > laenge || n > liste.size())
        return std::nullopt;
    return liste.at(int(n - 1));
}

// The list of the subtask labels of a letter or roman style.
const QStringList* teilaufgabenListe(qint64 stil)
{
    // Style 2 has no list here: it uses plain digits, which buchstabe handles before it asks. A
    // null result therefore stands for an unknown style.
    switch (stil) {
    case 1:
        return &kKleinbuchstaben;
    case 3:
        return &kRoemischKlein;
    case 4:
        return &kRoemischGross;
    case 5:
        return &kGrossbuchstaben;
    default:
        return nullptr;
    }
}

qint64 stil(const IntKey& key)
{
    // Takes the raw value by the key's name, so that darstellungsStil can tell a missing setting
    // (style 1) from one of an unusable type (style 0).
    return darstellungsStil(wisp::Wisp().box(boxnames::kSettingsboxKlasse).get(key.name));
}

} // namespace

qint64 darstellungsStil(const wisp::Value& value)
{
    if (value.isNull())
        return 1;
    if (value.isInt())
        return value.asInt();
    if (value.isDouble()) {
        const double d = value.asDouble();
        // The tests come before the cast, because converting a non-finite or far too large double
        // to an integer is undefined. A stored 2.0 gives style 2, while 2.5 falls through to 0.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e9)
            return qint64(d);
    }
    return 0;
}

std::optional<QString> aufgabenBez(qint64 stil, qint64 n)
{
    // Here 2 is capital roman and 3 capital letters; for subtasks 2 is digits and 3 small roman.
    switch (stil) {
    case 1:
        // Digits need no table, so this style has no limit: position 16 gives "16", while styles 2
        // and 3 have no label there.
        return QString::number(n);
    case 2:
        return eintrag(kRoemischGross, kAufgaben, n);
    case 3:
        return eintrag(kGrossbuchstaben, kAufgaben, n);
    default:
        return std::nullopt;
    }
}

std::optional<QString> buchstabe(qint64 stil, qint64 n)
{
    if (stil == 2)
        return QString::number(n);
    const QStringList* liste = teilaufgabenListe(stil);
    if (!liste)
        return std::nullopt;
    // A known style gives "-" for a position outside its list, such as 0 or 15, so an empty result
    // here means an unknown style and nothing else.
    return eintrag(*liste, kTeilaufgaben, n).value_or(QStringLiteral("-"));
}

std::optional<QString> teilaufgabenRange(qint64 stil, qint64 n)
{
    // Unlike buchstabe, every style is bound to the table, digits too: for n = 11 style 2 gives no
    // range, although buchstabe(2, 11) gives "11".
    switch (stil) {
    case 1:
        return eintrag(kBereichKlein, kBereiche, n);
    case 2:
        return eintrag(kBereichZahlen, kBereiche, n);
    case 3:
        return eintrag(kBereichRoemischKlein, kBereiche, n);
    case 4:
        return eintrag(kBereichRoemischGross, kBereiche, n);
    case 5:
        return eintrag(kBereichGross, kBereiche, n);
    default:
        return std::nullopt;
    }
}

std::optional<QString> getAufgabenBez(qint64 n)
{
    return aufgabenBez(stil(klassekeys::kDarstellungAufgabe1), n);
}

std::optional<QString> getBuchstabe(qint64 n)
{
    return buchstabe(stil(klassekeys::kDarstellungAufgabe2), n);
}

std::optional<QString> getTeilaufgabenRange(qint64 n)
{
    // Reads the same setting as getBuchstabe, so a range and the single labels it spans share one
    // style.
    return teilaufgabenRange(stil(klassekeys::kDarstellungAufgabe2), n);
}

} // namespace kobrix
