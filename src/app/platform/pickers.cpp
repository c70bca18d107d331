/*
 * Lets the user choose a folder or file through Qt's dialogs, or replays prepared answers in the
 * fakes. In both, an empty optional means nothing was chosen.
 */
#include "platform/pickers.h"

#include <QFileDialog>

namespace kobrix {

// Builds a single name filter for the dialog: "pdf" and "png" give "Dateien (*.pdf *.png)".
// Extensions are expected without their dot.
QString FilePicker::filterFor(const QStringList& extensions)
{
    if (extensions.isEmpty())
        return QStringLiteral("Alle Dateien (*)");
    QStringList patterns;
    for (const QString& ext : extensions)
        patterns.append(QStringLiteral("*.") + ext);
    return QStringLiteral("Dateien (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

std::optional<QString> DialogFolderPicker::pickFolder(QWidget* parent, const QString& title)
{
    const QString folder =
        QFileDialog::getExistingDirectory(parent, title.isEmpty() ? QStringLiteral("Ordner wählen") : title, QString());
    // Qt returns an empty string when the dialog is cancelled.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QString> DialogFilePicker::pickFile(QWidget* parent, const QStringList& extensions, const QString& title)
{
    const QString file = QFileDialog::getOpenFileName(parent, title.isEmpty() ? QStringLiteral("Datei wählen") : title,
                                                      QString(), filterFor(extensions));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

namespace {
// Uses up the answers from front to back; once the list is empty, further calls act like a
// cancelled dialog.
std::optional<QString> takeAnswer(QList<std::optional<QString>>& answers)
{
    if (answers.isEmpty())
        return std::nullopt;
    return answers.takeFirst();
}
} // namespace

std::optional<QString> FakeFolderPicker::pickFolder(QWidget*, const QString&)
{
    ++asked;
    return takeAnswer(answers);
}

std::optional<QString> FakeFilePicker::pickFile(QWidget*, const QStringList& extensions, const QString&)
{
    // Adds this call's extensions to those of earlier calls, so the request can be examined
    // afterwards.
    askedExtensions.append(extensions);
    return takeAnswer(answers);
}

} // namespace kobrix
