// The evaluation PDFs of a task-scored assessment and of one graded by exam
// parts, for a grade class and an upper-school class, all with make-up
// writers, written as files. Run by
// hand and look at the pages through pdftoppm:
//
//   build/test/bench/lnw_pdf_demo /tmp/lnwpdf
//   pdftoppm -png -r 100 /tmp/lnwpdf/noten.pdf /tmp/lnwpdf/noten

#include "models/pdf/lnw_pdf.h"
#include "screens/pdf/pdf_hooks.h"
#include "support/class_boxes.h"
#include "support/lnw_pdf_klasse.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace kobrix;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/lnwpdf"));
    QDir().mkpath(out.path());
    struct Fall {
        const char* datei;
        bench::LnwPdfKlasse klasse;
    };
    const Fall faelle[] = {{"noten.pdf", {20, 3, 10, false}},
                           {"oberstufe.pdf", {24, 4, 16, true}},
                           {"viele.pdf", {30, 5, 16, false}},
                           {"teile.pdf", {20, 3, 0, false, 3}},
                           {"teile_oberstufe.pdf", {24, 0, 0, true, 6}}};
    for (const Fall& f : faelle) {
        const bench::ClassBoxes boxen(QStringLiteral("9b§Deutsch_1712345678901234"));
        const auto lnw = bench::lnwPdfKlasse(f.klasse);
        const PdfAuftrag auftrag =
            f.klasse.pruefungsteile > 0 ? printPdfFs(*lnw, lnwDiagramm()) : printPdf(*lnw, lnwDiagramm());
        QFile file(out.filePath(QString::fromLatin1(f.datei)));
        if (!file.open(QIODevice::WriteOnly) || file.write(auftrag.document.toPdf()) < 0) {
            std::fprintf(stderr, "%s not written\n", f.datei);
            return 1;
        }
        std::printf("%s: %s\n", f.datei, qPrintable(auftrag.name));
    }
    return 0;
}
