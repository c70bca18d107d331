/*
 * Turns the bytes of a workbook held in memory into sheets of numbered rows whose cells are plain
 * texts. readXlsx drives it: the workbook part gives the sheets and the date system, the shared
 * strings and cell formats are loaded next because cells refer to them by index, and only then is
 * each sheet part parsed. All parts come through one Archive, which adds up their inflated size,
 * and all XML goes through Xml, which checks for errors after its reads. Helpers report a refusal
 * by throwing Failure; readXlsx catches it and returns an error with no sheets, so a caller gets
 * the whole workbook or nothing.
 */
#include "models/import/xlsx_reader.h"

#include "models/shortest_decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <zip.h>

namespace kobrix {

namespace {

// The sheet limits of the format: 1 048 576 rows, 16 384 columns (XFD).
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// Thrown to abandon the whole read from any depth. The reason ends up unchanged as the error of
// the result, so it has to be a full sentence that can be shown.
struct Failure {
    QString reason;
};

// The archive, opened from memory; entries are inflated on request with the
// caps counted over all of them.
class Archive {
public:
    // libzip neither copies nor frees the buffer here (the 0 argument), so `bytes` must outlive
    // the archive. readXlsx meets this by keeping the Archive local to the call.
    Archive(const QByteArray& bytes, const XlsxLimits& limits) : m_limits(limits)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (!source) {
            zip_error_fini(&error);
            throw Failure{QStringLiteral("Die Datei kann nicht gelesen werden.")};
        }
        // ZIP_CHECKCONS adds libzip's consistency checks on the archive's structure, so a damaged
        // archive is refused at opening instead of halfway through the sheets.
        m_zip.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
        zip_error_fini(&error);
        if (!m_zip) {
            // The archive takes over the source only when opening succeeds; after a failure it
            // still belongs to this function and would leak without this call.
            zip_source_free(source);
            throw Failure{QStringLiteral("Die Datei ist keine Excel-Arbeitsmappe.")};
        }
        const zip_int64_t entries = zip_get_num_entries(m_zip.get(), 0);
        if (entries < 0 || entries > m_limits.maxEntries)
            throw Failure{QStringLiteral("Die Arbeitsmappe hat zu viele Teile.")};
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool contains(const QString& name) const
    {
        // Part names are matched without regard to case, here and in read(), so a part stored as
        // "xl/SharedStrings.xml" is still found.
        return zip_name_locate(m_zip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

    // The inflated bytes of entry `name`; nothing when there is no such entry.
    std::optional<QByteArray> read(const QString& name)
    {
        const zip_int64_t index = zip_name_locate(m_zip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
        if (index < 0)
            return std::nullopt;
        zip_file_t* file = zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0);
        if (!file)
            throw Failure{QStringLiteral("Ein Teil der Arbeitsmappe kann nicht gelesen werden.")};
        QByteArray data;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
            if (got < 0) {
                zip_fclose(file);
                throw Failure{QStringLiteral("Ein Teil der Arbeitsmappe ist beschädigt.")};
            }
            if (got == 0)
                break;
            // The size is counted as the data is inflated, not taken from the size the archive
            // declares. Since the check runs before the append, the data kept never passes the
            // limit, and at most one buffer of 64 KiB is inflated beyond it. The counter is not
            // reset between calls: a part read twice counts twice.
            m_inflated += got;
            if (m_inflated > m_limits.maxInflatedBytes) {
                zip_fclose(file);
                throw Failure{QStringLiteral("Die Arbeitsmappe ist zu groß.")};
            }
            data.append(buffer, qsizetype(got));
        }
        zip_fclose(file);
        return data;
    }

private:
    XlsxLimits m_limits;
    // Held from the moment it is opened, so that a refusal in the constructor
    // discards it too.
    struct Discard {
        // Closes the archive without writing anything back, and releases the source it took over.
        void operator()(zip_t* zip) const { zip_discard(zip); }
    };
    std::unique_ptr<zip_t, Discard> m_zip;
    std::int64_t m_inflated = 0;
};

// A stream reader over `data` that refuses a document type declaration
// (and with it every entity declaration).
class Xml {
public:
    explicit Xml(const QByteArray& data) : m_reader(data) {}

