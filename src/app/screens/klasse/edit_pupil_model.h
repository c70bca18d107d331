#pragma once

// The rules of the pupil form without its view: what the fields show, how
// they are checked, the copy of the pupil a save writes, storing a new pupil
// with its empty written results, and the road of "Speichern und nächster"
// along the rows of the list the form was opened from.

#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "wisp/box/box.h"

#include <QDate>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kobrix {

class KlasseData;

// The texts and switches of the form.
struct PupilFormInput {
    QString nachname;
    QString vorname;
    QString geburt; // "dd.MM.yyyy" or empty
    QString mail;
    QString zeitzuschlag; // "7.5 %" or empty
    QString bemerkungen;
    bool lrs = false;
    bool dys = false;
    bool ads = false;
    bool deaktiviert = false;
};

// What the form shows for a stored pupil, or all empty for a new one.
PupilFormInput pupilFormInput(const Pupil* pupil);

// The time allowance as the form shows it: empty for none (0 or less), else
// the shortest decimal with at least one decimal place, a blank and "%".
QString zeitzuschlagText(double zeitzuschlag);

// Reads a typed time allowance: the part before the first blank, else before
// the first "%", else the whole text, as a decimal number with a point.
// Empty text: 0.0. An unreadable number gives fehler "Dies ist keine gültige
// Prozentzahl!", one not above 0 "Bitte eine positive Prozentzahl eingeben!".
struct ZeitzuschlagLesung {
    std::optional<double> wert;
    QString fehler;
};
ZeitzuschlagLesung readZeitzuschlag(const QString& text);

// A mail address at the start of the text: at least one of the allowed
// characters, "@", letters, digits or hyphens, a point and a letter; what
// follows is not looked at.
bool isMailAddress(const QString& text);

// "Geburt": a real day written "dd.MM.yyyy"; nothing for another text.
std::optional<QDate> readGeburt(const QString& text);

inline const QString kPflichtfelderFehler =
    QStringLiteral("Felder mit * sind verpflichtend. Datum in der Form TT.MM.JJJJ eingeben. ");

// Which fields are in their error state, and the values read.
struct PupilFormCheck {
    // The texts shown under the fields in their error state.
    static inline const QString kNachnameFehler = QStringLiteral("Namen eingeben!");
    static inline const QString kVornameFehler = QStringLiteral("Vornamen eingeben!");
    static inline const QString kGeburtFehler = QStringLiteral("tt.MM.jjjj");
    static inline const QString kMailFehler = QStringLiteral("ungültige Mail-Adresse!");

    bool nachname = true;
    bool vorname = true;
    bool geburt = true;
    bool mail = true;
    bool zeitzuschlag = true;
    QString zeitzuschlagFehler;
    double zeitzuschlagWert = 0.0;
    std::optional<QDate> geburtDatum;

    bool ok() const { return nachname && vorname && geburt && mail && zeitzuschlag; }
};
PupilFormCheck checkPupilForm(const PupilFormInput& input);

// The pupil a save writes: a copy of `original` (or, without one, a new
// pupil: sid -1, nr -1) with the form's fields and klassenID. Only valid
// with a check that is ok(). The original stays untouched, so that a failed
// write leaves nothing changed in memory either.
std::shared_ptr<Pupil> pupilFromForm(const Pupil* original, const PupilFormInput& input, const PupilFormCheck& check,
                                     const QString& klassenID);

// The empty written result of a new pupil in one assessment: no grade, and
// points grids shaped like the assessment's task lists with -1.0 in every cell
// (no make-up grid without make-up tasks).
std::shared_ptr<NotenSchriftlichEintrag> leeresErgebnis(const LNW& lnw, qint64 sid);

struct PupilBoxes {
    wisp::Box<Pupil> pupils;
    wisp::Box<LNW> lnws;
    wisp::Box<NotenSchriftlichEintrag> schriftlich;
};

// Stores the pupil: an edited one under its sid; a new one (sid -1) under the
// next automatic key of pupilbox, which becomes its sid, with one empty
// written result per assessment of the class. Returns the sid. Throws the
// store's error; a new pupil is then taken out again with what was already
// written for it.
qint64 savePupil(const PupilBoxes& boxes, const std::shared_ptr<Pupil>& pupil);

// The form to open after "Speichern und nächster": the first pupil of
// `nachfolger` (sids of the rows below, in the order of the list the form
// came from) that is still stored, with the sids after it.
struct NextPupilForm {
    std::shared_ptr<Pupil> pupil;
    std::vector<qint64> nachfolger;
};
std::optional<NextPupilForm> nextPupilForm(const wisp::Box<Pupil>& pupils, const std::vector<qint64>& nachfolger);

// The sids after position `row` of a list's sids.
std::vector<qint64> nachfolgerAb(const std::vector<qint64>& sids, int row);

// Title of the dialog, by the class's name (field 5).
QString editPupilTitle(const KlasseData* klasse, bool neu);
// Size of the form's content in a window of `window`: as wide as the window
// less 10, kept between 450 and 640, and as high as that, kept between 240
// and 330, but at least `needed` (the form's own height) where the window
// leaves room for it beside the title bar and the dialog's margins.
QSize editPupilSize(QSize window, int needed = 0);

// The confirmation's title and the message after a deletion.
QString loeschenFrage(const Pupil& pupil);
QString geloeschtMeldung(const Pupil& pupil);

} // namespace kobrix
