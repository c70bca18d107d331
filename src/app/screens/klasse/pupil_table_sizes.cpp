/*
 * Derives the lengths of the two pupil lists from one text unit u. The window's smaller side and
 * the font setting give u, u gives the row unit and the column widths, and those widths less their
 * insets decide how many lines a row's texts need. The sizes must therefore be computed before the
 * line factors, which take them as input. The functions keep no state of their own between calls.
 */
#include "screens/klasse/pupil_table_sizes.h"

#include "models/shortest_decimal.h"
#include "ui/text_metrics.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kobrix {

// A window of 1280 x 720 at setting 35 gives 630 * 35 / 1800 = 12.25.
double tableUnit(QSize window, double fontSize)
{
    const double side = std::clamp(std::min(window.width(), window.height()), 500, 630);
    return side * fontSize / 1800.0;
}

double rowUnit(double unit, bool kompakt)
{
    return unit * (kompakt ? 1.5 : 1.9);
}

// Each line after the first adds 0.7 row units, so three lines take 3 - 2 * 0.3 = 2.4.
double rowHeight(double rowUnit, int lines)
{
    return rowUnit * (lines - (lines - 1) * 0.3);
}

int lineFactor(double unit, const std::vector<std::pair<QString, double>>& textsInWidths)
{
    QFont font;
    font.setPixelSize(std::max(1, int(std::lround(unit))));
    const QFontMetricsF metrics(font);
    int lines = 1;
    for (const auto& [text, width] : textsInWidths) {
        // Most texts fit on one line; only the others are laid out.
        if (text.isEmpty() || (!text.contains(u'\n') && metrics.horizontalAdvance(text) <= width))
            continue;
        lines = std::max(lines, textLineCount(text, font, width, kMaxLines));
    }
    return std::min(lines, kMaxLines);
}

PupilTableSizes pupilTableSizes(QSize window, const PupilTableOptions& options, qsizetype longestRemark)
{
    PupilTableSizes s;
    const double u = tableUnit(window, options.fontSize);
    s.unit = u;
    s.row = rowUnit(u, options.kompakt);
    s.name = 11 * u;
    s.vorname = 11 * u;
    s.klasse = options.klasseZeigen ? 6 * u : 0;
    s.geburt = options.geburtZeigen ? 8 * u : 0;
    s.mail = options.mailZeigen ? 16 * u : 0;

    // Less room for the remarks the more columns are hidden, so that they do
    // not grow into the whole window; by Klasse, Geburt, Mail shown (bits 4, 2, 1).
    static constexpr double kReduction[8] = {20, 10, 18, 5, 20, 5, 15, 0};
    // Klasse and Mail without Geburt give 4 + 1 = 5, which picks a reduction of 5 u.
    const int shown = (options.klasseZeigen ? 4 : 0) + (options.geburtZeigen ? 2 : 0) + (options.mailZeigen ? 1 : 0);
    const double reduction = kReduction[shown] * u;

    const double room =
        window.width() - (s.name + s.vorname + s.klasse + s.geburt + s.mail) - 25 - 20 - kNrColumnWidth - reduction;
    // The longest remark asks for 200 plus 5 per character; the room left in the window caps that,
    // but the cap never falls below 20 u. With u = 12.25, all columns shown and a width of 1280
    // the room is 565, so 40 characters get 400 and 100 characters get 565.
    s.besonderheit = std::min(200.0 + 5.0 * static_cast<double>(longestRemark), std::max(20 * u, room));
    return s;
}

QString besonderheitText(const Pupil& pupil)
{
    if (!pupil.aktiv.value_or(true))
        return QStringLiteral("deaktiviert");
    QString text;
    const double zuschlag = pupil.zeitzuschlag.value_or(0.0);
    if (zuschlag > 0)
        text += QStringLiteral("ZZ ") + shortestDecimal(zuschlag) + QStringLiteral("%  ");
    if (pupil.lrs.value_or(false))
        text += QStringLiteral("LRS  ");
    if (pupil.dys.value_or(false))
        text += QStringLiteral("DYS  ");
    if (pupil.ads.value_or(false))
        text += QStringLiteral("ADS  ");
    const QString remark = pupil.besonderheit.value_or(QString());
    // The marks already end in two blanks, so LRS with the remark "Brille" reads "LRS  - Brille";
    // a remark alone gets no dash.
    if (!remark.isEmpty() && !text.isEmpty())
        text += QStringLiteral("- ");
    return text + remark;
}

// Both vectors are read with the same index, so texte must be as long as rows and in the same
// order, and no row may be null.
std::vector<int> pupilLineFactors(const std::vector<std::shared_ptr<Pupil>>& rows, const std::vector<QString>& texte,
                                  const PupilTableSizes& sizes, bool mailZeigen)
{
    const double inset = 2 * kCellInset;
    std::vector<int> factors;
    factors.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Pupil& p = *rows[i];
        std::vector<std::pair<QString, double>> texts{{texte[i], sizes.besonderheit - inset},
                                                      {p.nachname.value_or(QString()), sizes.name - inset},
                                                      {p.vorname.value_or(QString()), sizes.vorname - inset}};
        // A hidden mail column has width 0, which less the inset is -8, so its text would count as
        // too wide and could raise the row.
        if (mailZeigen)
            texts.emplace_back(p.mail.value_or(QString()), sizes.mail - inset);
        factors.push_back(lineFactor(sizes.unit, texts));
    }
    return factors;
}

ChecklistSizes checklistSizes(QSize window, double fontSize, bool kompakt)
{
    ChecklistSizes s;
    s.unit = tableUnit(window, fontSize);
    s.row = rowUnit(s.unit, kompakt);
    s.name = 11 * s.unit;
    s.vorname = 11 * s.unit;
    s.datum = 10 * s.unit;
    return s;
}

std::vector<int> checklistLineFactors(const std::vector<std::shared_ptr<Pupil>>& rows, const ChecklistSizes& sizes)
{
    const double inset = kChecklistNameInset + kCellInset;
    std::vector<int> factors;
    factors.reserve(rows.size());
    for (const auto& p : rows)
        factors.push_back(lineFactor(sizes.unit, {{p->nachname.value_or(QString()), sizes.name - inset},
                                                  {p->vorname.value_or(QString()), sizes.vorname - inset}}));
    return factors;
}

} // namespace kobrix
