// The grade overview of 35 pupils (dates shown, 20 grade cells each: ten
// large assessments and ten oral grades in the first half-year) built and
// written as PDF, against a QPdfWriter on which plain QPainter calls draw the
// same strings and rectangles, in the same run; also two empty pages and
// the render of the preview's first page. Then the evaluation document of a
// task-scored assessment (30 pupils at the main date, 5 at the make-up date,
// 16 subtasks) against the same strings, fills and chart by plain QPainter.
// The figures are the ratios of the medians.

#include "models/folders/box_sets.h"
#include "models/pdf/lnw_pdf_varianten.h"
#include "models/pdf/noten_pdf.h"
#include "models/records/klasse_data.h"
#include "models/records/lnw.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "platform/app_clock.h"
#include "screens/pdf/pdf_hooks.h"
#include "styles/fonts.h"
#include "support/class_boxes.h"
#include "support/lnw_pdf_klasse.h"
#include "support/medians.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

using namespace kobrix;

namespace {

constexpr int kSchueler = 35;
// Also written into the settings as the number of columns of both groups, so that the settings and
// the generated entries agree.
constexpr int kZellen = 10; // per group: ten large assessments, ten oral grades

// Holds the measured times in seconds under each benchmark's name; main() reads them by the same
// names and multiplies by 1000 for its output.
std::map<std::string, std::vector<double>> g_times;

RecordDateTime tag(const QDate& d)
{
    return RecordDateTime::startOfDay(d);
}

// A class with its pupils, assessments and grades in a fresh store.
void fillClass(const QString& folder)
{
    auto& store = wisp::Wisp();
    registerRecordAdapters(store);
    store.init(folder.toStdString());
    boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
    boxsets::openLevelBoxes(store, boxsets::kKlasse);
    const QString id = QStringLiteral("9c§Deutsch_1712345678901234");
    auto klasse = std::make_shared<KlasseData>();
    klasse->klassenID = id;
    klasse->klassenname = QStringLiteral("9c");
    klasse->fach = QStringLiteral("Deutsch");
    auto settings = store.box("settingsboxKlasse");
    settings.put("klasse", wisp::Value(klasse));
    settings.put("klassenID", id.toStdString());
    // All entries below lie between mid-September and mid-November 2026, so they belong to the
    // first half-year.
    settings.put("hj1", tag(QDate(2026, 9, 1)).toWisp());
    settings.put("hj2", tag(QDate(2027, 2, 1)).toWisp());
    settings.put("mdlDatumZeigen", false);
    settings.put("nurFixeNotenZeigen", false);
    settings.put("anzahlSa_hj1", kZellen);
    settings.put("anzahlUB_hj1", kZellen);
    auto lnwbox = store.box<LNW>("lnwbox");
    for (int i = 0; i < kZellen; ++i) {
        auto l = std::make_shared<LNW>();
        l->lnwID = QStringLiteral("lnw%1").arg(i);
        // One assessment a week from 14 September; i = 9 adds 63 days and gives 16 November.
        l->datum = tag(QDate(2026, 9, 14).addDays(7 * i));
        l->art = 1;
        l->kurzbezeichnung = QStringLiteral("SA");
        lnwbox.put(l->lnwID->toStdString(), l);
    }
    auto pupils = store.box<Pupil>("pupilbox");
    auto noten = store.box<NotenEintrag>("notenbox");
    auto schriftlich = store.box<NotenSchriftlichEintrag>("schriftlichbox");
    for (int s = 0; s < kSchueler; ++s) {
        auto p = std::make_shared<Pupil>(id, QStringLiteral("Nachname%1").arg(s), QStringLiteral("Vorname%1").arg(s));
        // Here sids start at 0, and the same number is the key of the pupil and part of the keys
        // of the pupil's grades.
        p->sid = s;
        pupils.put(static_cast<std::int64_t>(s), p);
        for (int i = 0; i < kZellen; ++i) {
            // The days are a week apart, so the date alone keeps a pupil's ten oral keys distinct.
            // The written grades use the same day, but their key comes from the assessment's ID.
            const QDate day = QDate(2026, 9, 15).addDays(7 * i);
            auto w = std::make_shared<NotenSchriftlichEintrag>();
            w->lnwID = QStringLiteral("lnw%1").arg(i);
            w->sid = s;
            w->art = 1;
            w->note = 1 + (s + i) % 6;
            w->datum = tag(day);
            schriftlich.put(schriftlichKey(*w->lnwID, s).toStdString(), w);
            auto n = std::make_shared<NotenEintrag>();
            n->datum = tag(day);
            n->sid = s;
            // A pattern different from the written grades, also within 1 to 6: s = 1, i = 4 gives
            // 1 + 7 % 6 = 2, where the written grade is 6.
            n->note = 1 + (s * 3 + i) % 6;
            n->kategorie = 2;
            noten.put(notenKey(day, s, 1).toStdString(), n);
        }
    }
}

// The name selects the list of times and creates it on first use. It has to match the name that
// main() looks up, because a misspelt one would silently leave an empty list there.
template <class F> void timed(benchmark::State& state, const char* name, F&& work)
{
    bench::timeEach(state, g_times[name], work);
}

// A4 landscape PDF bytes at 1 unit per point, drawn by `draw`.
template <class F> QByteArray plainPdf(F&& draw)
{
    QBuffer buffer;
    // The block ends the painter first and then the writer, which completes the PDF in the buffer.
    // Reading the data inside it would give an unfinished document.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        // Set before the painter begins, so that it applies to the first page. Without margins the
        // origin is the corner of the paper, and the page measures about 842 x 595 units.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter p(&writer);
        draw(p, writer);
    }
    return buffer.data();
}

