/*
 * Runs the printing fake and the file name helpers without a printer or a dialog. The tests queue
 * answers in the fake, call it as a screen would, and then read back what it recorded: the names
 * asked for, the PDF bytes and the files on disk. Answers are used up in call order, so each queue
 * must be filled before the calls it serves. The helper tests are tables of a given name and the
 * result expected for it, followed by the folder in which the save dialog starts.
 */
#include "platform/printing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// Gives an empty array when the file can't be opened, so comparing with a non-empty expectation
// also fails for a missing file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(FakePrintService, PrintGetsTheJobNameAndDrawsOnlyWhenConfirmed)
{
    FakePrintService printing;
    // One answer per call from the front: the first job is declined, the second confirmed, and the
    // third finds the queue empty.
    printing.printAnswers = {false, true};
    int pages = 0;
    // Starts as Portrait so that the Landscape expected below can only have come from the device
    // handed to the callback.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    const PagePainter paint = [&](QPagedPaintDevice& device) {
        orientation = device.pageLayout().orientation();
        // The painter lives inside the callback, so it has finished drawing before print() goes on
        // with the device.
        QPainter painter(&device);
        painter.drawText(100, 100, QStringLiteral("Seite 1"));
        device.newPage();
        painter.drawText(100, 100, QStringLiteral("Seite 2"));
        pages = 2;
    };

    EXPECT_FALSE(printing.print(nullptr, QStringLiteral("Sitzplan_5a"), paint));
    EXPECT_EQ(pages, 0);
    EXPECT_TRUE(printing.print(nullptr, QStringLiteral("Noten_5a_Mathe_01_02_26"), paint));
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
    // An empty queue answers cancel.
    EXPECT_FALSE(printing.print(nullptr, QStringLiteral("drittes"), paint));

    // Declined jobs are recorded too: three names, but one printed document.
    EXPECT_EQ(printing.jobNames, QStringList({QStringLiteral("Sitzplan_5a"), QStringLiteral("Noten_5a_Mathe_01_02_26"),
                                              QStringLiteral("drittes")}));
    ASSERT_EQ(printing.printed.size(), 1);
    EXPECT_TRUE(printing.printed.first().startsWith("%PDF"));
}

TEST(FakePrintService, SaveCopyWritesTheBytesWholeAndCancelWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray bytes("%PDF-1.4\n");
    // The content is 9 + 300000 + 1 + 7 = 300017 bytes with a zero byte near the end, so a write
    // that stops at a zero or after a first block fails the comparison.
    bytes.append(QByteArray(300000, 'x')).append('\0').append("\n%%EOF\n");
    const QString target = dir.filePath(QStringLiteral("Sitzplan_5a.pdf"));
    const QString cancelled = dir.filePath(QStringLiteral("nie.pdf"));

    FakePrintService printing;
    printing.saveAnswers = {target, std::nullopt};
    EXPECT_EQ(printing.saveCopy(nullptr, QStringLiteral("Sitzplan_5a.pdf"), bytes), target);
    EXPECT_EQ(readAll(target), bytes);

    EXPECT_EQ(printing.saveCopy(nullptr, QStringLiteral("nie.pdf"), bytes), std::nullopt);
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_EQ(printing.savedNames, QStringList({QStringLiteral("Sitzplan_5a.pdf"), QStringLiteral("nie.pdf")}));
    // Nothing but the one copy in the folder (no temporary file left over).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("Sitzplan_5a.pdf")}));
}

// The old file is longer than the new content, 5000 bytes against 3, so a write without truncation
// would leave a tail of the old bytes.
TEST(FakePrintService, ACopyReplacesAnOldFileAndAFailedOneReportsNothingSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("alt.pdf"));
    ASSERT_TRUE(writeWholeFile(existing, QByteArray(5000, 'a')));
    FakePrintService printing;
    // The folder of the second target doesn't exist. The save must fail and must not create that
    // folder.
    printing.saveAnswers = {existing, dir.filePath(QStringLiteral("fehlt/neu.pdf"))};
    EXPECT_EQ(printing.saveCopy(nullptr, QStringLiteral("alt.pdf"), "neu"), existing);
    EXPECT_EQ(readAll(existing), QByteArray("neu"));
    EXPECT_EQ(printing.saveCopy(nullptr, QStringLiteral("neu.pdf"), "neu"), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
}

// Separators and reserved characters each become one underscore, while dots and spaces inside the
// name stay: the two backslashes in the third case give two underscores.
TEST(PrintService, SuggestedFileNameStaysInTheChosenFolder)
{
    struct Case {
        const char* given;
        const char* suggested;
    };
    const Case cases[] = {
        {"Sitzplan_5a.pdf", "Sitzplan_5a.pdf"},
        {"Sitzplan_5/2.pdf", "Sitzplan_5_2.pdf"},
        {"Noten_..\\..\\x.pdf", "Noten_.._.._x.pdf"},
        {"Auswertung Q1: 2.LK vom 03.02.pdf", "Auswertung Q1_ 2.LK vom 03.02.pdf"},
        {"a*b?c\"d<e>f|g.pdf", "a_b_c_d_e_f_g.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suggestedFileName(QString::fromUtf8(c.given)), QString::fromUtf8(c.suggested)) << c.given;
}

// Spaces and dots are cut from both ends, and a name with nothing left becomes "Dokument". A line
// break at the end is replaced, not trimmed away. In the last case 119 + 2 = 121 characters are
// cut to 120, which leaves a space at the end, and that has to go as well, giving 119.
TEST(PrintService, SafeFileBaseIsOneComponent)
{
    struct Case {
        QString given;
        QString safe;
    };
    const Case cases[] = {
        {QStringLiteral("Sitzplan_7/8"), QStringLiteral("Sitzplan_7_8")},
        {QStringLiteral("Noten_9c_Deutsch/Geschichte_03_01_27"),
         QStringLiteral("Noten_9c_Deutsch_Geschichte_03_01_27")},
        {QStringLiteral(" ..Sitzplan_a:b.. "), QStringLiteral("Sitzplan_a_b")},
        {QStringLiteral("Sitzplan_5a\n"), QStringLiteral("Sitzplan_5a_")},
        {QStringLiteral(".. ."), QStringLiteral("Dokument")},
        {QString(200, QLatin1Char('x')), QString(120, QLatin1Char('x'))},
        {QString(119, QLatin1Char('x')) + QStringLiteral(" y"), QString(119, QLatin1Char('x'))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safeFileBase(c.given), c.safe) << c.given.toStdString();
}

TEST(PrintService, TheSaveDialogStartsInTheDocumentsFolderOrElseAtHome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file under the folder's name: that the path exists is not enough, it must be a
    // folder.
    const QString file = dir.filePath(QStringLiteral("kein_ordner"));
    QFile touch(file);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    touch.close();
    const QString home = QDir::homePath();
    // The suggested name is cleaned here too, so "5/2" does not turn into a subfolder.
    EXPECT_EQ(saveDialogStart(dir.path(), QStringLiteral("Noten_5/2.pdf")),
              dir.filePath(QStringLiteral("Noten_5_2.pdf")));
    EXPECT_EQ(saveDialogStart(dir.filePath(QStringLiteral("fehlt")), QStringLiteral("a.pdf")),
              QDir(home).filePath(QStringLiteral("a.pdf")));
    EXPECT_EQ(saveDialogStart(file, QStringLiteral("a.pdf")), QDir(home).filePath(QStringLiteral("a.pdf")));
    EXPECT_EQ(saveDialogStart(QString(), QStringLiteral("a.pdf")), QDir(home).filePath(QStringLiteral("a.pdf")));
}
