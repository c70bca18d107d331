/*
 * Holds the appointment being edited and the rules for filling, checking and storing it. The
 * chosen class is kept beside the record and goes into it only in save, whereas dates and times
 * are written to the copy at once. Whether save adds or overwrites depends on the record having
 * its own key.
 */
#include "screens/termine/edit_termin_model.h"

#include "models/box_keys.h"
#include "models/records/own_key.h"
#include "models/timetable/stundenschema_zeiten.h"

namespace kobrix {

QStringList terminVorschlaege(const wisp::Box<wisp::Value>& settings)
{
    QStringList texte;
    // Options count from 1 and the list from 0, so suggestion 0 is option 1. A missing option
    // still takes its place.
    for (int i = 1; i <= settingskeys::kTerminOptionen; ++i)
        texte << textOf(settings.get(settingskeys::terminOption(i)));
    return texte;
}

QStringList terminKlassen(const wisp::Box<KlasseData>& klassen)
{
    QStringList texte;
    for (const auto& k : klassen.values()) {
        // A missing part leaves its side of the blank empty: without a subject, "7b" becomes "7b
        // ".
        if (k)
            texte << k->klassenname.value_or(QString()) + u' ' + k->fach.value_or(QString());
    }
    return texte;
}

std::optional<QString> beschreibungFehler(const QString& beschreibung)
{
    if (beschreibung.isEmpty())
        return QStringLiteral("Bitte gib eine Terminbeschreibung ein!");
    return std::nullopt;
}

TerminForm::TerminForm(const std::shared_ptr<TerminData>& termin, const QDate& today)
    : m_record(termin ? std::make_shared<TerminData>(*termin) : std::make_shared<TerminData>()), m_lastPicked(today)
{
    if (!termin) {
        m_record->content = QString();
        m_record->begin = QString();
        m_record->end = QString();
        m_record->klasse = QString();
        m_record->merker = false;
    }
    const QString klasse = m_record->klasse.value_or(QString());
    // An empty class text and a missing one both count as no class.
    if (!klasse.isEmpty())
        m_klasse = klasse;
}

QString TerminForm::title() const
{
    return isNew() ? QStringLiteral("    Erinnerung") : QStringLiteral("    Erinnerung bearbeiten..");
}

// Both places must be cleared: save skips an unset m_klasse, so the old class in the record would
// otherwise be stored again.
void TerminForm::clearKlasse()
{
    m_klasse.reset();
    m_record->klasse = QString();
}

void TerminForm::setDatum(const QDate& day)
{
    m_lastPicked = day;
    m_record->datum = RecordDateTime::startOfDay(day);
}

QTime TerminForm::beginPickerTime() const
{
    return pickerTimeOf(m_record->begin, QTime(10, 0));
}

QTime TerminForm::endPickerTime() const
{
    return pickerTimeOf(m_record->end, QTime(10, 0));
}

void TerminForm::setBegin(const QTime& time)
{
    m_record->begin = pickerTimeText(time);
}

void TerminForm::setEnd(const QTime& time)
{
    m_record->end = pickerTimeText(time);
}

std::optional<QString> TerminForm::save(const wisp::Box<TerminData>& box, const QString& beschreibung)
{
    // Checked before the copy is touched, so a refusal changes nothing.
    if (auto fehler = beschreibungFehler(beschreibung))
        return fehler;
    m_record->content = beschreibung;
    if (m_klasse)
        m_record->klasse = *m_klasse;
    m_record->merker = false;
    if (!isNew()) {
        box.put(std::int64_t{*m_record->terminID}, m_record);
        return std::nullopt;
    }
    // A failed own-key write takes the half-stored record out again, so
    // that "Ok" once more stores one.
    addWithOwnKey(box, m_record, &TerminData::terminID);
    return std::nullopt;
}

void TerminForm::remove(const wisp::Box<TerminData>& box) const
{
    // Without an own key there is nothing stored, and the call does nothing.
    if (m_record->terminID)
        box.deleteKey(std::int64_t{*m_record->terminID});
}

} // namespace kobrix
