/*
 * Turns the stored written results of one assessment into editable texts and back into records.
 * lade builds one row per listed pupil, and ladeText gives its first text; speichere later parses
 * the edited texts with lies. Parsing is finished before the first record is built, so one bad
 * text leaves the box untouched. Discarded rows travel along to keep row and pupil indexes equal,
 * but are skipped on writing.
 */
#include "screens/lnw/note_eintragen_model.h"

#include "models/box_keys.h"
#include "models/grades/noten_zusammenfassung.h"
#include "models/records/record_keys.h"
#include "models/schueler/pupil_order.h"
#include "wisp/wisp_impl.h"

namespace kobrix::noteneintrag {

Daten lade(const QString& lnwID)
{
    auto& store = wisp::Wisp();
    const auto settings = store.box(boxnames::kSettingsboxKlasse);
    Daten d;
    d.lnw = store.box<LNW>(boxnames::kLnwbox).get(lnwID.toStdString());
    d.punkte = punkteSkala(settings);
    const QString klassenID = read(settings, klassekeys::kKlassenID);
    const bool alle = read(settings, BoolKey{"zeigeDeaktivierte", true});
    const auto schriftlich = store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    for (const auto& pupil : pupilOrder(store.box<Pupil>(boxnames::kPupilbox), klassenID, alle)) {
        Schueler s;
        s.pupil = pupil;
        s.eintrag = schriftlich.get(schriftlichKey(lnwID, pupil->sid).toStdString());
        s.verworfen = s.eintrag && s.eintrag->geloescht.value_or(false);
        s.text = ladeText(s.eintrag.get());
        d.schueler.push_back(std::move(s));
    }
    return d;
}

QString ladeText(const NotenSchriftlichEintrag* e)
{
    if (!e)
        return QString();
    const qint64 note = e->note.value_or(-1);
    // Tested first, so a discarded entry shows neither the make-up mark nor a tendency; without a
    // grade it reads "(-1)".
    if (e->geloescht.value_or(false))
        return u'(' + QString::number(note) + u')';
    const QString mark = e->nachschrift.value_or(false) ? kNachschrift : QString();
    if (note < 0)
        return mark;
    // A plain grade may carry the two-blank tendency of Wert and then reads "2  "; lies strips
    // such trailing blanks again.
    return mark + QString::number(note) + e->tendenz.value_or(QString());
}

std::vector<QString> knopfTexte(bool punkte)
{
    std::vector<QString> out;
    if (punkte) {
        // Row 0 gives 13, 14, 15 and row 4 gives 01, 02, 03. 00 follows in the middle of a sixth
        // row, between two empty texts.
        for (int reihe = 0; reihe < 5; ++reihe)
            for (int i = 0; i < 3; ++i)
                out.push_back(QStringLiteral("%1").arg(13 - 3 * reihe + i, 2, 10, QLatin1Char('0')));
        out.insert(out.end(), {QString(), QStringLiteral("00"), QString()});
        return out;
    }
    for (int note = 1; note <= 6; ++note) {
        const QString n = QString::number(note);
        out.insert(out.end(), {n + u'-', n, n + u'+'});
    }
    return out;
}

QString knopfLabel(const QString& text, bool punkte)
{
    if (!punkte && text.size() == 1)
        return u' ' + text + u' ';
    return text;
}

QString mitNachschrift(const QString& text, bool an)
{
    if (an)
        return kNachschrift + text;
    // The mark goes first together with its blank. Removing the bare bar first would leave a
    // leading blank, which lies refuses.
    QString t = text;
    t.remove(kNachschrift);
    t.remove(u'|');
    return t;
}

std::optional<Wert> lies(const QString& text, bool punkte)
{
    QString t = text;
    // This also shortens "| " to "|", which is why the blank after the bar is optional below.
    while (t.endsWith(u' '))
        t.chop(1);
    Wert w;
    if (t.startsWith(u'|')) {
        w.nachschrift = true;
        w.tendenz = QString();
        t = t.mid(1);
        if (t.startsWith(u' '))
            t = t.mid(1);
    }
    if (t.isEmpty())
        return w;
    if (!punkte && (t.endsWith(u'-') || t.endsWith(u'+'))) {
        w.tendenz = t.right(1);
        t.chop(1);
    }
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    // toInt alone would accept a sign: on the points scale "-1" would pass the test for n > 15 and
    // be stored as no grade.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int n = t.toInt();
    if (punkte ? n > 15 : (n < 1 || n > 6))
        return std::nullopt;
    w.note = n;
    return w;
}

QString fehlerText(const Pupil& pupil, bool punkte)
{
    return QStringLiteral("Ungültige Note bei %1 %2: bitte %3 eintragen.")
        .arg(pupil.vorname.value_or(QString()), pupil.nachname.value_or(QString()),
             punkte ? QStringLiteral("0 bis 15 Punkte") : QStringLiteral("1 bis 6 mit + oder -"));
}

std::optional<std::size_t> speichere(const Daten& d)
{
    if (!d.lnw || !d.lnw->lnwID)
        return std::nullopt;
    std::vector<Wert> werte;
    werte.reserve(d.schueler.size());
    for (std::size_t i = 0; i < d.schueler.size(); ++i) {
        if (d.schueler[i].verworfen) {
            // A placeholder that is never written; it keeps werte[i] belonging to schueler[i] in
            // the second loop.
            werte.emplace_back();
            continue;
        }
        const std::optional<Wert> w = lies(d.schueler[i].text, d.punkte);
        if (!w)
            return i;
        werte.push_back(*w);
    }
    const LNW& lnw = *d.lnw;
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> eintraege;
    for (std::size_t i = 0; i < d.schueler.size(); ++i) {
        const Schueler& s = d.schueler[i];
        if (s.verworfen)
            continue;
        const Wert& w = werte[i];
        // A new record instead of a change to s.eintrag, so the loaded entry stays as it was if
        // putAll throws. What the texts cannot express is copied over below.
        auto e = std::make_shared<NotenSchriftlichEintrag>(*lnw.lnwID, lnw.datum, s.pupil->sid, lnw.art, w.note);
        e->tendenz = w.tendenz;
        e->nachschrift = w.nachschrift;
        e->gewichtung = lnw.gewichtung;
        e->geloescht = false;
        if (s.eintrag) {
            e->bemerkung = s.eintrag->bemerkung;
            e->einzelpunkte = s.eintrag->einzelpunkte;
            e->einzelpunkteNT = s.eintrag->einzelpunkteNT;
        } else {
            // A pupil who came after the assessment: an empty grid like the
            // task list.
            NumberGrid grid;
            for (const NumberList& aufgabe : lnw.aufgaben)
                grid.append(NumberList(aufgabe.size(), -1.0));
            e->einzelpunkte = grid;
        }
        eintraege.emplace_back(schriftlichKey(*lnw.lnwID, s.pupil->sid).toStdString(), std::move(e));
    }
    if (!eintraege.empty())
        wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox).putAll(eintraege);
    return std::nullopt;
}

} // namespace kobrix::noteneintrag
