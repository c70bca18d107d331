/*
 * Turns a CSV or XLSX list into stored pupils. importListeLesen picks the reader by file extension
 * and hands the rows to zeilenAusCsv or zeilenAusXlsx, which reduce both formats to the same
 * ImportListe. schuelerImportieren then reads each birth date through geburtAus, finds a free key
 * and writes pupil by pupil, counting what it leaves out; importMeldung words those counts for the
 * user. Dates are judged twice: isDate only recognises the form while rows are collected, and the
 * range test waits until the import.
 */
#include "models/import_pupil_csv.h"

#include "models/csv_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>
#include <memory>

namespace kobrix {

namespace {

// Year, month, day, then optionally a time with an optional zone.
const QRegularExpression& isoPattern()
{
    // Groups: 1 year with sign, 2 month, 3 day, 4 to 6 the time, 7 its fraction, 8 the zone, 9 to
    // 11 the zone's sign, hours and minutes. isoDate relies on these numbers. In 20110514 the year
    // group first takes six digits and then gives two back, so that 05 and 14 are left for month
    // and day.
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})"
                       "(?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
                       "([zZ]|([+-])([0-9]{2})(?::?([0-9]{2}))?)?)?$"));
    return pattern;
}

// A whole number with an optional sign, blanks around it allowed.
std::optional<int> wholeNumber(const QString& piece, int* digits = nullptr)
{
    // At most nine digits always fit an int, so toInt cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)([0-9]{1,9})\\s*$"));
    const auto match = pattern.match(piece);
    if (!match.hasMatch())
        return std::nullopt;
    if (digits)
        *digits = int(match.capturedLength(2));
    const int value = match.captured(2).toInt();
    return match.captured(1) == u"-" ? -value : value;
}

std::optional<RecordDateTime> isoDate(const QRegularExpressionMatch& m, bool* lesbar)
{
    const int year = m.captured(1).toInt();
    const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
    // QDate also accepts negative years, so the year needs a test of its own.
    if (year < 1 || !date.isValid()) {
        *lesbar = false;
        return std::nullopt;
    }
    if (!m.hasCaptured(4))
        return RecordDateTime::startOfDay(date);
    // The fraction 5 gives 0.5 and so 500 ms. A very long run of nines rounds to 1.0 and would
    // give 1000, which QTime refuses, hence the cap at 999.
    const int ms = m.hasCaptured(7) ? int(QStringLiteral("0.%1").arg(m.captured(7)).toDouble() * 1000) : 0;
    const QTime time(m.captured(4).toInt(), m.hasCaptured(5) ? m.captured(5).toInt() : 0,
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, std::min(ms, 999));
    if (!time.isValid()) {
        *lesbar = false;
        return std::nullopt;
    }
    // Without a zone the time is taken as local time.
    if (!m.hasCaptured(8))
        return RecordDateTime(QDateTime(date, time));
    QDateTime utc(date, time, Qt::UTC);
    // The offset is taken off to reach UTC: 08:15+02:00 has 120 minutes and becomes 06:15. With Z,
    // group 9 is unset and the time stays as it is.
    if (m.hasCaptured(9)) {
        const int minutes = m.captured(10).toInt() * 60 + (m.hasCaptured(11) ? m.captured(11).toInt() : 0);
        utc = utc.addSecs(qint64(m.captured(9) == u"-" ? minutes : -minutes) * 60);
    }
    return RecordDateTime(utc);
}