    // The next start element, or false at the end of the document.
    bool nextStart()
    {
        // Elements are delivered in document order whatever their depth, so callers recognise them
        // by name alone. A parse error also ends this loop, since atEnd() is true after one;
        // check() then tells a broken document from a finished one.
        while (!m_reader.atEnd()) {
            const auto token = m_reader.readNext();
            if (token == QXmlStreamReader::DTD)
                throw Failure{QStringLiteral("Die Arbeitsmappe enthält eine unzulässige Dokumenttyp-Angabe.")};
            if (token == QXmlStreamReader::StartElement)
                return true;
        }
        check();
        return false;
    }
    // The next child element of the current element, or false at its end.
    // Only called inside the root element, so any document type declaration
    // was met (and refused) by nextStart() already.
    bool nextChild()
    {
        const bool found = m_reader.readNextStartElement();
        check();
        return found;
    }
    // The text inside the current element, child elements included.
    QString text()
    {
        QString result = m_reader.readElementText(QXmlStreamReader::IncludeChildElements);
        check();
        return result;
    }
    // Skips the rest of the current element.
    void skip()
    {
        // Needed for a child that is not wanted: without it the next nextChild() would step into
        // that child instead of on to its sibling.
        m_reader.skipCurrentElement();
        check();
    }
    // The text of a rich or plain string element (<si> or <is>): the <t>
    // texts of its runs joined, phonetic runs (<rPh>) left out. Runs are
    // walked in a loop, not by recursion, and refused when they nest deeper
    // than any workbook writer nests them (one level).
    QString stringItem()
    {
        constexpr int kMaxRunDepth = 8;
        QString result;
        int depth = 0; // open <r> elements inside the item
        for (;;) {
            // No further child means that the innermost open element has ended: the item itself at
            // depth 0, otherwise a run, after which the walk goes on in its parent. Two runs
            // holding "Mül" and "ler" thus give "Müller".
            if (!nextChild()) {
                if (depth == 0)
                    return result;
                --depth;
                continue;
            }
            const auto n = m_reader.name();
            if (n == u"t") {
                result += text();
            } else if (n == u"r") {
                if (++depth > kMaxRunDepth)
                    throw Failure{QStringLiteral("Die Arbeitsmappe ist beschädigt oder zu tief verschachtelt.")};
            } else {
                skip();
            }
        }
    }

    QStringView name() const { return m_reader.name(); }
    QString attribute(QLatin1StringView qualified) const { return m_reader.attributes().value(qualified).toString(); }
    // An attribute by its local name, whatever its prefix (r:id).
    QString localAttribute(QStringView local) const
    {
        // Matching the local name lets the file choose its own prefix for the relationship
        // namespace. It also keeps "sheetId" of a <sheet> element apart from its "r:id".
        for (const auto& a : m_reader.attributes())
            if (a.name() == local)
                return a.value().toString();
        return {};
    }

private:
    void check() const
    {
        if (m_reader.hasError())
            throw Failure{QStringLiteral("Ein Teil der Arbeitsmappe ist kein gültiges XML.")};
    }

