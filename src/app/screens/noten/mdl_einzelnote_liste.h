#pragma once

// What the oral single-grade dialog shows, computed afresh from the boxes at
// each refresh: its date, the grade chips, the edited record's values, the
// impressions that led up to the grade, the pupils it steps through and the
// lesson topic; and the lines and details of criteria-rated grades.

#include "models/records/noten_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_date_time.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kobrix {

struct MdlChip {
    QString label;
    qint64 note = 0;
    QString tendenz;
};

// The eighteen chips: grades "1-" … "6+", or points "13" … "0".
std::array<MdlChip, 18> mdlChips(bool oberstufe);

// The dialog's arguments that the refresh reads.
struct MdlArgumente {
    qint64 sid = 0;
    std::optional<qint64> kategorie;
    std::optional<QString> notenID;
    std::optional<RecordDateTime> newDate;
};

struct MdlListe {
    RecordDateTime datum;
    bool istOberstufe = false;
    std::array<MdlChip, 18> chips;
    std::optional<qint64> kategorie;
    int halbjahr = 1;
    double gewichtung = 1.0;
    QString notenText;
    bool direkteNote = true;
    // The edited record, when there is one.
    std::shared_ptr<NotenEintrag> eintrag;
    // False when a category is given but no stored record: the impressions,
    // pupils and topic then stay as the dialog made them.
    bool vollstaendig = true;
    std::vector<std::shared_ptr<NotenEintrag>> einschaetzungen;
    std::vector<std::shared_ptr<Pupil>> pupilSorted;
    QString stundenthema;
};

// Whether t lies in the first half-year (before starthj2, else hj2).
bool mdlIsNowHj(const RecordDateTime& t);

// The refresh from the open class's boxes.
MdlListe aktualisiereListe(const MdlArgumente& argumente);

// One label and value cell of a grade's details.
struct MdlDetail {
    QString label;
    QString wert;
};

// The line of impression `e` in the list: for a plain impression an italic
// text by its weight, else the five criteria rows of the category.
struct MdlTitel {
    QString kursiv;
    std::vector<MdlDetail> zeilen;
};
MdlTitel getTitle(const NotenEintrag& e, std::optional<qint64> kategorie);

// The details of a criteria-rated grade of category `kategorie`.
std::vector<MdlDetail> getNotenDetails(const NotenEintrag& e, std::optional<qint64> kategorie);

// The observation's detail cells: flag 1 the criteria 1, 6, 2, 3, 4, 5 with
// the language texts, else 1 to 5 with the standard texts; only criteria
// whose maximum is above 0.
std::vector<MdlDetail> getKategorienTexte(qint64 sprache, const NotenEintrag& e);

// A rating over its maximum: "4.0 / 5 " (`trenner` " / " in the lines,
// "  /" in the details); "-" without a rating or a maximum above 0.
QString mdlWert(const std::optional<double>& r, const std::optional<double>& m, const QString& trenner);

} // namespace kobrix

namespace kobrix {

// The lists a new grade's dialog starts with, bound to `bezugstag`: the
// impressions since the last grade, the pupils and the day's lesson topic.
void mdlNeueNoteListen(MdlListe& liste, qint64 sid, const RecordDateTime& bezugstag);

} // namespace kobrix
