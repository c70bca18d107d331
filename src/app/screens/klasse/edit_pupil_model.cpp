/*
 * Turns a stored pupil into form texts, checks typed texts and builds from them the record that
 * goes into the boxes. pupilFormInput fills the form, checkPupilForm reads the texts back,
 * pupilFromForm takes the parsed birthday and allowance from that check instead of parsing again,
 * and savePupil writes the result. Nothing is remembered between these calls, so the caller has to
 * hand the check of the same input on to pupilFromForm. The other functions serve the dialog
 * around the form: its size, its texts and the choice of the next pupil.
 */
#include "screens/klasse/edit_pupil_model.h"

#include "models/records/klasse_data.h"
#include "models/records/own_key.h"
#include "models/records/record_keys.h"
#include "models/shortest_decimal.h"

#include <QRegularExpression>

#include <algorithm>

namespace kobrix {

namespace {

// Shared by showing and reading, so that the text of a stored birthday reads back as the same day.
const QString kDatumMuster = QStringLiteral("dd.MM.yyyy");

// -1.0 in every cell of a grid of the same shape.
NumberGrid emptyGrid(const NumberGrid& shape)
{
    NumberGrid grid;
    grid.reserve(shape.size());
    // Rows may differ in length, so each is sized by its own: rows of 3 and 1 cells become {-1,
    // -1, -1} and {-1}.
    for (const NumberList& row : shape)
        grid.append(NumberList(row.size(), -1.0));
    return grid;
}

} // namespace

PupilFormInput pupilFormInput(const Pupil* pupil)
{
    PupilFormInput input;
    // The defaults of the struct, empty texts and switches off, are the blank form of a new pupil.
    if (!pupil)
        return input;
    input.nachname = pupil->nachname.value_or(QString());
    input.vorname = pupil->vorname.value_or(QString());
    if (pupil->geburt)
        input.geburt = pupil->geburt->toQDateTime().date().toString(kDatumMuster);
    input.mail = pupil->mail.value_or(QString());
    input.zeitzuschlag = zeitzuschlagText(pupil->zeitzuschlag.value_or(0.0));
    input.bemerkungen = pupil->besonderheit.value_or(QString());
    input.lrs = pupil->lrs.value_or(false);
    input.dys = pupil->dys.value_or(false);
    input.ads = pupil->ads.value_or(false);
    // The switch is the reverse of the stored flag, and pupilFromForm turns it back. A pupil
    // without the flag counts as active.
    input.deaktiviert = !pupil->aktiv.value_or(true);
    return input;
}

QString zeitzuschlagText(double zeitzuschlag)
{
    // The negated comparison also catches NaN, which a plain "<= 0" would let through.
    if (!(zeitzuschlag > 0))
        return {};
    return shortestDecimal(zeitzuschlag) + QStringLiteral(" %");
}

ZeitzuschlagLesung readZeitzuschlag(const QString& text)
{
    if (text.isEmpty())
        return {0.0, {}};
    QString number = text;
    // "7.5 %" is cut at the blank and "7.5%" at the sign; both leave "7.5". A text that starts
    // with a blank leaves nothing and fails the pattern below.
    if (const qsizetype blank = text.indexOf(u' '); blank >= 0)
        number = text.left(blank);
    else if (const qsizetype percent = text.indexOf(u'%'); percent >= 0)
        number = text.left(percent);
    // Digits with an optional sign and a point as decimal separator; no
    // exponent, no "inf" or "nan", no comma.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!decimal.match(number).hasMatch())
        return {std::nullopt, QStringLiteral("Dies ist keine gültige Prozentzahl!")};
    const double wert = number.toDouble();
    // "0" and "-3" match the pattern and end here. No allowance is entered by leaving the field
    // empty.
    if (!(wert > 0))
        return {std::nullopt, QStringLiteral("Bitte eine positive Prozentzahl eingeben!")};
    return {wert, {}};
}

bool isMailAddress(const QString& text)
{
    // Inside the first brackets "+-/" is the range from the plus sign to the
    // slash. After the "@" a hyphen is allowed before the point, as in
    // "gymnasium-nord.de".
    static const QRegularExpression mail(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9-]+\\.[a-zA-Z]+"));
    return mail.match(text).hasMatch();
}

std::optional<QDate> readGeburt(const QString& text)
{
    // A day that does not exist, such as "31.02.2010", gives an invalid date just as an unreadable
    // text does.
    const QDate day = QDate::fromString(text, kDatumMuster);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

PupilFormCheck checkPupilForm(const PupilFormInput& input)
{
    PupilFormCheck check;
    check.nachname = !input.nachname.isEmpty();
    check.vorname = !input.vorname.isEmpty();
    // An empty birthday is allowed: the flag keeps its default true and geburtDatum stays without
    // a value.
    if (!input.geburt.isEmpty()) {
        check.geburtDatum = readGeburt(input.geburt);
        check.geburt = check.geburtDatum.has_value();
    }
    check.mail = input.mail.isEmpty() || isMailAddress(input.mail);
    const ZeitzuschlagLesung zuschlag = readZeitzuschlag(input.zeitzuschlag);
    check.zeitzuschlag = zuschlag.wert.has_value();
    check.zeitzuschlagFehler = zuschlag.fehler;
    // The 0.0 for an unreadable text is only a filler; the flag above tells it from an empty
    // field.
    check.zeitzuschlagWert = zuschlag.wert.value_or(0.0);
    return check;
}

std::shared_ptr<Pupil> pupilFromForm(const Pupil* original, const PupilFormInput& input, const PupilFormCheck& check,
                                     const QString& klassenID)
{
    std::shared_ptr<Pupil> pupil;
    if (original) {
        // The copy carries over what the form does not show, among it the sid under which
        // savePupil stores the record.
        pupil = std::make_shared<Pupil>(*original);
    } else {
        pupil = std::make_shared<Pupil>(QString(), QString(), QString());
        pupil->sid = -1;
        pupil->nr = -1;
    }
    pupil->nachname = input.nachname;
    pupil->vorname = input.vorname;
    pupil->klasse = klassenID;
    // The copy still holds the old birthday, so a cleared field has to remove it explicitly.
    if (check.geburtDatum)
        pupil->geburt = RecordDateTime::startOfDay(*check.geburtDatum);
    else
        pupil->geburt.reset();
    pupil->lrs = input.lrs;
    pupil->dys = input.dys;
    pupil->ads = input.ads;
    pupil->aktiv = !input.deaktiviert;
    pupil->besonderheit = input.bemerkungen;
    pupil->zeitzuschlag = input.zeitzuschlag.isEmpty() ? 0.0 : check.zeitzuschlagWert;
    pupil->mail = input.mail;
    return pupil;
}

std::shared_ptr<NotenSchriftlichEintrag> leeresErgebnis(const LNW& lnw, qint64 sid)
{
    auto ergebnis =
        std::make_shared<NotenSchriftlichEintrag>(lnw.lnwID.value_or(QString()), lnw.datum, sid, lnw.art, -1);
    ergebnis->einzelpunkte = emptyGrid(lnw.aufgaben);
    ergebnis->einzelpunkteNT = lnw.aufgabenNT ? emptyGrid(*lnw.aufgabenNT) : NumberGrid();
    return ergebnis;
}

qint64 savePupil(const PupilBoxes& boxes, const std::shared_ptr<Pupil>& pupil)
{
    // -1 marks a pupil that has no key yet; any other sid overwrites the record stored under it.
    if (pupil->sid != -1) {
        boxes.pupils.put(static_cast<std::int64_t>(pupil->sid), pupil);
        return pupil->sid;
    }
    // The pupil goes in before its results because the new sid is part of each result's key.
    const qint64 sid = addWithOwnKey(boxes.pupils, pupil, &Pupil::sid);
    std::vector<wisp::Key> written;
    try {
        for (const auto& lnw : boxes.lnws.values()) {
            if (!lnw)
                continue;
            const wisp::Key key(schriftlichKey(lnw->lnwID.value_or(QString()), sid).toStdString());
            boxes.schriftlich.put(key, leeresErgebnis(*lnw, sid));
            // Noted only after the put has returned, so the undo below deletes just what was
            // written.
            written.push_back(key);
        }
    } catch (...) {
        // A pupil without its results would miss columns in the grade views:
        // take it out again, so that saving once more stores it whole.
        try {
            if (!written.empty())
                boxes.schriftlich.deleteAll(written);
            boxes.pupils.deleteKey(static_cast<std::int64_t>(sid));
        } catch (...) {
        }
        // With -1 restored, saving the same object again takes the road of a new pupil. An error
        // during the undo is swallowed above, so the caller gets the one that stopped the save.
        pupil->sid = -1;
        throw;
    }
    return sid;
}

std::optional<NextPupilForm> nextPupilForm(const wisp::Box<Pupil>& pupils, const std::vector<qint64>& nachfolger)
{
    for (auto it = nachfolger.begin(); it != nachfolger.end(); ++it) {
        auto pupil = pupils.get(static_cast<std::int64_t>(*it));
        if (!pupil)
            continue; // deleted meanwhile
        // With {4, 7, 9} and 4 deleted this gives pupil 7 and {9}. The list shrinks with every
        // step, so the chain of forms comes to an end.
        return NextPupilForm{std::move(pupil), std::vector<qint64>(std::next(it), nachfolger.end())};
    }
    return std::nullopt;
}

std::vector<qint64> nachfolgerAb(const std::vector<qint64>& sids, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= sids.size())
        return {};
    // Row 0 of {4, 7, 9} gives {7, 9}; the last row gives an empty list.
    return std::vector<qint64>(sids.begin() + row + 1, sids.end());
}

QString editPupilTitle(const KlasseData* klasse, bool neu)
{
    const QString name = klasse ? klasse->klassenname.value_or(QString()) : QString();
    return neu ? QStringLiteral("    Schüler/in zur ") + name + QStringLiteral(" hinzufügen...")
               : QStringLiteral("    Schüler/in der ") + name + QStringLiteral(" bearbeiten...");
}

QSize editPupilSize(QSize window, int needed)
{
    const int width = window.width() - 10;
    // The backdrop's margins (24 above and below), the title bar (30) and a little air.
    const int room = window.height() - 2 * 24 - 30 - 12;
    // Both sides start from the window's width. A window of 1280 x 800 gives width 1270, clamped
    // to 640, and a base height of 330; room is 710, so a form needing 400 gets 640 x 400. In a
    // window 300 high room is 210 and the height stays at 330.
    return {std::clamp(width, 450, 640), std::max(std::clamp(width, 240, 330), std::min(needed, room))};
}

QString loeschenFrage(const Pupil& pupil)
{
    return QStringLiteral("Schüler ") + pupil.vorname.value_or(QString()) + u' ' + pupil.nachname.value_or(QString()) +
           QStringLiteral(" unwiderruflich löschen?");
}

QString geloeschtMeldung(const Pupil& pupil)
{
    return QStringLiteral("Du hast  ") + pupil.nachname.value_or(QString()) + u' ' + pupil.vorname.value_or(QString()) +
           QStringLiteral(" endgültig gelöscht!       ");
}

} // namespace kobrix
