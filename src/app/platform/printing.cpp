/*
 * Prints documents and saves copies of them, either through the system's dialogs or, in the fake,
 * from queued answers. Both services give the caller's paint function an A4 landscape device and
 * save through writeWholeFile, so the fake yields real PDF bytes and real files. Names offered in
 * the save dialog go through suggestedFileName first; safeFileBase builds on it and trims further.
 */
#include "platform/printing.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>

namespace kobrix {

QString suggestedFileName(const QString& fileName)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString safe = fileName;
    for (QChar& c : safe) {
        // Below 0x20 lie control characters such as tab and line break. Characters are replaced
        // one for one, so the length stays, and a second pass changes nothing: "Plan: 5a" becomes
        // "Plan_ 5a".
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return safe;
}

QString safeFileBase(const QString& base)
{
    // Example: " .5/2. " becomes " .5_2. "; from then stops at 2 and to at 5, which leaves "5_2".
    QString safe = suggestedFileName(base);
    const auto rand = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    qsizetype from = 0;
    qsizetype to = safe.size();
    while (from < to && rand(safe.at(from)))
        ++from;
    // Stops at from, so a name of dots and blanks alone gives an empty range and ends as
    // "Dokument".
    while (to > from && rand(safe.at(to - 1)))
        --to;
    safe = safe.mid(from, std::min<qsizetype>(to - from, 120));
    // Cutting may leave a blank or a dot at the end again.
    while (!safe.isEmpty() && rand(safe.back()))
        safe.chop(1);
    return safe.isEmpty() ? QStringLiteral("Dokument") : safe;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    // The bytes go to a temporary file, and only commit() puts it in the place of path. Every
    // return before that leaves an existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

DialogPrintService::DialogPrintService(std::function<QString()> documentsFolder)
    : m_documentsFolder(std::move(documentsFolder))
{}

bool DialogPrintService::canPrint() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool DialogPrintService::print(QWidget* parent, const QString& jobName, const PagePainter& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    // The pages carry their own margins: paint gets the whole sheet.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    // The dialog works on printer itself, so the user's choices are in place when paint runs.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    paint(printer);
    return true;
}

QString saveDialogStart(const QString& folder, const QString& fileName)
{
    const QString name = suggestedFileName(fileName);
    // A folder that is not there would leave the dialog in the working folder.
    const QString start = !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
    return QDir(start).filePath(name);
}

std::optional<QString> DialogPrintService::saveCopy(QWidget* parent, const QString& fileName, const QByteArray& bytes)
{
    const QString name = suggestedFileName(fileName);
    const QString folder = m_documentsFolder ? m_documentsFolder() : QString();
    // Only the part after the last dot counts: "Plan.pdf" gives the filter "PDF-Dateien (*.pdf)",
    // and a name without a dot gets the one for all files.
    const QString suffix = QFileInfo(name).suffix();
    const QString filter = suffix.isEmpty()
                               ? QStringLiteral("Alle Dateien (*)")
                               : suffix.toUpper() + QStringLiteral("-Dateien (*.") + suffix + QLatin1Char(')');
    const QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Kopie speichern"), saveDialogStart(folder, name), filter);
    if (path.isEmpty())
        return std::nullopt;
    if (!writeWholeFile(path, bytes)) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Speichern fehlgeschlagen"),
                        QStringLiteral("Die Datei konnte nicht gespeichert werden:\n") + QDir::toNativeSeparators(path),
                        QMessageBox::Ok, parent);
        // The path is part of the message; left to detect the format, the box could take
        // characters such as "<b>" in it for markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return std::nullopt;
    }
    return path;
}

bool FakePrintService::print(QWidget*, const QString& jobName, const PagePainter& paint)
{
    jobNames.append(jobName);
    // An answer is used up whether it is true or false. With {true, false} queued, the first call
    // prints, the second cancels, and so does every later one.
    if (printAnswers.isEmpty() || !printAnswers.takeFirst())
        return false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own so that it is finished with the buffer before the
        // bytes are read below.
        QPdfWriter writer(&buffer);
        writer.setTitle(jobName);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        paint(writer);
    }
    printed.append(buffer.data());
    return true;
}

std::optional<QString> FakePrintService::saveCopy(QWidget*, const QString& fileName, const QByteArray& bytes)
{
    savedNames.append(fileName);
    if (saveAnswers.isEmpty())
        return std::nullopt;
    // A queued cancel and a failed write give the same answer, as in the dialog version, but
    // without a message box.
    const std::optional<QString> path = saveAnswers.takeFirst();
    if (!path || !writeWholeFile(*path, bytes))
        return std::nullopt;
    return path;
}

} // namespace kobrix