void BM_GradeOverviewBuiltAndWritten(benchmark::State& state)
{
    // notenPdf() is called inside the timed work, so gathering the grades and laying out the
    // document count as well as writing it.
    timed(state, "overview", [] { benchmark::DoNotOptimize(notenPdf().document.toPdf()); });
}

// The same page drawn by hand: the title, then per row its fill, the seven
// fixed cells' texts, the twenty grade cells' fills and texts (the oral ones
// with their dates), and the table's lines; the header row likewise.
void BM_PlainPainterSameContent(benchmark::State& state)
{
    // One table row: seven texts in fest, twenty each in zellen and daten. An empty string in
    // daten means that no date is drawn in that cell.
    struct Zeile {
        QStringList fest;
        QStringList zellen;
        QStringList daten;
    };
    // The rows are put together before timing starts, so the measurement covers only fonts,
    // drawing and writing.
    std::vector<Zeile> zeilen;
    Zeile kopf;
    kopf.fest = {QStringLiteral("Nr."),   QStringLiteral("  Name"), QStringLiteral(" Vorname"), QStringLiteral("Note"),
                 QStringLiteral("Ø ges"), QStringLiteral("Ø gLN"),  QStringLiteral("Ø kLN")};
    for (int i = 0; i < 2 * kZellen; ++i) {
        kopf.zellen << (i < kZellen ? QStringLiteral("SA") : QStringLiteral("UB"));
        // In the header it is the first ten columns that carry dates; in the pupils' rows below it
        // is the last ten.
        kopf.daten << (i < kZellen ? QDate(2026, 9, 14).addDays(7 * i).toString(QStringLiteral("dd.MM.")) : QString());
    }
    zeilen.push_back(kopf);
    for (int s = 0; s < kSchueler; ++s) {
        Zeile z;
        z.fest = {QString::number(s + 1),
                  QStringLiteral("Nachname%1").arg(s),
                  QStringLiteral("Vorname%1").arg(s),
                  QStringLiteral("3"),
                  QStringLiteral("3.25"),
                  QStringLiteral("3.5"),
                  QStringLiteral("3.0")};
        for (int i = 0; i < 2 * kZellen; ++i) {
            z.zellen << QString::number(1 + (s + i) % 6);
            // The second group starts its weeks again at 0: i = 12 gives 15 September plus 14
            // days, "29.09.".
            z.daten << (i < kZellen ? QString()
                                    : QDate(2026, 9, 15).addDays(7 * (i - kZellen)).toString(QStringLiteral("dd.MM.")));
        }
        zeilen.push_back(z);
    }
    // These widths add up to 329; with twenty grade cells of 32 that makes the 969 used for the
    // row fill and the outer frame. A change to a width has to be carried over there.
    const double fest[7] = {22, 73, 73, 38, 41, 41, 41};
    timed(state, "plain", [&zeilen, &fest] {
        benchmark::DoNotOptimize(plainPdf([&](QPainter& p, QPdfWriter&) {
            QFont titel(QStringLiteral("Roboto"));
            titel.setPointSizeF(12);
            titel.setBold(true);
            QFont font(QStringLiteral("Roboto"));
            font.setPointSizeF(9.5);
            QFont klein(QStringLiteral("Roboto"));
            klein.setPointSizeF(7.5);
            p.setFont(titel);
            p.drawText(QPointF(30, 30), QStringLiteral("9c Deutsch - Notenübersicht (Stand: 03.01.2027)"));
            const double rowH = 22;
            const double x0 = 30;
            double y = 45;
            for (std::size_t r = 0; r < zeilen.size(); ++r) {
                const Zeile& z = zeilen[r];
                double x = x0;
                // Row 0 is the header and white, so the odd pupil rows, starting with the first,
                // are grey.
                p.fillRect(QRectF(x0, y, 969, rowH), r % 2 ? QColor(0xF5, 0xF5, 0xF5) : QColor(Qt::white));
                p.setFont(font);
                for (int c = 0; c < 7; ++c) {
                    p.drawText(QRectF(x, y, fest[c], rowH), Qt::AlignCenter, z.fest[c]);
                    x += fest[c];
                }
                for (int c = 0; c < 2 * kZellen; ++c) {
                    const QRectF cell(x, y, 32, rowH);
                    p.fillRect(cell, QColor(0xFA, 0xFD, 0xFC));
                    // Set again for each cell because a date in the cell before leaves the small
                    // font active.
                    p.setFont(font);
                    // Cutting 8 off the bottom centres the grade in the upper 14 of 22 units; the
                    // date gets the lower 10, so the two do not overlap.
                    p.drawText(cell.adjusted(0, 0, 0, -8), Qt::AlignCenter, z.zellen[c]);
                    if (!z.daten[c].isEmpty()) {
                        p.setFont(klein);
                        p.drawText(cell.adjusted(0, 12, 0, 0), Qt::AlignCenter, z.daten[c]);
                    }
                    x += 32;
                }
                p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 0.5));
                p.drawLine(QPointF(x0, y), QPointF(x, y));
                // Text is drawn with the pen too, so without this the next row's texts would come
                // out in the grey of the line.
                p.setPen(Qt::black);
                y += rowH;
            }
            p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 0.5));
            double x = x0;
            // Draws the right edge of each fixed column in one stroke down the table, possible
            // only now that y has reached the bottom.
            for (int c = 0; c < 7; ++c) {
                x += fest[c];
                p.drawLine(QPointF(x, 45), QPointF(x, y));
            }
            p.drawRect(QRectF(x0, 45, 969, y - 45));
        }));
    });
}

