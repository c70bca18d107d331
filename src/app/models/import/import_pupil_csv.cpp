/*
 * Reads a pupil list from a CSV or XLSX file and stores its rows as new pupils of a class.
 * importListeLesen checks the file's type and size, decodes it and hands the rows to zeilenAusCsv
 * or zeilenAusXlsx, which clean the cells and feed a Sammler that enforces the limits. Nothing is
 * stored at that stage; schuelerImportieren later turns each row into a Pupil, parsing the birth
 * date and choosing a free key. Its counts go to importMeldung for the closing message. Dates stay
 * plain text until the import, so an unreadable one is reported with the pupil's name.
 */
#include "models/import/import_pupil_csv.h"

#include "models/import/csv_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <memory>

namespace kobrix {

namespace {

// Year, month, day, then optionally a time with an optional zone.
const QRegularExpression& isoPattern()
{
    // isoDate relies on the group numbers: 1 to 3 are the date, 4 to 7 hour, minute, second and
    // fraction, 8 the whole zone, 9 to 11 its sign, hours and minutes. Adding a capturing group
    // shifts them.
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})"
                       "(?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
                       "([zZ]|([+-])([0-9]{2})(?::?([0-9]{2}))?)?)?$"));
    return pattern;
}

// The years a birth date may have: those of the calendar that workbooks
// know. A later year would overflow the store's microseconds.
constexpr int kLetztesJahr = 9999;

// A whole number with an optional sign, blanks around it allowed.
std::optional<int> wholeNumber(const QString& piece, int* digits = nullptr)
{
    // At most nine digits, so the value fits an int and toInt cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)([0-9]{1,9})\\s*$"));
    const auto match = pattern.match(piece);
    if (!match.hasMatch())
        return std::nullopt;
    // Counts the digits as written, without sign or blanks, so "05" has two and can be told from
    // "5".
    if (digits)
        *digits = int(match.capturedLength(2));
    const int value = match.captured(2).toInt();
    return match.captured(1) == u"-" ? -value : value;
}

std::optional<RecordDateTime> isoDate(const QRegularExpressionMatch& m, bool* lesbar)
{
    // Failure is reported through lesbar, since an empty result alone also stands for a row
    // without a date.
    const int year = m.captured(1).toInt();
    const QDate date(year, m.captured(2).toInt(), m.captured(3).toInt());
    if (year < 1 || year > kLetztesJahr || !date.isValid()) {
        *lesbar = false;
        return std::nullopt;
    }
    if (!m.hasCaptured(4))
        return RecordDateTime::startOfDay(date);
    // The fraction is read as a decimal, so "5" means 500 ms. A long run of nines can round up to
    // 1000, which QTime would refuse; hence the cap at 999 below.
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
    if (m.hasCaptured(9)) {
        const int minutes = m.captured(10).toInt() * 60 + (m.hasCaptured(11) ? m.captured(11).toInt() : 0);
        // The offset is subtracted to reach UTC: 10:00+02:00 gives -120 minutes and so 08:00. A
        // plain Z has no sign group and skips this step.
        utc = utc.addSecs(qint64(m.captured(9) == u"-" ? minutes : -minutes) * 60);
    }
    return RecordDateTime(utc);
}