// Pieces after the third are ignored, but "1.2.10 abc" is unreadable because its third piece is no
// whole number.
std::optional<RecordDateTime> dottedDate(const QString& datum, const QDate& heute, bool* lesbar)
{
    const QStringList pieces = datum.split(u'.');
    int yearDigits = 0;
    int day = 0, month = 0, year = 0;
    bool whole = pieces.size() >= 3;
    if (whole) {
        const std::optional<int> d = wholeNumber(pieces[0]);
        const std::optional<int> m = wholeNumber(pieces[1]);
        const std::optional<int> y = wholeNumber(pieces[2], &yearDigits);
        whole = d && m && y;
        day = d.value_or(0);
        month = m.value_or(0);
        year = y.value_or(0);
    }
    if (!whole) {
        *lesbar = false;
        return std::nullopt;
    }
    // With heute at 1 March 2024, 14.5.11 becomes 2011, while 14.5.60 would lie in the future as
    // 2060 and becomes 1960. A day that does not exist in 20yy keeps that year and is refused by
    // the check below. Years with another number of digits are taken as written.
    if (yearDigits == 2 && year >= 0) {
        const QDate neu(2000 + year, month, day);
        year = neu.isValid() && neu > heute ? 1900 + year : 2000 + year;
    }
    const QDate date(year, month, day);
    if (year < 1 || !date.isValid()) {
        *lesbar = false;
        return std::nullopt;
    }
    return RecordDateTime::startOfDay(date);
}

bool isEmptyContent(const QString& field)
{
    for (const QChar c : field)
        if (c != u';' && c != u' ')
            return false;
    return true;
}

// A later cell overwrites an earlier one. The two tests are independent, so one text can fill both
// fields.
void noteCell(const QString& text, ImportZeile& zeile)
{
    if (isDate(text))
        zeile.datum = text;
    if (text.contains(u'@'))
        zeile.mail = text;
}

} // namespace

// Relies on ascending key order: an integer in last place is the largest. The box must not be
// empty, or the index would be -1. With text keys alone the result is 0.
qint64 largestPupilKey(const wisp::Box<Pupil>& pupils)
{
    const wisp::Key last = pupils.keyAt(qint64(pupils.length()) - 1);
    if (last.isInt())
        return last.asInt();
    // Text keys sort after the integers: take the largest integer among them.
    qint64 largest = 0;
    for (const wisp::Key& key : pupils.keys())
        if (key.isInt())
            largest = std::max<qint64>(largest, key.asInt());
    return largest;
}

bool isDate(const QString& text)
{
    static const QRegularExpression dotted(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+"));
    return isoPattern().match(text).hasMatch() || dotted.match(text).hasMatch();
}

ImportListe zeilenAusCsv(const std::vector<QStringList>& rows)
{
    ImportListe liste;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // The skip counter goes up per field here, not per row, since each field stands for one
        // pupil.
        for (const QString& field : rows[r]) {
            if (isEmptyContent(field))
                continue;
            // For ";; Muster;Eva;14.5.2011" start moves to 3 and the pieces are Muster, Eva and
            // the date. Without this step the empty leading pieces would be taken for the names.
            qsizetype start = 0;
            while (start < field.size() && (field[start] == u';' || field[start] == u' '))
                ++start;
            const QStringList pieces = field.mid(start).split(u';');
            if (pieces.size() < 2 || pieces[0].isEmpty() || pieces[1].isEmpty()) {
                ++liste.uebersprungen;
                continue;
            }
            ImportZeile zeile{pieces[0], pieces[1], {}, {}};
            for (qsizetype i = 2; i < pieces.size(); ++i)
                noteCell(pieces[i], zeile);
            liste.zeilen.push_back(zeile);
        }
    }
    return liste;
}

ImportListe zeilenAusXlsx(const std::vector<XlsxSheet>& sheets)
{
    ImportListe liste;
    // The flag lives outside the sheet loop, so the first row of a second sheet is already a
    // pupil.
    bool heading = true;
    for (const XlsxSheet& sheet : sheets) {
        for (const XlsxRow& row : sheet.rows) {
            if (heading) {
                heading = false;
                continue;
            }
            const std::optional<QString> nachname = row.cell(0);
            const std::optional<QString> vorname = row.cell(1);
            if (!nachname || !vorname) {
                ++liste.uebersprungen;
                continue;
            }
            ImportZeile zeile{*nachname, *vorname, {}, {}};
            for (const auto& [column, text] : row.cells)
                noteCell(text, zeile);
            liste.zeilen.push_back(zeile);
        }
    }
    return liste;
}

