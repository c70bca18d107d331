#pragma once

// The dialogs that a seat tap opens. saveEintrag is a model and reaches them
// only through these hooks, which the register's screens install
// (installKlassenbuchHooks); an unset hook opens nothing. Tests answer them.

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QWidget;

namespace kobrix {

struct KlassenbuchHooks {
    // The choice dialog of a simple kind whose day's entry exists.
    std::function<void(QWidget* context, qint64 sid, qint64 art, const QDate& day)> auswahlSitzplanAuswahl;
    std::function<void(QWidget* context, const QDate& day, qint64 sid)> popupKonsequenz;
    std::function<void(QWidget* context, const QDate& day, qint64 sid)> popupMassnahme;
    // The oral grade dialog on the class hub: art 1 a grade, 2 an
    // impression; `edit` the key of the day's one to edit.
    std::function<void(qint64 sid, qint64 art, const std::optional<QString>& edit)> fixeNoteEintragen;
    // The pupil info panel with grades.
    std::function<void(QWidget* context, qint64 sid)> schuelerInfo;
    std::function<void(QWidget* context, qint64 sid)> erinnerungsListe;
    // "Abwesenheit zurücksetzen" about the pupil of that first name: true for
    // "Ja", false for "Nein", nothing when it was closed otherwise.
    std::function<std::optional<bool>(QWidget* context, const QString& vorname)> abwesenheitZuruecksetzen;
};

// The hooks of the process.
KlassenbuchHooks& klassenbuchHooks();

} // namespace kobrix