    QXmlStreamReader m_reader;
};

// For parts without which there is no result. Parts that may be absent are fetched with
// Archive::read() directly, where a missing one means an empty table.
QByteArray need(Archive& archive, const QString& name)
{
    std::optional<QByteArray> data = archive.read(name);
    if (!data)
        throw Failure{QStringLiteral("Der Arbeitsmappe fehlt ein Teil.")};
    return *data;
}

// The archive path of a relationship target of xl/workbook.xml.
QString resolveTarget(const QString& target)
{
    QStringList parts;
    QString path = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (part != u".") {
            parts.append(part);
        }
    }
    return parts.join(u'/');
}

// The sheets stand in the order of the workbook part, which is also the order of the result; the
// import relies on it to find the heading in the first row.
struct Workbook {
    bool date1904 = false;
    std::vector<std::pair<QString, QString>> sheets; // name, archive path
};

Workbook readWorkbook(Archive& archive)
{
    // The relationships have to be read before the sheets, since a <sheet> names its part only by
    // a relationship id. If the relationship part is absent the table stays empty and the first
    // sheet is refused below.
    QHash<QString, QString> targets;
    if (std::optional<QByteArray> rels = archive.read(QStringLiteral("xl/_rels/workbook.xml.rels"))) {
        Xml xml(*rels);
        while (xml.nextStart())
            if (xml.name() == u"Relationship")
                targets.insert(xml.attribute(QLatin1StringView("Id")),
                               resolveTarget(xml.attribute(QLatin1StringView("Target"))));
    }
    Workbook workbook;
    Xml xml(need(archive, QStringLiteral("xl/workbook.xml")));
    while (xml.nextStart()) {
        if (xml.name() == u"workbookPr") {
            const QString v = xml.attribute(QLatin1StringView("date1904"));
            workbook.date1904 = v == u"1" || v == u"true";
        } else if (xml.name() == u"sheet") {
            const QString id = xml.localAttribute(u"id");
            const auto target = targets.constFind(id);
            if (target == targets.cend())
                throw Failure{QStringLiteral("Ein Tabellenblatt der Arbeitsmappe fehlt.")};
            workbook.sheets.emplace_back(xml.attribute(QLatin1StringView("name")), *target);
        }
    }
    if (workbook.sheets.empty())
        throw Failure{QStringLiteral("Die Arbeitsmappe enthält kein Tabellenblatt.")};
    return workbook;
}

std::vector<QString> readSharedStrings(Archive& archive)
{
    std::vector<QString> strings;
    std::optional<QByteArray> data = archive.read(QStringLiteral("xl/sharedStrings.xml"));
    if (!data)
        return strings;
    Xml xml(*data);
    while (xml.nextStart())
        if (xml.name() == u"si")
            strings.push_back(xml.stringItem());
    return strings;
}

// Number formats that the format defines by id alone, without a format code in the styles part: 14
// to 22 are dates and times, 45 to 47 minutes and seconds.
bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

// For each cell format (the s attribute of a cell), whether it shows a date.
std::vector<bool> readDateStyles(Archive& archive)
{
    std::vector<bool> dateStyles;
    std::optional<QByteArray> data = archive.read(QStringLiteral("xl/styles.xml"));
    if (!data)
        return dateStyles;
    QHash<int, bool> customDate;
    Xml xml(*data);
    // A cell's s attribute counts the <xf> entries of <cellXfs> only. <cellStyleXfs> holds <xf>
    // entries as well, and counting those would shift every index.
    bool inCellXfs = false;
    while (xml.nextStart()) {
        const auto n = xml.name();
        if (n == u"numFmt") {
            customDate.insert(xml.attribute(QLatin1StringView("numFmtId")).toInt(),
                              isDateFormatCode(xml.attribute(QLatin1StringView("formatCode"))));
        } else if (n == u"cellXfs") {
            inCellXfs = true;
        } else if (n == u"cellStyleXfs" || n == u"dxfs") {
            inCellXfs = false;
        } else if (n == u"xf" && inCellXfs) {
            const int id = xml.attribute(QLatin1StringView("numFmtId")).toInt();
            // A format code given in the file wins over the built-in meaning of its id. This
            // relies on the <numFmt> elements coming before <cellXfs>, as the format's schema
            // orders them.
            dateStyles.push_back(customDate.contains(id) ? customDate.value(id) : isBuiltInDateFormat(id));
        }
    }
    return dateStyles;
}

// Row and column (both from 1) of a reference such as "B12"; nothing when it
// is malformed or beyond the sheet limits.
std::optional<std::pair<int, int>> parseReference(const QString& ref)
{
    qsizetype i = 0;
    qint64 column = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // The letters are digits of a base 26 number without a zero: "AB7" gives 1 * 26 + 2 = 28
        // and row 7, and "XFD" gives exactly 16384. Testing the limit after each letter, and
        // likewise for each digit of the row, keeps long input from overflowing.
        column = column * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (column > kMaxColumn)
            return std::nullopt;
        ++i;
    }
    if (i == 0 || i == ref.size() || i > 3)
        return std::nullopt;
    qint64 row = 0;
    for (qsizetype j = i; j < ref.size(); ++j) {
        if (!ref[j].isDigit() || ref[j].unicode() >= 128)
            return std::nullopt;
        row = row * 10 + ref[j].digitValue();
        if (row > kMaxRow)
            return std::nullopt;
    }
    if (row < 1)
        return std::nullopt;
    return std::pair<int, int>{int(row), int(column)};
}

QString numberText(double value)
{
    // Whole numbers are written without exponent or decimal point, so a date typed as the number
    // 20110514 stays "20110514" and can still be recognised as one. The bound lies below 2^53,
    // where a double holds each whole number exactly, and well inside the range of the cast.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(static_cast<qlonglong>(value));
    return shortestDecimal(value);
}

// Holds references, so the two tables must outlive it; readXlsx keeps them as locals for the whole
// pass over the sheets.
struct SheetContext {
    const std::vector<QString>& strings;
    const std::vector<bool>& dateStyles;
    bool date1904;
};

// The text of a cell by its type. Only an index into the shared strings that does not exist
// refuses the workbook; a number that cannot be parsed is passed on as it was written.
QString cellText(const QString& type, const QString& value, int style, const SheetContext& context)
{
    if (type == u"s") {
        bool ok = false;
        const qint64 index = value.trimmed().toLongLong(&ok);
        if (!ok || index < 0 || index >= qint64(context.strings.size()))
            throw Failure{QStringLiteral("Eine Zelle verweist auf einen Text, den es nicht gibt.")};
        return context.strings[std::size_t(index)];
    }
    if (type == u"b")
        return value.trimmed() == u"1" ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
    if (type == u"str" || type == u"inlineStr" || type == u"e" || type == u"d")
        return value;
    // A number.
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return value;
    const bool dateStyle =
        style >= 0 && style < int(context.dateStyles.size()) && context.dateStyles[std::size_t(style)];
    if (dateStyle) {
        const QString iso = excelSerialToIso(number, context.date1904);
        // A date-styled number outside the range of the date system gives an empty text and is
        // then shown as a plain number, so its content is not lost.
        if (!iso.isEmpty())
            return iso;
    }
    return numberText(number);
}

// The cells in column order; of several cells in one column the last one
// read.
void sortCells(std::vector<std::pair<int, QString>>& cells)
{
    // The sort has to be stable: cells of one column must keep their reading order for the last
    // one to win. With (2, a), (0, b), (2, c) it gives (0, b), (2, a), (2, c), and the loop below
    // overwrites a with c, leaving (0, b), (2, c).
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (kept > 0 && cells[kept - 1].first == cells[i].first)
            cells[kept - 1].second = std::move(cells[i].second);
        else if (kept++ != i)
            cells[kept - 1] = std::move(cells[i]);
    }
    cells.resize(kept);
}