void BM_TwoEmptyPages(benchmark::State& state)
{
    // The page content is a null item, so what remains is the cost of the document itself, a base
    // value to read the overview's time against.
    timed(state, "empty", [] {
        pdf::Document doc;
        for (int i = 0; i < 2; ++i)
            doc.addPage(pdf::Sides::all(30), [](QSizeF) { return pdf::ItemPtr(); });
        benchmark::DoNotOptimize(doc.toPdf());
    });
}

void BM_PreviewFirstPageRender(benchmark::State& state)
{
    // The PDF is made before timing, so only the rendering is measured.
    const QByteArray bytes = notenPdf().document.toPdf();
    QBuffer buffer;
    // Must come before open(), as QBuffer ignores new data once it is open. The buffer is also
    // declared before the document, so that it outlives the reader.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    // Loading from a device can go on in the background and needs the event loop; rendering before
    // it has ended would give no page.
    while (doc.status() == QPdfDocument::Status::Loading)
        QCoreApplication::processEvents();
    // A page 1.2 × 900 pixels wide, as on a window 900 high.
    const QSize size(1080, int(1080 * 595.0 / 842.0));
    timed(state, "render", [&] { benchmark::DoNotOptimize(doc.render(0, size)); });
}

// The evaluation document runs last, in a store of its own.
std::unique_ptr<bench::ClassBoxes> g_auswertung;
std::shared_ptr<LNW> g_lnw;

// The first call closes the grade overview's store and builds the new class; later calls return at
// once. Either evaluation benchmark can therefore run alone through a filter, but nothing that
// needs the first class may run afterwards.
void auswertungVorbereiten()
{
    if (g_auswertung)
        return;
    wisp::Wisp().close();
    g_auswertung = std::make_unique<bench::ClassBoxes>(QStringLiteral("9b§Deutsch_1712345678901234"));
    // 36 pupils, the last deactivated: 30 listed at the main, 5 at the make-up date.
    g_lnw = bench::lnwPdfKlasse({30, 6, 16, false});
}

void BM_EvaluationBuiltAndWritten(benchmark::State& state)
{
    auswertungVorbereiten();
    // Made before timing in both evaluation benchmarks, so creating the chart's description counts
    // for neither.
    const LnwDiagramm diagramm = lnwDiagramm();
    timed(state, "evaluation", [&diagramm] { benchmark::DoNotOptimize(printPdf(*g_lnw, diagramm).document.toPdf()); });
}

