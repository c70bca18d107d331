#pragma once

// The pupil grade chart as data: the pupil's large written results and his
// small assessments (small written results and binding oral grades) over the
// months of the school year so far, best grade at the top; the ranges, the
// grid and the axis labels. Read from the open class's boxes at each call.

#include <QColor>
#include <QDate>
#include <QPointF>
#include <QString>

#include <vector>

namespace kobrix {

struct LineChartLinie {
    std::vector<QPointF> punkte;
    QColor farbe;
    // The curve stays between its neighbouring points (no overshoot).
    bool ohneUeberschwingen = false;
};

struct LineChartDaten {
    double minX = 0;
    double maxX = 0;
    double minY = 1;
    double maxY = 6;
    // Large first, then small.
    std::vector<LineChartLinie> linien;
    bool oberstufe = false;
    // The month of the second half-year's start (1 to 12; 0: none).
    int hj2Monat = 0;
};

// The month of a date counted from the school year's first month: its
// number, plus 12 when it is smaller than the number of hj1's month.
int gezaehlterMonat(const QDate& datum, int hj1Monat);

// The chart of pupil sid; today from the application clock. Points of
// months after the current one lie outside the x range and are left out.
LineChartDaten sampleData1(qint64 sid);
// The points of one line: "gln" the large written results, anything else
// the small assessments.
std::vector<QPointF> getSpot1(qint64 sid, const QString& auswahl);

// The left label at whole value v: "6" … "1" top down on the 1 to 6 scale,
// the even points on the points scale.
QString leftTitle(double v, bool oberstufe);
// The bottom label at x: the month's letter ("D" for x mod 12 = 0), empty
// for a fraction; `fett` for the month of the second half-year.
struct BottomTitle {
    QString text;
    bool fett = false;
};
BottomTitle bottomTitle(double x, int hj2Monat);
// Whether x carries the dashed line of the second half-year: a whole x
// whose month, taken modulo 12, is hj2's (so December, 12, matches x = 12).
bool istHj2Linie(double x, int hj2Monat);

} // namespace kobrix