// Rows are gathered in a map by number, so they come out ascending even if the part lists them
// otherwise. Row and cell references may be missing; a position is then one after the previous.
XlsxSheet readSheet(const QByteArray& data, const SheetContext& context)
{
    // Each row with whether its cells came in strictly ascending columns.
    std::map<int, std::pair<XlsxRow, bool>> rows;
    Xml xml(data);
    int rowNumber = 0;
    int column = 0;
    std::pair<XlsxRow, bool>* row = nullptr;
    while (xml.nextStart()) {
        const auto n = xml.name();
        if (n == u"row") {
            const QString r = xml.attribute(QLatin1StringView("r"));
            if (r.isEmpty()) {
                ++rowNumber;
            } else {
                bool ok = false;
                const qint64 number = r.toLongLong(&ok);
                if (!ok || number < 1 || number > kMaxRow)
                    throw Failure{QStringLiteral("Eine Zeile liegt außerhalb des Tabellenblatts.")};
                rowNumber = int(number);
            }
            if (rowNumber > kMaxRow)
                throw Failure{QStringLiteral("Eine Zeile liegt außerhalb des Tabellenblatts.")};
            // A row number that occurs again continues the existing row instead of replacing it.
            // The pointer stays valid while further rows are added, because a map does not move
            // its elements.
            row = &rows.try_emplace(rowNumber, XlsxRow{}, true).first->second;
            // Cells without a reference count from column A again in each row; after a cell with
            // the reference C5 the next one without a reference is D5.
            column = 0;
        } else if (n == u"c") {
            if (!row)
                throw Failure{QStringLiteral("Eine Zelle steht außerhalb einer Zeile.")};
            const QString ref = xml.attribute(QLatin1StringView("r"));
            if (ref.isEmpty()) {
                ++column;
            } else {
                const auto place = parseReference(ref);
                // A cell must name the row it stands in; a differing number is refused rather than
                // filed under either row.
                if (!place || place->first != rowNumber)
                    throw Failure{QStringLiteral("Eine Zelle liegt außerhalb des Tabellenblatts.")};
                column = place->second;
            }
            if (column > kMaxColumn)
                throw Failure{QStringLiteral("Eine Zelle liegt außerhalb des Tabellenblatts.")};
            const QString type = xml.attribute(QLatin1StringView("t"));
            bool ok = false;
            // The attributes must be read before the children, because the reader then moves on. A
            // missing or unreadable style becomes -1 below, which never counts as a date style.
            const int style = xml.attribute(QLatin1StringView("s")).toInt(&ok);
            // The cell's children: <v> (value or cached formula result), <is>
            // (inline string), <f> (formula, not evaluated).
            QString value;
            bool hasValue = false;
            while (xml.nextChild()) {
                const auto child = xml.name();
                if (child == u"v") {
                    value = xml.text();
                    hasValue = true;
                } else if (child == u"is") {
                    value = xml.stringItem();
                    hasValue = true;
                } else {
                    xml.skip();
                }
            }
            QString text = hasValue ? cellText(type, value, ok ? style : -1, context) : QString();
            if (!text.isEmpty()) {
                auto& cells = row->first.cells;
                const int index = column - 1;
                // Cells come in column order in every workbook writer's
                // output; any other order is sorted once per row at the end.
                if (!cells.empty() && cells.back().first >= index)
                    row->second = false;
                cells.emplace_back(index, std::move(text));
            }
        }
    }
    XlsxSheet sheet;
    for (auto& [number, r] : rows) {
        auto& [content, inOrder] = r;
        // Rows without any text are left out, but the others keep their own numbers: with row 2
        // empty, the rows are numbered 1 and 3.
        if (content.cells.empty())
            continue;
        if (!inOrder)
            sortCells(content.cells);
        content.number = number;
        sheet.rows.push_back(std::move(content));
    }
    return sheet;
}

} // namespace

