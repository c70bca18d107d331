// Writes the seed corpora of the pupil import's fuzz targets: CSV lists and
// XLSX workbooks as the import tests make them (dates, mail addresses,
// several sheets, rich text, inline strings, cells out of column order).
//
// Usage: fuzz_import_seeds <corpus folder>

#include "app/support/xlsx_fixture.h"
#include "app/test_files.h"

#include <cstdio>

using namespace kobrix::test;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_import_seeds <corpus folder>\n");
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    const QString csv = corpus + QStringLiteral("/import_csv/");
    const QString xlsx = corpus + QStringLiteral("/import_xlsx/");

    static const char kSteuerzeichen[] =
        "Name\r\n\0\0\0;\0\r\nM\x01ller;Anna\x7F;30.2.2010\t\r\nKaya;Elif;1.2.2010 abc\r";
    const QByteArray lists[] = {
        "\xEF\xBB\xBFNachname;Vorname\r\nM\xC3\xBCller;Anna;01.02.2010;anna@schule.de\r\n",
        "Nachname;Vorname;Geburt;Mail\nSchmidt;Jonas;14.05.2011;jonas@schule.de\n;;Schmidt;Jonas\nSchmidt; Jonas\n"
        "Kaya;Elif,Wolf;Ben\nMeier;tom@schule.de;x\nOtt;Ida;a@b.de;1.2.2010;c@d.de;20100203\nNur;\nAllein\n;;;\n",
        "Name\r\n\"Wolf;Ben\",\"Ott;\"\"Ida\"\";2012-03-04T08:15:00Z\"\r\n007;1e3;2.50\r\n\"offen;ohne Ende\r\n",
        QByteArray(kSteuerzeichen, sizeof kSteuerzeichen - 1),
    };
    int n = 0;
    for (const QByteArray& list : lists)
        writeFile(csv + QString::number(n++), list);

    XlsxBuilder book;
    zweiKlassenblaetter(book);
    writeFile(xlsx + QStringLiteral("builder"), book.bytes());
    writeFile(xlsx + QStringLiteral("inline"),
              workbookOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c></row>"
                         "<row r=\"3\"><c r=\"C3\" t=\"b\"><v>1</v></c><c r=\"B3\" t=\"s\"><v>1</v></c>"
                         "<c r=\"A3\" t=\"s\"><v>0</v></c></row><row><c t=\"inlineStr\"><is><r><t>Ott</t></r>"
                         "<r><t>&#9;Ida</t></r></is></c><c s=\"0\"><v>40000.5</v></c></row>",
                         "<si><t>Kaya</t></si><si><r><t>El</t></r><r><t>if</t></r><rPh><t>x</t></rPh></si>"));
    return 0;
}
