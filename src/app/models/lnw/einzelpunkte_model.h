#pragma once

// The data of the four points grids of an assessment (tasks and points or
// exam parts, each for the main and the make-up date), one model set by its
// variant: the rows, the entries they need, the totals and means of the
// tables, and the grade of every entry from its points and the key. The
// views never write grades: refreshGrades stores them for every entry the
// grid grades, shown or not, before any mean is read.

#include "models/grades/noten_zahlen.h"
#include "models/lnw/einzelpunkte_varianten.h"
#include "models/lnw/note_aus_punkten.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kobrix {

using notenzahlen::Schnitt;

// The entries of an assessment that the grid of a date grades: those marked
// nachschrift on the make-up date, the others (also without the mark) on the
// main date.
bool wirdBewertet(const NotenSchriftlichEintrag& e, Termin termin);
// Of those, the ones that count: not discarded.
bool zaehltAmTermin(const NotenSchriftlichEintrag& e, Termin termin);
// The entries whose grade the grid of the variant computes from its points:
// those it grades, and on the main date's task grid the marked ones too.
bool bekommtNote(const NotenSchriftlichEintrag& e, const EinzelpunkteVariante& variante);

class EinzelpunkteModel {
public:
    // The boxes of the open class are looked up at every refresh; the
    // store's errors pass.
    EinzelpunkteModel(const EinzelpunkteVariante& variante, QString lnwID);

    // Opening: "punkteGeheNachUnten" false (every time, or only when
    // missing), the rows, one write of the missing entries of the row pupils
    // (grade -1, an all-empty grid of their own), the missing display
    // defaults, then refresh().
    void oeffnen();
    // One write of the missing entries of the row pupils (grade -1, an
    // all-empty grid of their own), for a variant that creates entries.
    void eintraegeErzeugen();
    // refreshGrades, then the assessment, the rows and the entries read anew.
    void refresh();
    // The assessment, the rows and the entries read anew; nothing is written.
    void lesen();

    const EinzelpunkteVariante& variante() const { return m_variante; }
    const QString& lnwID() const { return m_lnwID; }
    std::shared_ptr<LNW> lnw() const { return m_lnw; }
    // The date's task or part list; empty without it.
    const NumberGrid& liste() const { return m_liste; }
    // The date's key; null without it.
    const NumberList* schluessel() const { return m_schluessel ? &*m_schluessel : nullptr; }
    bool oberstufe() const { return m_oberstufe; }
    // The row pupils in row order: the class's pupils (main date) or those
    // whose entry is marked nachschrift (make-up date); inactive ones only
    // while "zeigeDeaktivierte" is not false.
    const std::vector<std::shared_ptr<Pupil>>& zeilen() const { return m_zeilen; }
    // The entry of the assessment for pupil sid, or null.
    std::shared_ptr<NotenSchriftlichEintrag> eintrag(qint64 sid) const;
    // The pupil's grid of the date; empty when absent.
    OptNumberGrid raster(qint64 sid) const;
    // The entries the means count: not discarded, and marked nachschrift on
    // the make-up date only; rows or not.
    const std::vector<std::shared_ptr<NotenSchriftlichEintrag>>& gezaehlt() const { return m_gezaehlt; }

    // Tasks and points.
    // The sum of the positive maxima ("24", "23.5").
    QString gesPunktZahl() const;
    // The pupil's total of positive cells; empty when no cell holds a value.
    QString gesamtpunkteBerechnen(qint64 sid) const;
    // The number of subtasks with a positive maximum.
    int getAufgabenAnzahl() const;
    // The mean of one cell over the counted entries with a value there.
    Schnitt schnittBerechnen(int aufgabe, int teilaufgabe) const;
    // The mean total over the counted entries with at least one value.
    Schnitt gesamtPunktSchnitt() const;
    // The mean of the stored grades of 0 or more of the counted entries.
    Schnitt notenschnitt() const;
    // The grade of the pupil's points; none without a value, a key or a
    // positive total (the entry then stays as it is).
    std::optional<PunkteNote> noteBerechnen(qint64 sid) const;

    // Exam parts.
    // Achieved BE of part i over its maximum, in hundredths; none without a
    // value or a positive maximum.
    Schnitt loesungsGradBerechnen(int teil, qint64 sid) const;
    // The partial grade of a BE part, -1 none.
    qint64 teilnoteBerechnenBe(int teil, qint64 sid) const;
    // The partial grade of a part of content and language grades, -1 none.
    qint64 teilnoteBerechnenInhSpr(int teil, qint64 sid) const;
    // The overall grade; none ("-") when every part is missing.
    std::optional<GesamtNote> gesamtNoteBerechnen(qint64 sid) const;
    QString getMitNull(qint64 n, bool isBe = false) const { return kobrix::getMitNull(n, m_oberstufe, isBe); }

    // The info row of exam part i over the counted entries, in hundredths,
    // none when nothing counts: the mean achieved BE (`verhaeltnis` false) or
    // the mean solution ratio (true; none unless the maximum is above 0),
    // the mean of cell `zelle` (content 0, language 1), and the mean of the
    // partial grades, each rounded to a whole grade first.
    Schnitt berechneTeilaufgabeBeSchnitt(int teil, bool verhaeltnis) const;
    // The achieved BE of exam part i over the counted entries with a value
    // there: their sum in hundredths and their number.
    std::pair<qint64, qint64> beSumme(int teil) const;
    Schnitt berechneTeilaufgabeTeilpunkteSchnitt(int teil, int zelle) const;
    Schnitt berechneTeilnotenSchnitt(int teil) const;

private:
    std::shared_ptr<NotenSchriftlichEintrag> bewertet(qint64 sid) const;
    // The mean of the values in hundredths that the counted entries have.
    Schnitt
    mittelInHundertsteln(const std::function<std::optional<qint64>(const NotenSchriftlichEintrag&)>& wert) const;
    void laden();

    const EinzelpunkteVariante& m_variante;
    QString m_lnwID;
    std::shared_ptr<LNW> m_lnw;
    NumberGrid m_liste;
    std::optional<NumberList> m_schluessel;
    bool m_oberstufe = true;
    std::vector<std::shared_ptr<Pupil>> m_zeilen;
    std::map<qint64, std::shared_ptr<NotenSchriftlichEintrag>> m_eintraege;
    std::vector<std::shared_ptr<NotenSchriftlichEintrag>> m_gezaehlt;
};

// Stores grade and tendency of every entry of the assessment that gets its
// grade from the variant's grid (bekommtNote), from the date's grid, list
// and key, as copies in one write of those that changed. An entry without values keeps
// what it holds; on the make-up date by exam parts one whose values give no
// grade gets -1 and " ".
// Returns how many entries were written.
int refreshGrades(const QString& lnwID, const EinzelpunkteVariante& variante);

// After an edit removed the last value of the pupil's grid of the date, the
// entry's grade becomes -1. True when it wrote.
bool clearGradeWhenEmpty(const QString& lnwID, const EinzelpunkteVariante& variante, qint64 sid);

} // namespace kobrix