// lesbar must not be null. A text of neither form leaves it true, so such a pupil is imported
// without a birth date instead of being skipped.
std::optional<RecordDateTime> geburtAus(const QString& datum, const QDate& heute, bool* lesbar)
{
    *lesbar = true;
    if (datum.isEmpty())
        return std::nullopt;
    const auto iso = isoPattern().match(datum);
    if (iso.hasMatch())
        return isoDate(iso, lesbar);
    if (datum.contains(u'.'))
        return dottedDate(datum, heute, lesbar);
    return std::nullopt;
}

ImportErgebnis schuelerImportieren(const wisp::Box<Pupil>& pupils, const QString& klassenID, const ImportListe& liste,
                                   const QDate& heute)
{
    ImportErgebnis ergebnis;
    ergebnis.uebersprungen = liste.uebersprungen;
    // Starting at the largest key itself is enough, as the loop below steps past keys in use. Keys
    // 0, 1 and 5 lead to 6, then 7; an empty box starts at 0.
    qint64 key = pupils.isEmpty() ? 0 : largestPupilKey(pupils);
    for (const ImportZeile& zeile : liste.zeilen) {
        bool lesbar = true;
        const std::optional<RecordDateTime> geburt = geburtAus(zeile.datum, heute, &lesbar);
        if (!lesbar) {
            ++ergebnis.unlesbaresGeburtsdatum;
            continue;
        }
        while (pupils.containsKey(std::int64_t(key)))
            ++key;
        auto pupil = std::make_shared<Pupil>(klassenID, zeile.nachname, zeile.vorname);
        pupil->sid = key;
        pupil->geburt = geburt;
        pupil->mail = zeile.mail;
        // Each pupil has its own try block, so one failed write neither ends the import nor undoes
        // the pupils stored before it.
        try {
            pupils.put(std::int64_t(key), pupil);
            ++ergebnis.importiert;
        } catch (const std::exception&) {
            // The box is as it was; the key stays free for the next row.
            ++ergebnis.nichtGespeichert;
        }
    }
    return ergebnis;
}

std::optional<ImportListe> importListeLesen(const QString& path, const XlsxLimits& limits)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"xlsx" && suffix != u"csv")
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll can return part of a file when reading fails midway, so the error state is checked
    // before anything is parsed.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (suffix == u"xlsx") {
        const XlsxResult workbook = readXlsx(bytes, limits);
        if (!workbook.ok())
            return std::nullopt;
        return zeilenAusXlsx(workbook.sheets);
    }
    // Text that fails to decode refuses the whole list; no part of it is imported.
    const std::optional<QString> text = decodeUtf8Strict(bytes);
    if (!text)
        return std::nullopt;
    return zeilenAusCsv(parseCsv(*text));
}

QString importMeldung(const ImportErgebnis& e)
{
    // Counts of 0 add nothing. With 3 imported, 1 skipped and 2 failed writes the text is "3
    // Schüler importiert. 1 Zeile übersprungen. 2 konnten nicht gespeichert werden."
    QString text = QStringLiteral("%1 Schüler importiert.").arg(e.importiert);
    if (e.uebersprungen > 0)
        text += e.uebersprungen == 1 ? QStringLiteral(" 1 Zeile übersprungen.")
                                     : QStringLiteral(" %1 Zeilen übersprungen.").arg(e.uebersprungen);
    if (e.unlesbaresGeburtsdatum > 0)
        text += QStringLiteral(" %1 wegen eines unlesbaren Geburtsdatums übersprungen.").arg(e.unlesbaresGeburtsdatum);
    if (e.nichtGespeichert > 0)
        text += e.nichtGespeichert == 1
                    ? QStringLiteral(" 1 konnte nicht gespeichert werden.")
                    : QStringLiteral(" %1 konnten nicht gespeichert werden.").arg(e.nichtGespeichert);
    return text;
}

} // namespace kobrix