std::optional<RecordDateTime> dottedDate(const QString& datum, const QDate& heute, bool* lesbar)
{
    const QStringList pieces = datum.split(u'.');
    int yearDigits = 0;
    int day = 0, month = 0, year = 0;
    // Pieces after the third are ignored, so a trailing point as in "1.2.2010." does no harm.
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
    // A two-digit year belongs to this century unless that date would lie after heute: with heute
    // in 2025, "15.03.10" becomes 2010, while "15.03.80" would be 2080 and becomes 1980. A date
    // that does not exist, such as 29.02.23, stays in the 2000s and is refused below.
    if (yearDigits == 2 && year >= 0) {
        const QDate neu(2000 + year, month, day);
        year = neu.isValid() && neu > heute ? 1900 + year : 2000 + year;
    }
    const QDate date(year, month, day);
    if (year < 1 || year > kLetztesJahr || !date.isValid()) {
        *lesbar = false;
        return std::nullopt;
    }
    return RecordDateTime::startOfDay(date);
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// The text with each control character (C0 and DEL) as a blank.
QString controlsAsBlanks(const QString& text)
{
    // Without control characters the text is returned as it is. Otherwise each is replaced one for
    // one, so a line break inside a quoted CSV field cannot end up in a name.
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString result = text;
    for (QChar& c : result)
        if (isControl(c))
            c = u' ';
    return result;
}

bool isBlank(const QString& name)
{
    return name.trimmed().isEmpty();
}

// Whether the text has more than `max` characters (a pair of surrogates is one).
bool longerThan(const QString& text, int max)
{
    // A text never has more characters than code units, so counting is needed only above the
    // limit. With a limit of 100, 101 units holding one surrogate pair are 100 characters and
    // pass.
    if (text.size() <= max)
        return false;
    return text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); }) > max;
}

// Collects the pupils of a list and checks them against the limits of one
// import; the first limit passed refuses the list.
class Sammler {
public:
    explicit Sammler(const ImportGrenzen& grenzen) : m_grenzen(grenzen) {}

    // The pupil of row `nummer` (from 1) of the file, or of sheet `blatt`.
    void add(ImportZeile zeile, qsizetype nummer, const QString& blatt = {})
    {
        // Counts pupils beyond the limit too: they are not kept, but the refusal in ende() can
        // then name the full number.
        ++m_gefunden;
        const auto ort = [&] {
            return blatt.isEmpty()
                       ? QStringLiteral("Zeile %1").arg(nummer)
                       : QStringLiteral("Zeile %1 des Tabellenblatts „%2“").arg(QString::number(nummer), blatt);
        };
        const auto zuLang = [&](const QString& was, int max) {
            refuse(QStringLiteral("In %1 ist %2 länger als %3 Zeichen.").arg(ort(), was, QString::number(max)));
        };
        // Only the first cell that is too long is named, in the order surname, first name, mail.
        if (longerThan(zeile.nachname, m_grenzen.maxNameZeichen))
            zuLang(QStringLiteral("der Nachname"), m_grenzen.maxNameZeichen);
        else if (longerThan(zeile.vorname, m_grenzen.maxNameZeichen))
            zuLang(QStringLiteral("der Vorname"), m_grenzen.maxNameZeichen);
        else if (longerThan(zeile.mail, m_grenzen.maxMailZeichen))
            zuLang(QStringLiteral("die Mailadresse"), m_grenzen.maxMailZeichen);
        else if (m_gefunden <= m_grenzen.maxSchueler)
            m_liste.zeilen.push_back(std::move(zeile));
    }
    // A skipped entry does not count towards the limit of pupils.
    void skip() { ++m_liste.uebersprungen; }
    // Whether a long cell refused the list: the rest need not be read.
    bool abgelehnt() const { return !m_liste.abgelehnt.isEmpty(); }

    // Moves the list out, so it may be called only once, after the last row. A refusal for a long
    // cell takes precedence over the one for too many pupils.
    ImportListe ende()
    {
        if (m_liste.abgelehnt.isEmpty() && m_gefunden > m_grenzen.maxSchueler)
            refuse(QStringLiteral("Die Liste enthält %1 Schüler. Ein Import nimmt höchstens %2 Schüler auf; teile "
                                  "die Liste bitte auf.")
                       .arg(m_gefunden)
                       .arg(m_grenzen.maxSchueler));
        return std::move(m_liste);
    }

private:
    void refuse(const QString& grund)
    {
        m_liste.abgelehnt = grund;
        m_liste.zeilen.clear();
    }

    // Held by reference, so the limits must outlive the collector.
    const ImportGrenzen& m_grenzen;
    ImportListe m_liste;
    qint64 m_gefunden = 0;
};

bool isEmptyContent(const QString& field)
{
    for (const QChar c : field)
        if (c != u';' && c != u' ')
            return false;
    return true;
}

