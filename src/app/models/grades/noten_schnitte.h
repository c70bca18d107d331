#pragma once

// The averages of the grade book: to which half-year a date belongs, the
// average of the small assessments with the oral grades ("Ø kLN"), of the
// large assessments ("Ø gLN"), the overall average ("Ø ges"), the running
// impression average of an oral category and the weight label of an oral
// grade. One implementation serves the grade overview and the pupil grade
// sheet; they differ only in the first-half impression average (weighted in
// the overview, a plain mean in the sheet).
//
// A view fills one NotenIndex per build (one pass over notenbox and
// schriftlichbox) and asks it for every row; nothing is kept between builds.

#include "models/grades/noten_zahlen.h"
#include "models/records/klasse_data.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "wisp/box/box.h"

#include <QString>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kobrix {

using notenzahlen::Schnitt;

// The half-year dates and the shown half-year of the open class.
struct Halbjahre {
    std::optional<RecordDateTime> hj1;
    std::optional<RecordDateTime> hj2;
    std::optional<RecordDateTime> starthj2;
    // 1 the first half, 2 the second, anything else the whole year.
    qint64 hjZeigen = 0;

    // Read from settingsboxKlasse.
    static Halbjahre aus(const wisp::Box<wisp::Value>& settingsboxKlasse);

    // The start of the second half: starthj2 when set, else hj2.
    std::optional<RecordDateTime> grenze() const;

    // Whether t belongs to half-year `typ`: the second half when t plus one
    // day lies strictly after the boundary, the first when t lies strictly
    // before it; so the last day before the boundary belongs to both. Any
    // other type is always true. Without any boundary every date lies in the
    // first half only.
    bool isNowHj(int typ, const RecordDateTime& t) const;
    // The same for now (the application clock).
    bool isNowHj(int typ) const;
};

// The oral and written records of the pupils, by sid, in box key order.
class NotenIndex {
public:
    struct Eintraege {
        std::vector<std::shared_ptr<const NotenEintrag>> muendlich;
        std::vector<std::shared_ptr<const NotenSchriftlichEintrag>> schriftlich;
    };

    NotenIndex() = default;
    // One pass over each box.
    NotenIndex(const wisp::Box<NotenEintrag>& notenbox, const wisp::Box<NotenSchriftlichEintrag>& schriftlichbox);
    // From the open class's boxes.
    static NotenIndex ausKlasse();

    void add(std::shared_ptr<const NotenEintrag> eintrag);
    void add(std::shared_ptr<const NotenSchriftlichEintrag> eintrag);

    // The records of pupil sid; empty lists for a pupil without any.
    const Eintraege& von(qint64 sid) const;

private:
    std::unordered_map<qint64, Eintraege> m_nachSid;
};

// The class record of the open class: the last in klassenbox whose id is
// klassenID; a record with both weights 1 when none matches.
KlasseData klasseFuer(const wisp::Box<KlasseData>& klassenbox, const QString& klassenID);

// The averages of one view. Like the views they serve, the small and the
// large average of the pupil computed last are kept, and getSchnittGes
// combines those two; a caller computes getSchnittGLN and getSchnittKLN of
// the same pupil first.
class NotenSchnitte {
public:
    enum class Ansicht { Notenuebersicht, Notenblatt };

    NotenSchnitte(const NotenIndex& index, const Halbjahre& halbjahre, Ansicht ansicht);

    // The binding oral grades (weight: field 17) together with the small
    // written results (weight: gewichtung, 1 when missing), limited to the
    // shown half-year. Kept for getSchnittGes.
    Schnitt getSchnittKLN(qint64 sid);
    // The large written results of the shown half-year. Kept for getSchnittGes.
    Schnitt getSchnittGLN(qint64 sid);
    // The two kept averages combined with the class's weights (a missing
    // weight counts 1).
    Schnitt getSchnittGes(const KlasseData& klasse) const;

    // The impressions of oral category `kategorie` in the first or second
    // half that follow the last binding grade of that category there (or
    // hj1 when there is none).
    Schnitt getEindruckSchnittHJ1(qint64 kategorie, qint64 sid) const;
    Schnitt getEindruckSchnittHJ2(qint64 kategorie, qint64 sid) const;

    // The weight label of the pupil's n-th binding grade (from 0) of the
    // category in the first half: empty for weight 1, " 3" for another whole
    // weight, "0.25" for a weight with decimals; empty when there is no such
    // grade.
    QString getGewichtText(qint64 sid, qint64 kategorie, int n) const;

private:
    bool imGezeigtenHalbjahr(const std::optional<RecordDateTime>& datum) const;
    Schnitt eindruckSchnitt(int halbjahr, qint64 kategorie, qint64 sid, bool gewichtet) const;

    const NotenIndex& m_index;
    Halbjahre m_halbjahre;
    Ansicht m_ansicht;
    Schnitt m_kln;
    Schnitt m_gln;
};

} // namespace kobrix
