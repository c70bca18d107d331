/*
 * Prepares the pupil's grade chart: two lines of points, the axis ranges and the axis labels.
 * Settings give the grading scale and the first month, grade records become points with a counted
 * month as x and a height as y, and sampleData1() cuts them off at the current month. Months run
 * past 12 so that a school year crossing January stays in order; the label functions fold them
 * back.
 */
#include "models/schueler/line_chart_data.h"

#include "models/box_keys.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "platform/app_clock.h"
#include "styles/palette.h"
#include "wisp/wisp_impl.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kobrix {

namespace {

// These defaults hold when the settings are absent; with month 1 no month is shifted.
struct Rahmen {
    bool oberstufe = false;
    int hj1Monat = 1;
};

Rahmen rahmen()
{
    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    Rahmen r;
    r.oberstufe = read(settings, BoolKey{"oberstufe", false});
    if (const auto hj1 = read(settings, klassekeys::kHj1))
        r.hj1Monat = hj1->date().month();
    return r;
}

// Points of the oberstufe scale stay as they are, while grades 1 to 6 are flipped so that better
// is higher: 2 becomes 5. Without a value the record gets no point.
std::optional<double> yWert(qint64 note, bool oberstufe)
{
    if (oberstufe)
        return note >= 0 ? std::optional<double>(double(note)) : std::nullopt;
    if (note < 1 || note > 6)
        return std::nullopt;
    return double(7 - note);
}

std::vector<QPointF> punkte(qint64 sid, bool gross, const Rahmen& r)
{
    std::vector<std::pair<qint64, QPointF>> schriftlich;
    for (const auto& e : wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox).values()) {
        // An unset geloescht is skipped too, since an empty optional differs from one holding
        // false.
        if (!e || e->sid != sid || e->art != (gross ? 1 : 2) || e->geloescht != OptBool(false) || !e->note ||
            *e->note < 0 || !e->datum)
            continue;
        if (const auto y = yWert(*e->note, r.oberstufe))
            schriftlich.push_back({e->datum->micros(), QPointF(gezaehlterMonat(e->datum->date(), r.hj1Monat), *y)});
    }
    // x holds only the month, so the order within a month must come from the exact time.
    std::stable_sort(schriftlich.begin(), schriftlich.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QPointF> out;
    for (const auto& [micros, p] : schriftlich)
        out.push_back(p);
    if (gross)
        return out;
    for (const auto& e : wisp::Wisp().box<NotenEintrag>(boxnames::kNotenbox).values()) {
        if (!e || e->sid != sid || e->art != 1 || e->geloescht != OptBool(false) || e->note < 0 || !e->datum)
            continue;
        if (const auto y = yWert(e->note, r.oberstufe))
            out.emplace_back(gezaehlterMonat(e->datum->date(), r.hj1Monat), *y);
    }
    // Being stable, this keeps written grades ahead of oral ones in the same month, the written
    // ones still by time.
    std::stable_sort(out.begin(), out.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    return out;
}

} // namespace

// With a first month of 9, October stays 10 and February becomes 14.
int gezaehlterMonat(const QDate& datum, int hj1Monat)
{
    const int m = datum.month();
    return m < hj1Monat ? m + 12 : m;
}

std::vector<QPointF> getSpot1(qint64 sid, const QString& auswahl)
{
    // Any text other than "gln" selects the line of small written and oral grades.
    return punkte(sid, auswahl == QStringLiteral("gln"), rahmen());
}

LineChartDaten sampleData1(qint64 sid)
{
    const Rahmen r = rahmen();
    LineChartDaten d;
    d.oberstufe = r.oberstufe;
    d.minY = r.oberstufe ? 0 : 1;
    d.maxY = r.oberstufe ? 15 : 6;
    const int heute = appNow().date().month();
    d.minX = r.hj1Monat - 0.5;
    // The remainder can be negative in C++, hence the added 12. First month 9 and today February:
    // -7 becomes 5, so the axis ends at 14.
    d.maxX = r.hj1Monat + ((heute - r.hj1Monat) % 12 + 12) % 12;
    if (const auto hj2 = read(wisp::Wisp().box(boxnames::kSettingsboxKlasse), klassekeys::kHj2))
        d.hj2Monat = hj2->date().month();
    for (const bool gross : {true, false}) {
        LineChartLinie linie;
        linie.farbe = gross ? palette::blue : palette::orange;
        linie.ohneUeberschwingen = !gross;
        for (const QPointF& p : punkte(sid, gross, r))
            if (p.x() <= d.maxX)
                linie.punkte.push_back(p);
        d.linien.push_back(std::move(linie));
    }
    return d;
}

QString leftTitle(double v, bool oberstufe)
{
    if (v != std::floor(v) || v < 0 || v > 15)
        return QString();
    const int n = int(v);
    // Undoes the flip of yWert(), so height 5 is labelled "2".
    if (!oberstufe)
        return n >= 1 && n <= 6 ? QString::number(7 - n) : QString();
    return n % 2 == 0 && n <= 14 ? QString::number(n) : QString();
}

BottomTitle bottomTitle(double x, int hj2Monat)
{
    // Folds x into 0 to below 12: 14 gives 2, "F", and 12 gives 0, which is why December leads the
    // letters.
    const double m = std::fmod(std::fmod(x, 12.0) + 12.0, 12.0);
    BottomTitle t;
    if (m != std::floor(m))
        return t;
    static const char* const buchstaben[] = {"D", "J", "F", "M", "A", "M", "J", "J", "A", "S", "O", "N"};
    t.text = QString::fromLatin1(buchstaben[int(m)]);
    // December as hj2Monat is 12 and needs the same folding to match index 0.
    t.fett = hj2Monat > 0 && int(m) == hj2Monat % 12;
    return t;
}

bool istHj2Linie(double x, int hj2Monat)
{
    if (hj2Monat <= 0 || x != std::floor(x))
        return false;
    // x 14 matches hj2Monat 2; fractional positions were ruled out above.
    const int m = ((int(x) % 12) + 12) % 12;
    return m == hj2Monat % 12;
}

} // namespace kobrix