// A later cell overwrites an earlier one, so the last date and the last text with an "@" win,
// wherever they stand in the row.
void noteCell(const QString& text, ImportZeile& zeile)
{
    if (isDate(text))
        zeile.datum = text;
    if (text.contains(u'@'))
        zeile.mail = text;
}

} // namespace

qint64 largestPupilKey(const wisp::Box<Pupil>& pupils)
{
    // The box must not be empty, or keyAt would be asked for position -1. Integer keys ascend, so
    // an integer in last place is the largest.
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
    // Open at the end and blind to the calendar on purpose of the check in geburtAus: 31.02.2010
    // counts as a date here and is then reported as unreadable instead of being dropped silently.
    static const QRegularExpression dotted(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+"));
    return isoPattern().match(text).hasMatch() || dotted.match(text).hasMatch();
}

ImportListe zeilenAusCsv(const std::vector<QStringList>& rows, const ImportGrenzen& grenzen)
{
    Sammler sammler(grenzen);
    // Row 0 is the heading. The loop ends at the first row that refused the list.
    for (std::size_t r = 1; r < rows.size() && !sammler.abgelehnt(); ++r) {
        // Each comma field is a pupil of its own with its parts separated by ";", so a line
        // "A;B;1.2.2010" without commas is one field and one pupil.
        for (const QString& rohfeld : rows[r]) {
            const QString field = controlsAsBlanks(rohfeld);
            if (isEmptyContent(field))
                continue;
            qsizetype start = 0;
            // Leading separators are dropped before splitting, so ";;A;B" still gives A as surname
            // and B as first name.
            while (start < field.size() && (field[start] == u';' || field[start] == u' '))
                ++start;
            const QStringList pieces = field.mid(start).split(u';');
            if (pieces.size() < 2 || isBlank(pieces[0]) || isBlank(pieces[1])) {
                sammler.skip();
                continue;
            }
            ImportZeile zeile{pieces[0], pieces[1], {}, {}};
            for (qsizetype i = 2; i < pieces.size(); ++i)
                noteCell(pieces[i], zeile);
            // r counts from 0 and includes the heading, so r + 1 is the row number from 1 that a
            // refusal names.
            sammler.add(std::move(zeile), qsizetype(r) + 1);
        }
    }
    return sammler.ende();
}

ImportListe zeilenAusXlsx(const std::vector<XlsxSheet>& sheets, const ImportGrenzen& grenzen)
{
    Sammler sammler(grenzen);
    // Set once for the whole workbook: only the very first row is a heading, and the first row of
    // a later sheet is read as a pupil.
    bool heading = true;
    for (const XlsxSheet& sheet : sheets) {
        for (const XlsxRow& row : sheet.rows) {
            if (sammler.abgelehnt())
                break;
            if (heading) {
                heading = false;
                continue;
            }
            const QString nachname = controlsAsBlanks(row.cell(0).value_or(QString()));
            const QString vorname = controlsAsBlanks(row.cell(1).value_or(QString()));
            if (isBlank(nachname) || isBlank(vorname)) {
                sammler.skip();
                continue;
            }
            ImportZeile zeile{nachname, vorname, {}, {}};
            // All cells are looked at, so date and mail may stand in any column.
            for (const auto& [column, text] : row.cells)
                noteCell(controlsAsBlanks(text), zeile);
            sammler.add(std::move(zeile), row.number, sheet.name);
        }
    }
    return sammler.ende();
}

std::optional<RecordDateTime> geburtAus(const QString& datum, const QDate& heute, bool* lesbar)
{
    *lesbar = true;
    // No date is not an error: the result is empty while lesbar stays true, and the pupil is
    // imported without a birth date.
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
    // A refused list imports nothing and leaves all counts at 0. The reason has to be taken from
    // the list itself.
    if (!liste.abgelehnt.isEmpty())
        return ergebnis;
    ergebnis.uebersprungen = liste.uebersprungen;
    // Starts at the largest key in use, not one above it; the loop below moves on to the first
    // free one. With keys 0 to 4 the first new pupil gets 5, in an empty box 0.
    qint64 key = pupils.isEmpty() ? 0 : largestPupilKey(pupils);
    for (const ImportZeile& zeile : liste.zeilen) {
        bool lesbar = true;
        const std::optional<RecordDateTime> geburt = geburtAus(zeile.datum, heute, &lesbar);
        if (!lesbar) {
            ++ergebnis.unlesbaresGeburtsdatum;
            ergebnis.unlesbareNamen.append(zeile.nachname + u' ' + zeile.vorname);
            // The pupil is left out entirely rather than stored without the date, and counted
            // apart from uebersprungen.
            continue;
        }
        while (pupils.containsKey(std::int64_t(key)))
            ++key;
        auto pupil = std::make_shared<Pupil>(klassenID, zeile.nachname, zeile.vorname);
        pupil->sid = key;
        pupil->geburt = geburt;
        pupil->mail = zeile.mail;
        // Each row is stored on its own: a failed write is counted, and the pupils already stored
        // remain.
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

ImportDatei importListeLesen(const QString& path, const ImportGrenzen& grenzen)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // An empty result, with neither list nor message, stands for a file that cannot be read as a
    // pupil list: another suffix, a read error or invalid UTF-8. A limit passed or a workbook
    // error brings a text instead.
    if (suffix != u"xlsx" && suffix != u"csv")
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte more than the limit tells a file over it, also one that grows
    // while it is read.
    const QByteArray bytes = file.read(grenzen.maxDateiBytes + 1);
    // Checked before the size, since a failed read may return fewer bytes and would pass for a
    // short file.
    if (file.error() != QFileDevice::NoError)
        return {};
    if (bytes.size() > grenzen.maxDateiBytes)
        return {std::nullopt, QStringLiteral("Die Datei ist zu groß: Eine Schülerliste darf höchstens %1 MB groß sein.")
                                  .arg(grenzen.maxDateiBytes / 1000000)};
    ImportListe liste;
    if (suffix == u"xlsx") {
        const XlsxResult workbook = readXlsx(bytes, grenzen.xlsx);
        if (!workbook.ok())
            return {std::nullopt, workbook.error};
        liste = zeilenAusXlsx(workbook.sheets, grenzen);
    } else {
        const std::optional<QString> text = decodeUtf8Strict(bytes);
        if (!text)
            return {};
        liste = zeilenAusCsv(parseCsv(*text), grenzen);
    }
    // A refusal becomes the message here, so a list that is handed out has passed the limits.
    if (!liste.abgelehnt.isEmpty())
        return {std::nullopt, liste.abgelehnt};
    return {std::move(liste), {}};
}

QString importMeldung(const ImportErgebnis& e)
{
    QString text = QStringLiteral("%1 Schüler importiert.").arg(e.importiert);
    if (e.uebersprungen > 0)
        text += e.uebersprungen == 1 ? QStringLiteral(" 1 Zeile übersprungen.")
                                     : QStringLiteral(" %1 Zeilen übersprungen.").arg(e.uebersprungen);
    if (e.unlesbaresGeburtsdatum > 0) {
        // The sentence stays open so that the names can follow; the full stop comes after them.
        text += QStringLiteral(" %1 wegen eines unlesbaren Geburtsdatums übersprungen").arg(e.unlesbaresGeburtsdatum);
        constexpr qsizetype kGenannt = 5;
        if (!e.unlesbareNamen.isEmpty()) {
            // At most five names are shown: with seven, five are followed by "…", while the count
            // before them still says 7.
            QStringList namen = e.unlesbareNamen.mid(0, kGenannt);
            if (e.unlesbareNamen.size() > kGenannt)
                namen.append(QStringLiteral("…"));
            text += QStringLiteral(": ") + namen.join(QStringLiteral(", "));
        }
        text += u'.';
    }
    if (e.nichtGespeichert > 0)
        text += e.nichtGespeichert == 1
                    ? QStringLiteral(" 1 konnte nicht gespeichert werden.")
                    : QStringLiteral(" %1 konnten nicht gespeichert werden.").arg(e.nichtGespeichert);
    return text;
}

} // namespace kobrix
