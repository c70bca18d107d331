#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace kobrix {

// Draws a document's pages on a paged device (the printer), calling
// newPage() between pages.
using PagePainter = std::function<void(QPagedPaintDevice& device)>;

// Printing and keeping a copy of a finished document (the PDF preview's
// print and share).
class PrintService {
public:
    virtual ~PrintService() = default;

    // Whether a printer is installed.
    virtual bool canPrint() const = 0;
    // Shows the print dialog for a job named jobName on A4 landscape; once the
    // user confirms, paint draws the pages on the chosen printer. False when
    // the user cancels.
    virtual bool print(QWidget* parent, const QString& jobName, const PagePainter& paint) = 0;
    // Asks where to save a copy, starting in the documents folder with
    // fileName, and writes bytes there whole (an existing file is replaced
    // only once the new one is complete). The path written, or std::nullopt
    // when the user cancels or the file cannot be written.
    virtual std::optional<QString> saveCopy(QWidget* parent, const QString& fileName, const QByteArray& bytes) = 0;
};

// fileName with the characters that no file name may hold (path separators,
// and those Windows forbids) replaced by "_", so a class name such as "5/2"
// never turns the suggestion into a path into another folder.
QString suggestedFileName(const QString& fileName);

// `base` made into one file-name component: the characters above replaced by
// "_", leading and trailing dots and blanks removed, at most 120 characters;
// "Dokument" when nothing is left.
QString safeFileBase(const QString& base);

// Where the save dialog starts: fileName (made safe as above) in `folder`,
// or in the home folder when `folder` is empty or no folder.
QString saveDialogStart(const QString& folder, const QString& fileName);

// Writes bytes to path through a QSaveFile: the file holds all of them or is
// left as it was. False when it cannot be written.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

// QPrinter with the system's print dialog, QFileDialog for the copy.
class DialogPrintService : public PrintService {
public:
    // documentsFolder gives the folder the save dialog starts in.
    explicit DialogPrintService(std::function<QString()> documentsFolder);

    bool canPrint() const override;
    bool print(QWidget* parent, const QString& jobName, const PagePainter& paint) override;
    std::optional<QString> saveCopy(QWidget* parent, const QString& fileName, const QByteArray& bytes) override;

private:
    std::function<QString()> m_documentsFolder;
};

// Printing for tests. print notes the job, answers with the next entry of
// printAnswers (true: printed; an empty queue answers cancel) and, when
// printed, has paint draw on a PDF whose bytes land in printed. saveCopy
// notes the name and writes to the next entry of saveAnswers (std::nullopt
// or an empty queue: cancelled, nothing written).
class FakePrintService : public PrintService {
public:
    bool canPrint() const override { return printerInstalled; }
    bool print(QWidget* parent, const QString& jobName, const PagePainter& paint) override;
    std::optional<QString> saveCopy(QWidget* parent, const QString& fileName, const QByteArray& bytes) override;

    bool printerInstalled = true;
    QList<bool> printAnswers;
    QList<std::optional<QString>> saveAnswers;

    QStringList jobNames;
    QList<QByteArray> printed;
    QStringList savedNames;
};

} // namespace kobrix