// Page 1: the two grade lists, the statistics texts, the chart, two key
// tables; page 2: the two points tables; each text in its cell, the fills
// and lines drawn by hand.
void BM_EvaluationPlainPainter(benchmark::State& state)
{
    auswertungVorbereiten();
    const LnwDiagramm diagramm = lnwDiagramm();
    // The row texts, the key and the statistics are computed here, outside the timed part. The
    // comparison thus sets the full document, with its computing and layout, against drawing
    // alone.
    const auto haupt = lnwpdf::punkteZeilen(*g_lnw, false);
    const auto nach = lnwpdf::punkteZeilen(*g_lnw, true);
    const auto schluessel = lnwpdf::schluesselTexte(g_lnw->schluessel, gesamtPunkte(g_lnw->aufgaben), false, false);
    const std::vector<QString> titel = lnwpdf::aufgabenTitel(g_lnw->aufgaben);
    const lnwpdf::Zaehlung z = lnwpdf::zaehlung(*g_lnw, lnwpdf::kAufgaben);
    const NotenVerteilung verteilung = notenVerteilung(z.statistik);
    timed(state, "evaluationPlain", [&] {
        benchmark::DoNotOptimize(plainPdf([&](QPainter& p, QPdfWriter& writer) {
            const auto schrift = [](double size, bool fett = false) {
                QFont f(QStringLiteral("Roboto"));
                f.setPointSizeF(size);
                f.setBold(fett);
                return f;
            };
            const QPen linie(QColor(0x9E, 0x9E, 0x9E), 0.5);
            // Page 1.
            p.setFont(schrift(12));
            p.drawText(QPointF(30, 45), QStringLiteral("Notenübersicht"));
            double y = 60;
            // Both lists share one loop and one running y. With 30 and 5 rows the first ends at 60
            // + 30 * 12 = 420, the second starts at 440 and ends at 500, still on the page.
            for (const auto* liste : {&haupt, &nach}) {
                for (const auto& r : *liste) {
                    p.setPen(QPen(Qt::black, 0.5));
                    p.drawRect(QRectF(30, y, 250, 12));
                    p.setFont(schrift(10));
                    p.drawText(QRectF(30, y, 20, 12), Qt::AlignCenter, r.nr);
                    p.drawText(QRectF(50, y, 95, 12), Qt::AlignLeft, r.name);
                    p.drawText(QRectF(145, y, 95, 12), Qt::AlignLeft, r.vorname);
                    p.drawText(QRectF(240, y, 35, 12), Qt::AlignCenter, r.note);
                    y += 12;
                }
                y += 20;
            }
            p.setFont(schrift(14, true));
            p.drawText(QPointF(360, 60), QStringLiteral("1. Stegreifaufgabe vom 07.11.2026"));
            p.setFont(schrift(12));
            // Eight cells of 51 run from 360 to 768: the first holds the participants' text, the
            // others the grades 1 to 7. Only the upper 50 of the 75 units are filled.
            for (int c = 0; c < 8; ++c) {
                const QRectF cell(360 + c * 51, 80, 51, 75);
                p.fillRect(cell.adjusted(0, 0, 0, -25), QColor(0xE3, 0xF2, 0xFD));
                p.drawText(cell, Qt::AlignCenter, c == 0 ? lnwpdf::teilnehmerAufgaben(z) : QString::number(c));
                p.drawRect(cell);
            }
            // The chart paints in its own coordinates from (0, 0). One factor for both axes brings
            // it to a width of 200 without distortion, and restore() returns to page units for
            // everything that follows.
            p.save();
            p.translate(560, 200);
            p.scale(200 / diagramm.groesse.width(), 200 / diagramm.groesse.width());
            diagramm.malen(p, QRectF(QPointF(0, 0), diagramm.groesse), verteilung);
            p.restore();
            // The same key is drawn twice, the second table 228 to the right. Row r starts at 380
            // + 17 * r, so r = 3 lies at 431.
            for (int t = 0; t < 2; ++t)
                for (std::size_t r = 0; r < schluessel.size(); ++r) {
                    const double ky = 380 + 17 * double(r);
                    const double kx = 360 + 228 * t;
                    const QString texte[5] = {schluessel[r].ab, schluessel[r].stufe, schluessel[r].von,
                                              QStringLiteral("-"), schluessel[r].bis};
                    for (int c = 0; c < 5; ++c)
                        p.drawText(QRectF(kx + c * 30, ky, 30, 17), Qt::AlignCenter, texte[c]);
                    p.drawLine(QPointF(kx, ky), QPointF(kx + 150, ky));
                }
            // The painter stays active across the page break, so only the position has to be reset
            // by hand.
            writer.newPage();
            // Page 2.
            p.drawText(QPointF(30, 45),
                       QStringLiteral("1. Stegreifaufgabe Deutsch 9b vom 07.11.2026 - Punkteüberblick"));
            y = 60;
            for (const auto* liste : {&haupt, &nach}) {
                // The subtask columns begin where the five fixed ones end: 30 + 24 + 100 + 100 +
                // 40 + 50 = 344. This must follow any change to those widths, or the headings no
                // longer stand above their points.
                double x = 344;
                p.setFont(schrift(6.5, true));
                for (const QString& t : titel) {
                    p.fillRect(QRectF(x, y, 28, 17), QColor(0xE3, 0xF2, 0xFD));
                    p.drawText(QRectF(x, y, 28, 9), Qt::AlignCenter, t);
                    p.drawText(QRectF(x, y + 8, 28, 9), Qt::AlignCenter, QStringLiteral("2 BE"));
                    x += 28;
                }
                y += 17;
                int i = 0;
                for (const auto& r : *liste) {
                    // The width covers 314 for the fixed columns and 16 * 28 = 448 for the
                    // subtasks. The counter starts anew for each list, so both begin with a white
                    // row.
                    p.fillRect(QRectF(30, y, 762, 9), i++ % 2 ? QColor(0xF5, 0xF5, 0xF5) : QColor(Qt::white));
                    p.setFont(schrift(7.6));
                    const QString fest[5] = {r.nr, r.name, r.vorname, r.note, r.summe};
                    const double breite[5] = {24, 100, 100, 40, 50};
                    x = 30;
                    for (int c = 0; c < 5; ++c) {
                        p.drawText(QRectF(x, y, breite[c], 9), Qt::AlignCenter, fest[c]);
                        x += breite[c];
                    }
                    for (const QString& w : r.zellen) {
                        p.drawText(QRectF(x, y, 28, 9), Qt::AlignCenter, w);
                        x += 28;
                    }
                    p.setPen(linie);
                    p.drawLine(QPointF(30, y), QPointF(x, y));
                    // Back to black for the next row's texts, which are drawn with this pen.
                    p.setPen(Qt::black);
                    y += 9;
                }
                y += 30;
            }
        }));
    });
}

