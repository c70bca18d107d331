/*
 * Turns dated substitution entries into the figures of an overtime account. Entries are summed per
 * local calendar month into balances running from newest to oldest; the claim calculation reverses
 * that order, lets later negative months reduce earlier positive ones, and returns its result
 * oldest first. The list of entries is filtered separately, by instant instead of by month. Null
 * entries and entries without a date are skipped in both paths.
 */
#include "models/vertretung_bilanz.h"

#include "models/german_dates.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace kobrix {

int countMonth(const QDate& jetzt, const QDate& abrechnung)
{
    const int yn = jetzt.year();
    const int mn = jetzt.month();
    const int ys = abrechnung.year();
    const int ms = abrechnung.month();
    if (yn == ys)
        return mn - ms + 1;
    if (yn == ys + 1)
        return 13 - ms + mn;
    if (yn < ys)
        return 12;
    // The first year gives 13 - ms months, the current one mn, and each year between 12: November
    // 2023 to February 2025 is 12 + 2 + 2 = 16.
    return (yn - ys - 1) * 12 + 13 - ms + mn;
}

QDate lokalerTag(const RecordDateTime& zeit, const QTimeZone& zone)
{
    // Milliseconds of the instant, rounded toward minus infinity as the store rounds.
    const qint64 us = zeit.micros();
    // Plain division would round toward zero: -1500 µs must become -2 ms, not -1.
    const qint64 ms = us >= 0 ? us / 1000 : -((-us + 999) / 1000);
    return QDateTime::fromMSecsSinceEpoch(ms, zone).date();
}

Bilanz calcBilanzList(const std::vector<std::shared_ptr<VertretungData>>& eintraege, const QDate& jetzt, int n)
{
    // Each entry's local month once (a conversion to local time is costly),
    // summed per month: the positive and the negative parts.
    std::map<std::pair<int, int>, std::pair<qint64, qint64>> proMonat;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const auto& e : eintraege) {
        if (!e || !e->datum || !e->wert)
            continue;
        const QDate tag = lokalerTag(*e->datum, zone);
        auto& summen = proMonat[{tag.year(), tag.month()}];
        (*e->wert > 0 ? summen.first : summen.second) += *e->wert;
    }
    Bilanz result;
    int jahr = jetzt.year();
    for (int i = 0; i < n; ++i) {
        // Adding 12 before the second modulo keeps the result non-negative once i exceeds the
        // current month; 0 then stands for December.
        const int m0 = ((jetzt.month() - i) % 12 + 12) % 12;
        const int monat = m0 == 0 ? 12 : m0;
        // Stepping back into December enters the previous year; at i = 0 December still belongs to
        // the current one.
        if (i > 0 && monat == 12)
            --jahr;
        result.labels << german_dates::monthName(monat) + QStringLiteral(" '") + QString::number(jahr - 2000);
        const auto found = proMonat.find({jahr, monat});
        result.bilanz.push_back(found == proMonat.end() ? 0 : found->second.first + found->second.second);
    }
    return result;
}

std::vector<qint64> calcVerguetung(const std::vector<qint64>& bilanzNeuesteZuerst, int freibetrag,
                                   int freizeitausgleich)
{
    std::vector<qint64> b(bilanzNeuesteZuerst.rbegin(), bilanzNeuesteZuerst.rend());
    const int n = int(b.size());
    const int a = freizeitausgleich;
    std::vector<qint64> p;
    for (int i = 0; i < n - a; ++i) {
        const qint64 v = b[std::size_t(i)];
        if (v < freibetrag) {
            p.push_back(0);
            continue;
        }
        p.push_back(v);
        qint64& pi = p.back();
        // With balances 10, -3, 5 (oldest first), threshold 4 and a = 2, the 10 absorbs the -3 and
        // the result is 7, -1, -1. Writing the remainder back to b stops a later month from
        // offsetting the same deficit again.
        for (int j = 1; j <= a - 1; ++j) {
            qint64& later = b[std::size_t(i + j)];
            if (later >= 0)
                continue;
            if (std::llabs(pi) < std::llabs(later)) {
                later += pi;
                pi = 0;
            } else {
                pi += later;
                later = 0;
            }
        }
    }
    for (int k = 0; k < a; ++k)
        p.push_back(kNochNichtAbrechenbar);
    return p;
}

QDateTime listenStart(const QDateTime& abrechnung)
{
    // Subtracting the day number lands on day 0 of the month: 15 March gives the last day of
    // February.
    const QDate tag = abrechnung.date();
    return QDateTime(tag.addDays(-tag.day()), abrechnung.time(), abrechnung.timeSpec());
}

std::vector<std::shared_ptr<VertretungData>>
listOfVertretung(const std::vector<std::shared_ptr<VertretungData>>& eintraege, const QDateTime& abrechnung)
{
    const qint64 start = listenStart(abrechnung).toMSecsSinceEpoch() * 1000;
    // Compared as instants (microseconds since the epoch), without a costly
    // conversion to local time.
    std::vector<std::pair<qint64, std::shared_ptr<VertretungData>>> gefiltert;
    for (const auto& e : eintraege)
        if (e && e->datum) {
            const qint64 us = e->datum->micros();
            if (us > start)
                gefiltert.emplace_back(us, e);
        }
    // Entries with the same instant keep their input order.
    std::stable_sort(gefiltert.begin(), gefiltert.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<std::shared_ptr<VertretungData>> liste;
    liste.reserve(gefiltert.size());
    for (auto& eintrag : gefiltert)
        liste.push_back(std::move(eintrag.second));
    return liste;
}

} // namespace kobrix
