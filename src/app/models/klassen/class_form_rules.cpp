/*
 * Checks and converts the input of the class form and writes class records. The checks return a
 * message or nothing, and the save methods do not repeat them, so they have to run first.
 * saveNewKlasse builds the class id once; saveEditedKlasse and deleteKlasse find records by that
 * id, which stays the same when name or subject change. Weights and colours pass through
 * converters that fall back to a fixed value when a text cannot be read.
 */
#include "models/klassen/class_form_rules.h"

#include "models/box_keys.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/stundenplan_data.h"

#include <QSet>

#include <array>
#include <vector>

namespace kobrix {

namespace {

struct Abkuerzung {
    const char16_t* fach;
    // How many leading letters of the subject go into the abbreviation.
    int zeichen;
};

// "Italientisch" is matched as the table has always had it; "Italienisch"
// falls under any other subject.
constexpr std::array<Abkuerzung, 15> kAbkuerzungen{{
    {u"Mathematik", 5},
    {u"Physik", 2},
    {u"Chemie", 2},
    {u"Biologie", 3},
    {u"Informatik", 4},
    {u"Deutsch", 1},
    {u"Englisch", 1},
    {u"Französisch", 1},
    {u"Italientisch", 2},
    {u"Sport", 2},
    {u"Geographie", 3},
    {u"Geschichte", 1},
    {u"Kunst", 2},
    {u"Musik", 2},
    {u"Sozialkunde", 4},
}};

// Independent of kAbkuerzungen: Griechisch is listed only here and is abbreviated to its first
// letter.
constexpr std::array<const char16_t*, 12> kSprachen{
    u"Englisch", u"Deutsch", u"Französisch", u"Italienisch", u"Griechisch",     u"German",
    u"English",  u"French",  u"Spanisch",    u"Russisch",    u"Niederländisch", u"Dänisch",
};

// Characters that no class name or subject may hold: they break the class
// folder's name or the class id ("§" separates name and subject).
constexpr char16_t kVerboten[] = u" \"'+$?*/\\.:;,()§";
constexpr char16_t kKleineUmlaute[] = u"äöüß";

const QString kSonderzeichen = QStringLiteral("Bitte keine Leer- und Sonderzeichen");

bool enthaeltEines(const QString& text, const char16_t* zeichen)
{
    for (const char16_t* c = zeichen; *c; ++c)
        if (text.contains(QChar(*c)))
            return true;
    return false;
}

// Makes an absent text equal to an empty one, which the duplicate check in saveNewKlasse relies
// on.
QString text(const OptText& t)
{
    return t.value_or(QString());
}

// Removes the records of `box` that `matches`, with one write.
template <class T, class Pred> void deleteWhere(const wisp::Box<T>& box, Pred matches)
{
    // The keys are gathered first and removed together afterwards, so the box is not changed
    // during the loop. Without a match nothing is written.
    std::vector<wisp::Key> keys;
    for (const auto& [key, record] : box.toMap())
        if (record && matches(*record))
            keys.push_back(key);
    if (!keys.empty())
        box.deleteAll(keys);
}

} // namespace

// "Mathematik" and "5a" give "Mathe 5a"; a subject outside the table, such as "Ethik", gives "E
// 5a". The comparison is exact, so "mathematik" also counts as outside.
QString produceAbk(const QString& klassenname, const QString& fach)
{
    if (fach.isEmpty())
        return QString();
    int n = 1;
    for (const auto& a : kAbkuerzungen)
        if (fach == QStringView(a.fach))
            n = a.zeichen;
    return fach.left(n) + u' ' + klassenname;
}

bool isSprachFach(const QString& fach)
{
    for (const char16_t* s : kSprachen)
        if (fach == QStringView(s))
            return true;
    return false;
}

std::optional<QString> klassennameFehler(const QString& klassenname)
{
    if (klassenname.isEmpty())
        return QStringLiteral("Bitte einen Klassennamen eingeben (z.B. 5a)");
    if (enthaeltEines(klassenname, kVerboten) || enthaeltEines(klassenname, kKleineUmlaute))
        return kSonderzeichen;
    return std::nullopt;
}

std::optional<QString> fachFehler(const QString& fach)
{
    if (fach.isEmpty())
        return QStringLiteral("Bitte ein Fach eingeben");
    if (enthaeltEines(fach, kVerboten))
        return kSonderzeichen;
    return std::nullopt;
}

// " 3 " gives 3. Negative numbers and numbers too large for qint64 give the default, while 0 is
// kept, as one of the two weights may be 0.
qint64 gewichtungAus(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= 0 ? value : klassendefaults::kGewichtung;
}

std::optional<QString> gewichtungFehler(qint64 kleine, qint64 grosse)
{
    // The sum is 0 only when both are 0, provided neither is negative, which gewichtungAus
    // ensures.
    if (kleine + grosse == 0)
        return QStringLiteral("Mindestens eine Gewichtung muss größer als 0 sein.");
    return std::nullopt;
}

// rgba() holds alpha, red, green and blue in that order, so the default 0xFF8BC34A becomes
// "#ff8bc34a".
QString farbeText(const QColor& color)
{
    return u'#' + QStringLiteral("%1").arg(color.rgba(), 6, 16, QLatin1Char('0')).toLower();
}

QColor farbeAus(const OptText& stored)
{
    QString digits = text(stored);
    digits.remove(u'#');
    digits = digits.toUpper();
    // "#8bc34a" has six digits left after the "#" and is read as FF8BC34A.
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    bool ok = false;
    // An absent text is empty here and fails to convert, as does one with more than eight
    // significant digits; both give 0.
    const uint value = digits.toUInt(&ok, 16);
    return QColor::fromRgba(ok ? value : 0);
}

// "5a", "Physik" and 1700 give "5a§Physik_1700". The time matters because a renamed class keeps
// its old id: a new class of the former name must not receive the same one.
QString newKlassenID(const QString& klassenname, const QString& fach, qint64 micros)
{
    return klassenname + u'§' + fach + u'_' + QString::number(micros);
}

// klassenID stays unset, since saveNewKlasse fills it from the final name and subject.
std::shared_ptr<KlasseData> neueKlasse()
{
    auto k = std::make_shared<KlasseData>();
    k->farbe = farbeText(QColor::fromRgba(klassendefaults::kFarbe));
    k->reserviert = -1;
    k->fach = QString();
    k->klassenname = QString();
    k->oberstufe = false;
    k->isSprache = 0;
    k->gewichtungKLN = klassendefaults::kGewichtung;
    k->gewichtungGLN = klassendefaults::kGewichtung;
    return k;
}

// The first match in key order wins. A record without an id does not match, even when an empty
// klassenID is asked for.
std::optional<KlasseAnKey> findKlasse(const wisp::Box<KlasseData>& klassen, const QString& klassenID)
{
    for (const auto& [key, klasse] : klassen.toMap())
        if (klasse && klasse->klassenID == klassenID)
            return KlasseAnKey{key, klasse};
    return std::nullopt;
}

KlasseSpeichern saveNewKlasse(const wisp::Box<KlasseData>& klassen, const std::shared_ptr<KlasseData>& klasse,
                              qint64 micros)
{
    const QString name = text(klasse->klassenname);
    const QString fach = text(klasse->fach);
    for (const auto& other : klassen.values())
        if (other && text(other->klassenname) == name && text(other->fach) == fach)
            return KlasseSpeichern::Doppelt;
    // The id is set before the write so that it is stored with the record. It changes the caller's
    // object, which is why a failed write has to take it back.
    klasse->klassenID = newKlassenID(name, fach, micros);
    try {
        klassen.add(klasse);
    } catch (...) {
        // The next save makes a new id, as after a duplicate.
        klasse->klassenID.reset();
        throw;
    }
    return KlasseSpeichern::Gespeichert;
}

// If keys 2, 5 and 7 hold the same id, the class goes to 2, and 5 and 7 are removed. A class
// without an id matches no record and is added.
void saveEditedKlasse(const wisp::Box<KlasseData>& klassen, const std::shared_ptr<KlasseData>& klasse)
{
    const QString id = text(klasse->klassenID);
    std::optional<wisp::Key> ziel;
    std::vector<wisp::Key> weitere;
    for (const auto& [key, stored] : klassen.toMap()) {
        if (!stored || stored->klassenID != id)
            continue;
        if (ziel)
            weitere.push_back(key);
        else
            ziel = key;
    }
    if (!ziel) {
        klassen.add(klasse);
        return;
    }
    // The changed class is written before the further records go, so a failed write removes
    // nothing.
    klassen.put(*ziel, klasse);
    if (!weitere.empty())
        klassen.deleteAll(weitere);
}

// The four deletions are separate writes. The class record goes last, so when an earlier step
// throws the class is still stored and the deletion can be repeated.
void deleteKlasse(wisp::WispImpl& store, const QString& klassenID)
{
    auto pupils = store.box<Pupil>(boxnames::kPupilbox);
    auto klassenbuch = store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    auto stundenplan = store.box<StundenplanData>(boxnames::kStundenplanbox);
    auto klassen = store.box<KlasseData>(boxnames::kKlassenbox);

    // Register entries are matched by sid and not by class, so the sids have to be collected while
    // the pupils still exist.
    QSet<qint64> sids;
    for (const auto& pupil : pupils.values())
        if (pupil && pupil->klasse == klassenID)
            sids.insert(pupil->sid);
    // The register entries go first: a pupil is never gone while entries
    // of it remain that nothing would remove any more.
    deleteWhere(klassenbuch, [&](const KlassenbuchEintrag& e) { return e.sid && sids.contains(*e.sid); });
    deleteWhere(pupils, [&](const Pupil& pupil) { return pupil.klasse == klassenID; });
    deleteWhere(stundenplan, [&](const StundenplanData& slot) { return slot.klassenID == klassenID; });
    deleteWhere(klassen, [&](const KlasseData& klasse) { return klasse.klassenID == klassenID; });
}

// Takes the record and not the id, because the name can no longer be looked up once the class is
// deleted.
QString klasseGeloeschtText(const KlasseData& klasse)
{
    return QStringLiteral("Du hast die Klasse ") + text(klasse.klassenname) + u' ' + text(klasse.fach) +
           QStringLiteral(" erfolgreich gelöscht!       ");
}

} // namespace kobrix