// A binary search, so it depends on the order readSheet leaves behind. Columns count from 0 here
// (A is 0), while references are parsed from 1. Cells with empty text were never stored and
// therefore give nothing.
std::optional<QString> XlsxRow::cell(int column) const
{
    auto at =
        std::lower_bound(cells.begin(), cells.end(), column, [](const auto& cell, int c) { return cell.first < c; });
    if (at != cells.end() && at->first == column)
        return at->second;
    return std::nullopt;
}

// The whole part of a serial counts days, the fraction is the time of day. In the 1900 system
// 40677.34375 gives "2011-05-14T08:15:00"; without a fraction it is just "2011-05-14". The range
// test comes first because it also keeps the later casts within bounds.
QString excelSerialToIso(double serial, bool date1904)
{
    // The last day of the format is 31 December 9999.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return {};
    double days = std::floor(serial);
    qint64 seconds = std::llround((serial - days) * 86400.0);
    // Rounding to whole seconds can reach a full day: 40676.999999 gives 86400 seconds and must
    // become midnight of day 40677. Without the carry the time would wrap to 00:00:00 on the day
    // before.
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(qint64(days));
    else if (days < 60)
        date = QDate(1899, 12, 31).addDays(qint64(days)); // before the format's fictitious 29 February 1900
    else
        date = QDate(1899, 12, 30).addDays(qint64(days));
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (seconds > 0)
        text += QStringLiteral("T") + QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
    return text;
}

// Looks for a day, month or year letter that stands for a value. Quoted text, bracketed parts and
// escaped characters are passed over, so "[Red]0.00" is no date despite its d, while "dd.mm.yyyy"
// is one. A time such as "h:mm" counts too, through its m.
bool isDateFormatCode(const QString& code)
{
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            if (c == u'"')
                quoted = false;
            continue;
        }
        if (c == u'"')
            quoted = true;
        else if (c == u'[')
            ++bracket;
        else if (c == u']' && bracket > 0)
            --bracket;
        else if (bracket > 0)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i; // the next character is shown as it is (or is padding)
        else if (QStringLiteral("dDmMyY").contains(c))
            return true;
    }
    return false;
}

XlsxResult readXlsx(const QByteArray& bytes, const XlsxLimits& limits)
{
    XlsxResult result;
    try {
        Archive archive(bytes, limits);
        const Workbook workbook = readWorkbook(archive);
        const std::vector<QString> strings = readSharedStrings(archive);
        const std::vector<bool> dateStyles = readDateStyles(archive);
        const SheetContext context{strings, dateStyles, workbook.date1904};
        for (const auto& [name, path] : workbook.sheets) {
            XlsxSheet sheet = readSheet(need(archive, path), context);
            sheet.name = name;
            result.sheets.push_back(std::move(sheet));
        }
    } catch (const Failure& failure) {
        // Sheets finished before the failure are dropped, so a caller cannot import part of a
        // workbook by mistake.
        result.sheets.clear();
        result.error = failure.reason;
    }
    return result;
}

} // namespace kobrix
