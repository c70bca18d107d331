#pragma once

// The appointment form without its view. It works on a copy of the
// appointment: nothing reaches terminbox before save(), so a form closed in
// any other way leaves the stored appointment as it was.

#include "models/records/klasse_data.h"
#include "models/records/termin_data.h"
#include "wisp/box/box.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <optional>

namespace kobrix {

// The six suggestions terminOption1 ... terminOption6 of settingsbox (an
// empty text for a missing one).
QStringList terminVorschlaege(const wisp::Box<wisp::Value>& settings);
// The class choices: class name, a blank and subject, in klassenbox order.
QStringList terminKlassen(const wisp::Box<KlasseData>& klassen);

// The message under an empty description, or none.
std::optional<QString> beschreibungFehler(const QString& beschreibung);

class TerminForm {
public:
    // A copy of `termin` to edit; a new appointment without one.
    TerminForm(const std::shared_ptr<TerminData>& termin, const QDate& today);

    // Whether the appointment has no own key yet (it was never stored).
    bool isNew() const { return !m_record->terminID; }
    const TerminData& record() const { return *m_record; }
    // "    Erinnerung" or "    Erinnerung bearbeiten..".
    QString title() const;

    // The chosen class text ("7b Deutsch"), none when klasse is empty.
    const std::optional<QString>& klasse() const { return m_klasse; }
    void setKlasse(const QString& klasse) { m_klasse = klasse; }
    // The clear button: no class, klasse empty.
    void clearKlasse();

    // Where the date picker opens: the day last picked here, at first today.
    QDate pickerDate() const { return m_lastPicked; }
    // A picked day, stored as its local midnight.
    void setDatum(const QDate& day);
    void clearDatum() { m_record->datum.reset(); }

    // Where the time pickers open: the field's time split at ":", or 10:00.
    QTime beginPickerTime() const;
    QTime endPickerTime() const;
    // A picked time, stored as "HH:mm".
    void setBegin(const QTime& time);
    void setEnd(const QTime& time);
    void clearBegin() { m_record->begin = QString(); }
    void clearEnd() { m_record->end = QString(); }

    // "Ok": refuses an empty description (the message, nothing stored);
    // otherwise takes the description and the chosen class into the copy and
    // stores it, a new one under the next automatic key, which it also keeps
    // as its own key, an existing one under its own key. Store errors pass
    // through as WispError.
    std::optional<QString> save(const wisp::Box<TerminData>& box, const QString& beschreibung);
    // Deletes the stored appointment under its own key.
    void remove(const wisp::Box<TerminData>& box) const;

private:
    std::shared_ptr<TerminData> m_record;
    std::optional<QString> m_klasse;
    QDate m_lastPicked;
};

} // namespace kobrix
