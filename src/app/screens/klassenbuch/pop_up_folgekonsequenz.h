#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kobrix {

struct FolgeKonsequenzOptionen {
    // Called when the delete question has closed, however it closed.
    std::function<void()> backflip;
    // The entry to delete: the dialog opens in delete mode on it.
    std::optional<QString> eintragID;
    // Stored in the new entry's folge field.
    bool folge = false;
};

// "Folge eintragen": a consequence or measure of pupil sid with the school
// year's labels, entry date, remark and (for the make-up option) follow-up
// date and time; or, with an eintragID, the deletion of that entry. Returns
// the key of the entry stored; nothing when the dialog closed otherwise or
// deleted. `date` is the caller's proposal; the entry date starts at the
// moment of opening.
std::optional<QString> popUpFolgeKonsequenz(QWidget* context, const QDateTime& date, qint64 sid,
                                            const FolgeKonsequenzOptionen& optionen = {});

} // namespace kobrix
