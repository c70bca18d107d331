#pragma once

// The partial grades of an assessment graded by exam parts, for its main or
// its make-up date: per exam part the class mean of the achieved BE, the
// class mean of the combined partial grades, and one pupil's partial grade
// from its content and language grades. Every call reads the open class's
// boxes anew.

#include "models/grades/noten_zahlen.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "wisp/box/box.h"

#include <QString>

#include <optional>

namespace kobrix {

enum class Termin { Haupttermin, Nachtermin };

class TeilnotenBerechnen {
public:
    // The share of content when an assessment holds none.
    static constexpr double kStandardInhaltprozent = 0.4;

    // Looks up schriftlichbox and lnwbox of the open class; throws the
    // store's WispError when they are not open.
    TeilnotenBerechnen(Termin termin, QString lnwID);
    TeilnotenBerechnen(Termin termin, QString lnwID, wisp::Box<NotenSchriftlichEintrag> schriftlichbox,
                       wisp::Box<LNW> lnwbox);

    // The mean of cell 0 of row i (achieved BE) over the results of the date
    // that hold a value of 0 or more, in hundredths; none without any.
    notenzahlen::Schnitt berechneTeilaufgabeBeSchnitt(int i) const;
    // The mean of the pupils' partial grades of exam part i, in hundredths
    // (the single grades are whole, the mean is not rounded to one); none
    // without any.
    notenzahlen::Schnitt berechneTeilnotenSchnitt(int i) const;
    // The partial grade of exam part i of pupil sid in assessment lnwID:
    // content and language combined by the assessment's content share and
    // rounded to a whole grade, half away from zero; the one present when the
    // other cell is empty; none when both are empty or the pupil has no
    // result.
    std::optional<qint64> teilnoteBerechnenInhSpr(int i, qint64 sid, const QString& lnwID) const;

    // The combination itself: content c and language s in hundredths, the
    // content share in whole percent.
    static qint64 kombiniere(qint64 inhalt, qint64 sprache, qint64 prozent);
    // The partial grade of the cells c (content) and s (language), -1.0
    // empty, with the content share `anteil`: none when both are empty, the
    // one present rounded when the other is, else the combination.
    static std::optional<qint64> teilnoteAusZellen(double c, double s, double anteil);

private:
    // The results of this assessment written on the calculator's date.
    bool gezaehlt(const NotenSchriftlichEintrag& e) const;
    const OptNumberGrid& raster(const NotenSchriftlichEintrag& e) const;
    std::optional<qint64> teilnote(const NotenSchriftlichEintrag& e, int i, double inhaltprozent) const;
    double inhaltprozent(const QString& lnwID) const;

    Termin m_termin;
    QString m_lnwID;
    wisp::Box<NotenSchriftlichEintrag> m_schriftlich;
    wisp::Box<LNW> m_lnw;
};

} // namespace kobrix
