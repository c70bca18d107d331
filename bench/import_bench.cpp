// Importing a workbook of 1000 pupils into a class whose pupil table is
// open, beside a baseline in the same run: the same archive entries
// inflated and read with QXmlStreamReader alone, and the same 1000 records
// stored with one putAll. Both end with the table's refresh on the next
// turn of the event loop.
//
// Import/CellOrder reads a workbook of 10 rows of 16 384 cells each, its
// cells written in descending column order, in turn with the same cells in
// ascending order; the counter "ratio" is the median time of the first over
// that of the second.

#include "models/box_keys.h"
#include "models/folders/box_sets.h"
#include "models/import/import_pupil_csv.h"
#include "models/import/xlsx_reader.h"
#include "models/records/klasse_data.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "screens/klasse/pupil_screen_neu.h"
#include "support/medians.h"
#include "support/widget_bench_main.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>
#include <zip.h>

namespace {

using namespace kobrix;

// Both Import/Workbook1000 and Import/XmlReadAndPutAll handle this many records and compare the
// table's row count with it after each pass.
constexpr int kRows = 1000;
// The class record, the settings and path boxes, the import and the baseline's records share this
// ID, so both benchmarks fill the same class.
const QString kKlassenID = QStringLiteral("7b§Deutsch_1712345678901234");
// Handed to the import in place of the current date, so that runs on different days do the same
// work.
const QDate kHeute(2026, 12, 26);

void addEntry(zip_t* zip, const char* name, const QByteArray& bytes)
{
    // libzip reads the bytes only when the archive is closed, by which time the caller's temporary
    // QByteArray is gone; hence a copy of its own.
    void* copy = malloc(std::size_t(bytes.size()));
    memcpy(copy, bytes.constData(), std::size_t(bytes.size()));
    // The final 1 of zip_source_buffer passes ownership of the copy to libzip, which releases it
    // with free(), so it has to come from malloc and must not be freed here.
    zip_file_add(zip, name, zip_source_buffer(zip, copy, zip_uint64_t(bytes.size()), 1), ZIP_FL_OVERWRITE);
}

// A workbook of the one sheet "7b" (the whole XML of its part) and the
// further entries.
void writeSheetArchive(const QString& path, const QByteArray& sheet,
                       const std::vector<std::pair<const char*, QByteArray>>& entries = {})
{
    int error = 0;
    // ZIP_TRUNCATE drops what an existing file at this path holds, so the archive consists of the
    // entries added below and nothing else.
    zip_t* zip = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    addEntry(zip, "xl/workbook.xml",
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
             "<sheet name=\"7b\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    addEntry(zip, "xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    for (const auto& [name, bytes] : entries)
        addEntry(zip, name, bytes);
    addEntry(zip, "xl/worksheets/sheet1.xml", sheet);
    // The file is written here; until this call the entries are only registered with the archive.
    zip_close(zip);
}

// A workbook of one sheet: a heading, then surname and first name as shared
// strings, a birth date in a date format and a mail address per row.
void writeWorkbook(const QString& path)
{
    QByteArray strings;
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>";
    strings += "<si><t>Nachname</t></si><si><t>Vorname</t></si>";
    // Sheet row 1 and shared strings 0 and 1 belong to the heading, so pupil i sits in row i + 2
    // and uses strings 2 + 2i and 3 + 2i. Pupil 0 has row 2 with strings 2 and 3, pupil 999 has
    // row 1001 with strings 2000 and 2001.
    for (int i = 0; i < kRows; ++i) {
        const QByteArray r = QByteArray::number(i + 2);
        strings +=
            "<si><t>Nachname" + QByteArray::number(i) + "</t></si><si><t>Vorname" + QByteArray::number(i) + "</t></si>";
        // Column C holds a day serial: 40000 is 6 July 2009, the day from which readAndPutAll
        // counts its birth dates, so both benchmarks store equal dates. Its s="1" picks the second
        // xf of styles.xml, whose format 14 is a built-in date format. The mail address stands in
        // the cell itself and needs no shared string.
        sheet += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + QByteArray::number(2 + 2 * i) +
                 "</v></c><c r=\"B" + r + "\" t=\"s\"><v>" + QByteArray::number(3 + 2 * i) + "</v></c><c r=\"C" + r +
                 "\" s=\"1\"><v>" + QByteArray::number(40000 + i) + "</v></c><c r=\"D" + r +
                 "\" t=\"inlineStr\"><is><t>kind" + QByteArray::number(i) + "@schule.de</t></is></c></row>";
    }
    sheet += "</sheetData></worksheet>";
    writeSheetArchive(
        path, sheet,
        {{"xl/styles.xml", "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
         {"xl/sharedStrings.xml", "<sst>" + strings + "</sst>"}});
}

// Fixture of the two pupil benchmarks: a store in a temporary folder, one class in it, the
// workbook on disk and the pupil table shown. It is built before the timed loop starts, so none of
// this setup is measured.
struct ClassWithTable {
    ClassWithTable()
    {
        auto& store = wisp::Wisp();
        // The store is shared by the whole process, while this fixture is built once per call of a
        // benchmark function, which can be several times. The adapters are therefore registered
        // only if an earlier fixture has not done so.
        if (!store.findAdapterForTypeId(PupilAdapter::kTypeId + 32))
            registerRecordAdapters(store);
        store.init(dir.path().toStdString());
        boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
        boxsets::openLevelBoxes(store, boxsets::kKlasse);
        // The same record goes into the class box and the settings of the open class, and its ID
        // into the settings and path boxes. All this is in place before the table is created
        // further down.
        auto klasse = std::make_shared<KlasseData>();
        klasse->klassenID = kKlassenID;
        klasse->klassenname = QStringLiteral("7b");
        klasse->fach = QStringLiteral("Deutsch");
        store.box<KlasseData>(boxnames::kKlassenbox).add(klasse);
        auto settings = store.box(boxnames::kSettingsboxKlasse);
        settings.put(klassekeys::kKlasse, wisp::Value(klasse));
        settings.put(klassekeys::kKlassenID.name, kKlassenID.toStdString());
        store.box(boxnames::kPfadbox).put(pfadkeys::kAktKlasse.name, kKlassenID.toStdString());
        path = dir.filePath(QStringLiteral("klasse.xlsx"));
        writeWorkbook(path);
        table = std::make_unique<PupilScreenNeu>();
        table->resize(1280, 700);
        table->show();
        // Lets the pending events of the first show run now, so that the first timed pass does not
        // pay for them.
        QApplication::processEvents();
    }
    ~ClassWithTable()
    {
        // The table goes while the store is still open, then the store closes. The folder is
        // removed last, when the member dir is destroyed after this body.
        table.reset();
        wisp::Wisp().close();
    }
    static wisp::Box<Pupil> pupils() { return wisp::Wisp().box<Pupil>(boxnames::kPupilbox); }
    // Clears the pupils and runs the event loop once, so that the table's refresh for the clearing
    // happens here, inside the callers' paused time, and not in the next timed pass.
    void empty()
    {
        pupils().clear();
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<PupilScreenNeu> table;
};

// Times the whole way from the file on disk to the refreshed table: reading the list, storing the
// pupils, then one turn of the event loop.
void importWorkbook(benchmark::State& state)
{
    ClassWithTable klasse;
    for (auto _ : state) {
        const ImportDatei datei = importListeLesen(klasse.path);
        const ImportErgebnis ergebnis = schuelerImportieren(klasse.pupils(), kKlassenID, *datei.liste, kHeute);
        QApplication::processEvents();
        // The import's own count and the table's rows are both checked, so a pass that skips rows
        // or leaves the table stale is reported as an error and not as a fast time.
        if (ergebnis.importiert != kRows || klasse.table->model().rowCount() != kRows)
            state.SkipWithError("not every row was imported");
        state.PauseTiming();
        klasse.empty();
        state.ResumeTiming();
    }
}

// The baseline does the unavoidable part of the same work: it inflates and tokenises the five
// entries that writeWorkbook produces, but takes no values from them. The records are made up from
// the loop counter instead.
void readAndPutAll(benchmark::State& state)
{
    ClassWithTable klasse;
    for (auto _ : state) {
        QFile file(klasse.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        zip_error_t error;
        zip_error_init(&error);
        // With 0 as its third argument the source does not own the buffer, so bytes has to stay
        // alive until the archive is discarded.
        zip_t* zip = zip_open_from_source(
            zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error), ZIP_RDONLY, &error);
        // Counting the start tags gives the parsing a result, which DoNotOptimize then keeps from
        // being optimised away.
        std::int64_t elements = 0;
        for (const char* name : {"xl/_rels/workbook.xml.rels", "xl/workbook.xml", "xl/sharedStrings.xml",
                                 "xl/styles.xml", "xl/worksheets/sheet1.xml"}) {
            zip_file_t* entry = zip_fopen(zip, name, 0);
            QByteArray data;
            char buffer[64 * 1024];
            zip_int64_t got = 0;
            // zip_fread returns 0 at the end of the entry and -1 on an error; either ends the
            // loop.
            while ((got = zip_fread(entry, buffer, sizeof buffer)) > 0)
                data.append(buffer, qsizetype(got));
            zip_fclose(entry);
            QXmlStreamReader xml(data);
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement)
                    ++elements;
        }
        // Closes the archive without writing anything back.
        zip_discard(zip);
        benchmark::DoNotOptimize(elements);
        std::vector<std::pair<wisp::Key, std::shared_ptr<Pupil>>> records;
        records.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            auto p = std::make_shared<Pupil>(kKlassenID, QStringLiteral("Nachname%1").arg(i),
                                             QStringLiteral("Vorname%1").arg(i));
            // The number is both the pupil's sid and the key in the box. Names, birth date and
            // mail follow the same pattern as row i + 2 of the workbook.
            p->sid = i;
            p->geburt = RecordDateTime::startOfDay(QDate(2009, 7, 6).addDays(i));
            p->mail = QStringLiteral("kind%1@schule.de").arg(i);
            records.emplace_back(wisp::Key(std::int64_t(i)), p);
        }
        klasse.pupils().putAll(records);
        QApplication::processEvents();
        if (klasse.table->model().rowCount() != kRows)
            state.SkipWithError("the table missed records");
        state.PauseTiming();
        klasse.empty();
        state.ResumeTiming();
    }
}

// "A", "B", ..., "XFD": the letters of column `c` (from 1).
QByteArray columnLetters(int c)
{
    QByteArray letters;
    // There is no digit for zero in column letters, hence the c - 1 in both places. For 28: 27 %
    // 26 = 1 gives B, 27 / 26 = 1 goes on and gives A, so "AB". 16384 yields D, F and X in turn,
    // prepended to "XFD". A column of 0 would give an empty string.
    for (; c > 0; c = (c - 1) / 26)
        letters.prepend(char('A' + (c - 1) % 26));
    return letters;
}

// A workbook of 10 full rows of numbers, their cells in the given order.
QByteArray fullRowsWorkbook(bool descending)
{
    constexpr int kColumns = 16384;
    QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int r = 1; r <= 10; ++r) {
        const QByteArray row = QByteArray::number(r);
        sheet += "<row r=\"" + row + "\">";
        for (int i = 1; i <= kColumns; ++i) {
            // Descending, i = 1 gives column 16384 and i = 16384 gives column 1.
            const int c = descending ? kColumns + 1 - i : i;
            // Each cell holds its own column number, which lets cellOrder tell from a value
            // whether the cells came back in order.
            sheet += "<c r=\"" + columnLetters(c) + row + "\"><v>" + QByteArray::number(c) + "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zeilen.xlsx"));
    writeSheetArchive(path, sheet);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // The bytes are read back before the temporary folder goes with this function, and the timed
    // reads then work from memory without touching the disk.
    return file.readAll();
}

void cellOrder(benchmark::State& state)
{
    const QByteArray descending = fullRowsWorkbook(true);
    const QByteArray ascending = fullRowsWorkbook(false);
    std::vector<double> down, up;
    // Only readXlsx lies between the two clock readings; the checks below come after the time has
    // been taken.
    const auto timed = [&state](const QByteArray& bytes, std::vector<double>& times) {
        const auto begin = std::chrono::steady_clock::now();
        const XlsxResult result = readXlsx(bytes);
        times.push_back(kobrix::bench::secondsSince(begin));
        // In the descending workbook the cell with value 1 is written last in its row, so finding
        // it first shows that the reader has put the cells in column order.
        if (!result.ok() || result.sheets[0].rows.size() != 10 || result.sheets[0].rows[9].cells.size() != 16384 ||
            result.sheets[0].rows[0].cells[0].second != u"1")
            state.SkipWithError("the workbook was not read whole and in column order");
    };
    // The two orders alternate, so that a change in the machine's speed during the run affects
    // both medians alike.
    for (auto _ : state) {
        timed(descending, down);
        timed(ascending, up);
    }
    // The time the library reports for this benchmark covers both reads and the checks together;
    // the separate figures are in these counters.
    state.counters["descending_ms"] = kobrix::bench::median(down) * 1000;
    state.counters["ascending_ms"] = kobrix::bench::median(up) * 1000;
    state.counters["ratio"] = kobrix::bench::median(down) / kobrix::bench::median(up);
}

BENCHMARK(importWorkbook)->Name("Import/Workbook1000")->Unit(benchmark::kMillisecond);
BENCHMARK(readAndPutAll)->Name("Import/XmlReadAndPutAll")->Unit(benchmark::kMillisecond);
// The fixed count gives each median seven reads and spares the trial runs the library would
// otherwise use to choose a count, each of which would build both large workbooks again.
BENCHMARK(cellOrder)->Name("Import/CellOrder")->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    return kobrix::bench::runWidgetBenchmarks(argc, argv);
}
