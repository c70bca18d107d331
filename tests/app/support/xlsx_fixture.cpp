/*
 * Builds spreadsheet and ZIP archives in temporary folders and returns them as bytes. XlsxBuilder
 * hands each cell to libxlsxwriter, starting with a sheet() call that sets where cells go and
 * ending with bytes(), which closes the workbook and reads the file back. patchZipEntry then
 * rewrites one part of such a file through libzip, while workbookOf skips the writer and zips
 * hand-written XML. Failures to open, fill or write an archive throw std::runtime_error.
 */
#include "app/support/xlsx_fixture.h"

#include "app/test_files.h"

#include <stdexcept>
#include <xlsxwriter.h>
#include <zip.h>

namespace kobrix::test {

namespace {

// Adds or replaces the entries in the archive file at `path`.
void putEntries(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries, int flags)
{
    int error = 0;
    // With flags 0 the archive must already exist and keeps its other entries; ZIP_CREATE with
    // ZIP_TRUNCATE starts from an empty one.
    zip_t* zip = zip_open(path.toUtf8().constData(), flags, &error);
    if (!zip)
        throw std::runtime_error("cannot open the archive");
    for (const auto& [name, bytes] : entries) {
        // libzip keeps the buffer until zip_close; hand it a copy it frees.
        void* copy = malloc(std::size_t(bytes.size()));
        memcpy(copy, bytes.constData(), std::size_t(bytes.size()));
        // The last argument 1 passes ownership to libzip, which releases the buffer with free(),
        // so the copy has to come from malloc.
        zip_source_t* source = zip_source_buffer(zip, copy, zip_uint64_t(bytes.size()), 1);
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("cannot add " + name.toStdString());
    }
    // Nothing reaches the disk before this call: the sources added above are read, compressed and
    // written here.
    if (zip_close(zip) < 0)
        throw std::runtime_error("cannot write the archive");
}

} // namespace

XlsxBuilder::XlsxBuilder() : m_path(m_dir.filePath(QStringLiteral("mappe.xlsx")))
{
    m_workbook = workbook_new(m_path.toUtf8().constData());
}

// Closes a workbook that bytes() never finished, which also frees its memory. The body runs before
// m_dir is destroyed, so the folder still exists while the file is written.
XlsxBuilder::~XlsxBuilder()
{
    if (m_workbook)
        workbook_close(m_workbook);
}

XlsxBuilder& XlsxBuilder::sheet(const QString& name)
{
    // The workbook owns the sheet. m_sheet is null until the first call, so a sheet has to be
    // started before any cell is written.
    m_sheet = workbook_add_worksheet(m_workbook, name.toUtf8().constData());
    return *this;
}

XlsxBuilder& XlsxBuilder::text(int row, int column, const QString& text)
{
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr);
    return *this;
}

XlsxBuilder& XlsxBuilder::number(int row, int column, double value)
{
    worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr);
    return *this;
}

XlsxBuilder& XlsxBuilder::date(int row, int column, const QDate& date, int builtInFormat)
{
    lxw_format* format = workbook_add_format(m_workbook);
    format_set_num_format_index(format, uint8_t(builtInFormat));
    // Excel keeps a date as a plain day number, 40677 for 14 May 2011, so only the cell's format
    // marks it as a date.
    lxw_datetime dt{date.year(), date.month(), date.day(), 0, 0, 0};
    worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &dt, format);
    return *this;
}

XlsxBuilder& XlsxBuilder::date(int row, int column, const QDate& date, const QString& customFormat)
{
    lxw_format* format = workbook_add_format(m_workbook);
    format_set_num_format(format, customFormat.toUtf8().constData());
    lxw_datetime dt{date.year(), date.month(), date.day(), 0, 0, 0};
    worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &dt, format);
    return *this;
}

XlsxBuilder& XlsxBuilder::formatted(int row, int column, double value, const QString& customFormat)
{
    lxw_format* format = workbook_add_format(m_workbook);
    format_set_num_format(format, customFormat.toUtf8().constData());
    worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format);
    return *this;
}

