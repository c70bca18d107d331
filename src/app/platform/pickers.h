#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace kobrix {

// Asks the user for an existing folder, without a start folder.
// std::nullopt when the user cancels.
class FolderPicker {
public:
    virtual ~FolderPicker() = default;
    virtual std::optional<QString> pickFolder(QWidget* parent, const QString& title = {}) = 0;
};

// Asks the user for an existing file whose extension is one of extensions
// (without dots, e.g. {"csv", "xlsx"}; empty: any file). std::nullopt when
// the user cancels.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    virtual std::optional<QString> pickFile(QWidget* parent, const QStringList& extensions,
                                            const QString& title = {}) = 0;

    // The dialog's filter for the extensions, e.g. "Dateien (*.csv *.xlsx)".
    static QString filterFor(const QStringList& extensions);
};

// Both pickers on QFileDialog.
class DialogFolderPicker : public FolderPicker {
public:
    std::optional<QString> pickFolder(QWidget* parent, const QString& title = {}) override;
};

class DialogFilePicker : public FilePicker {
public:
    std::optional<QString> pickFile(QWidget* parent, const QStringList& extensions, const QString& title = {}) override;
};

// Pickers for tests: hand out the queued answers in order (std::nullopt for
// a cancel; an empty queue answers cancel) and note what was asked.
class FakeFolderPicker : public FolderPicker {
public:
    std::optional<QString> pickFolder(QWidget* parent, const QString& title = {}) override;

    QList<std::optional<QString>> answers;
    int asked = 0;
};

class FakeFilePicker : public FilePicker {
public:
    std::optional<QString> pickFile(QWidget* parent, const QStringList& extensions, const QString& title = {}) override;

    QList<std::optional<QString>> answers;
    QList<QStringList> askedExtensions;
};

} // namespace kobrix