// The order matters: the evaluation benchmarks replace the store that the grade overview reads, so
// they have to stay last. The fixed count of 30 spares the library its trial runs, and manual time
// makes it report the times set for each iteration instead of its own clock.
BENCHMARK(BM_GradeOverviewBuiltAndWritten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PlainPainterSameContent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_TwoEmptyPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PreviewFirstPageRender)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_EvaluationBuiltAndWritten)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_EvaluationPlainPainter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    // Decided before the QApplication is built, because the platform can't be changed afterwards.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Sends the standard paths to Qt's test locations, so that the run does not use the user's own
    // settings and data folders.
    QStandardPaths::setTestModeEnabled(true);
    loadAppFonts();
    // Fixes the application's time for the whole run, so that the output does not depend on the
    // day. The hand-drawn title contains this same date, 03.01.2027, as text.
    ScopedAppClock clock(QDateTime(QDate(2027, 1, 3), QTime(9, 0)));
    // Removes the folder when main() returns, after the store in it has been closed below.
    QTemporaryDir dir;
    fillClass(dir.path());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Looking up a name that never ran creates an empty list, so a filtered run gets through here
    // too.
    const double overview = bench::median(g_times["overview"]);
    const double plain = bench::median(g_times["plain"]);
    // The ratio is printed only when both sides have a time, which also rules out a division by
    // zero.
    if (overview > 0 && plain > 0)
        std::printf("grade overview / plain painter: %.2f x (median %.2f ms / %.2f ms); two empty pages %.2f ms; "
                    "first page render %.2f ms\n",
                    overview / plain, overview * 1000, plain * 1000, bench::median(g_times["empty"]) * 1000,
                    bench::median(g_times["render"]) * 1000);
    const double auswertung = bench::median(g_times["evaluation"]);
    const double auswertungPlain = bench::median(g_times["evaluationPlain"]);
    if (auswertung > 0 && auswertungPlain > 0)
        std::printf("evaluation / plain painter: %.2f x (median %.2f ms / %.2f ms)\n", auswertung / auswertungPlain,
                    auswertung * 1000, auswertungPlain * 1000);
    // The evaluation class goes before the store is closed and while the application still exists.
    // If a filter left it out, the pointer is null and nothing happens.
    g_auswertung.reset();
    wisp::Wisp().close();
    return 0;
}