XlsxBuilder& XlsxBuilder::richText(int row, int column, const QStringList& runs)
{
    lxw_format* bold = workbook_add_format(m_workbook);
    format_set_bold(bold);
    std::vector<QByteArray> texts;
    // Each tuple points into the bytes held by texts, so texts must outlive the write call.
    std::vector<lxw_rich_string_tuple> tuples;
    for (const QString& run : runs)
        texts.push_back(run.toUtf8());
    // Index 1 alone gets the bold format: for "Jo" and "nas" the cell reads "Jonas" with "nas" in
    // bold. The library needs at least two runs for a rich string.
    for (std::size_t i = 0; i < texts.size(); ++i)
        tuples.push_back({i == 1 ? bold : nullptr, texts[i].data()});
    // Addresses are taken only once tuples is complete, since growing that vector would move its
    // elements. The null added at the end tells the library where the list stops.
    std::vector<lxw_rich_string_tuple*> list;
    for (auto& t : tuples)
        list.push_back(&t);
    list.push_back(nullptr);
    worksheet_write_rich_string(m_sheet, lxw_row_t(row), lxw_col_t(column), list.data(), nullptr);
    return *this;
}

QByteArray XlsxBuilder::bytes()
{
    if (m_workbook) {
        if (workbook_close(m_workbook) != LXW_NO_ERROR)
            throw std::runtime_error("cannot write the workbook");
        // Closing freed the workbook and its sheets, so no cell may be added from here on. The
        // null keeps the destructor from closing it twice and lets a second bytes() call just read
        // the file again.
        m_workbook = nullptr;
    }
    return readFile(m_path);
}

QByteArray patchZipEntry(const QByteArray& archive, const QString& name,
                         const std::function<QByteArray(const QByteArray&)>& change)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    writeFile(path, archive);
    int error = 0;
    zip_t* zip = zip_open(path.toUtf8().constData(), ZIP_RDONLY, &error);
    if (!zip)
        throw std::runtime_error("cannot open the archive");
    QByteArray old;
    zip_file_t* file = zip_fopen(zip, name.toUtf8().constData(), 0);
    // If the entry is missing, `change` receives an empty array and its result is added as a new
    // entry.
    if (file) {
        char buffer[8192];
        zip_int64_t got = 0;
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
            old.append(buffer, qsizetype(got));
        zip_fclose(file);
    }
    // The read handle is dropped without writing before putEntries opens the same file again to
    // change it.
    zip_discard(zip);
    putEntries(path, {{name, change(old)}}, 0);
    return readFile(path);
}

QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>>& entries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    // libzip writes no file for an archive without entries, so an empty list gives empty bytes.
    putEntries(path, entries, ZIP_CREATE | ZIP_TRUNCATE);
    return readFile(path);
}

void zweiKlassenblaetter(XlsxBuilder& book)
{
    book.sheet(QStringLiteral("5a"))
        .text(0, 0, QStringLiteral("Nachname"))
        .text(0, 1, QStringLiteral("Vorname"))
        .text(1, 0, QStringLiteral("Schmidt"))
        .richText(1, 1, {QStringLiteral("Jo"), QStringLiteral("nas")})
        .date(1, 2, QDate(2011, 5, 14))
        .number(1, 3, 12)
        .text(2, 0, QStringLiteral("Kaya"))
        .text(2, 1, QStringLiteral("Elif"))
        .date(2, 4, QDate(2012, 3, 4), QStringLiteral("dd.mm.yyyy"))
        .text(2, 5, QStringLiteral("elif@schule.de"));
    book.sheet(QStringLiteral("5b"))
        .text(0, 0, QStringLiteral("Wolf"))
        .text(0, 1, QStringLiteral("Ben"))
        .text(1, 0, QStringLiteral("platz"));
}

QByteArray workbookOf(const QByteArray& sheetData, const QByteArray& sharedStrings)
{
    // Only the parts that lead to the cells are present: the workbook names the sheet by rId1, and
    // the relationships map rId1 to sheet1.xml. `sheetData` is inserted as raw XML, so the caller
    // must escape it.
    std::vector<std::pair<QString, QByteArray>> entries = {
        {QStringLiteral("xl/workbook.xml"),
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
         "<sheet name=\"Klasse\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + sheetData +
             "</sheetData></worksheet>"},
    };
    if (!sharedStrings.isEmpty())
        entries.emplace_back(QStringLiteral("xl/sharedStrings.xml"), "<sst>" + sharedStrings + "</sst>");
    return zipOf(entries);
}

} // namespace kobrix::test
