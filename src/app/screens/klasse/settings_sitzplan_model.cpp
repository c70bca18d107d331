/*
 * Moves the values of the class settings dialog between the store and a plain struct. Loading
 * collects them from the record of the current class and from the settings box, and fills missing
 * preset texts into that box on the way. Saving checks the weights first and then writes to both
 * places. The class is looked up anew on each call through the key in pfadbox, so a save goes to
 * the class that is current at that moment.
 */
#include "screens/klasse/settings_sitzplan_model.h"

#include "models/box_keys.h"
#include "models/klassen/class_form_rules.h"
#include "models/records/klasse_data.h"
#include "models/records/record_fields.h"

namespace kobrix {

namespace {

QString aktKlasse(wisp::WispImpl& store)
{
    return read(store.box(boxnames::kPfadbox), pfadkeys::kAktKlasse);
}

// A start date that was never stored is null and comes back as no date.
std::optional<QDate> dayOf(const wisp::Value& v)
{
    if (!v.isDateTime())
        return std::nullopt;
    return FieldCodec<RecordDateTime>::fromValue(v).date();
}

} // namespace

// Null, another type or another number all count as 3, so a stored 0 or 7 also means asking each
// time.
int datumRegelAus(const wisp::Value& stored)
{
    if (stored.isInt() && (stored.asInt() == 1 || stored.asInt() == 2))
        return int(stored.asInt());
    return 3;
}

void writePresetDefaults(const wisp::Box<wisp::Value>& settingsKlasse)
{
    // Only keys that hold null are filled, so texts already stored stay as they are.
    for (const auto& [key, wert] : settingsklasse::kKonsequenzen)
        if (settingsKlasse.get(key).isNull())
            settingsKlasse.put(key, textValue(QString::fromUtf16(wert)));
    for (const auto& [key, wert] : settingsklasse::kMassnahmen)
        if (settingsKlasse.get(key).isNull())
            settingsKlasse.put(key, textValue(QString::fromUtf16(wert)));
}

SettingsSitzplanWerte loadSettingsSitzplan(wisp::WispImpl& store)
{
    auto settings = store.box(boxnames::kSettingsboxKlasse);
    SettingsSitzplanWerte w;
    w.datumRegel = datumRegelAus(settings.get("datum_anpassen_merker"));
    if (const auto found = findKlasse(store.box<KlasseData>(boxnames::kKlassenbox), aktKlasse(store))) {
        w.oberstufe = found->klasse->oberstufe.value_or(false);
        w.grosseLNW = QString::number(found->klasse->gewichtungGLN.value_or(klassendefaults::kGewichtung));
        w.kleineLNW = QString::number(found->klasse->gewichtungKLN.value_or(klassendefaults::kGewichtung));
    }
    w.zeigeDeaktivierte = boolOf(settings.get("zeigeDeaktivierte"), false);
    w.erinnerungHA = boolOf(settings.get("erinnerungHA"), true);
    w.erinnerungKon = boolOf(settings.get("erinnerungKon"), true);
    w.erinnerungMass = boolOf(settings.get("erinnerungMass"), true);
    // Must run before the two loops below, which read the same keys and would find null in a new
    // box.
    writePresetDefaults(settings);
    // The index pairs each value with its key, so array and key table must keep the same length
    // and order.
    for (std::size_t i = 0; i < w.konsequenzen.size(); ++i)
        w.konsequenzen[i] = textOf(settings.get(settingsklasse::kKonsequenzen[i].first));
    for (std::size_t i = 0; i < w.massnahmen.size(); ++i)
        w.massnahmen[i] = textOf(settings.get(settingsklasse::kMassnahmen[i].first));
    w.hj1 = dayOf(settings.get("hj1"));
    w.hj2 = dayOf(settings.get("hj2"));
    return w;
}

// Missing parts become empty texts: class 7b without a subject gives "zur Klasse 7b " with the
// blank at the end.
QString getKlassName(wisp::WispImpl& store)
{
    try {
        if (const auto found = findKlasse(store.box<KlasseData>(boxnames::kKlassenbox), aktKlasse(store)))
            return QStringLiteral("zur Klasse ") + found->klasse->klassenname.value_or(QString()) + u' ' +
                   found->klasse->fach.value_or(QString());
    } catch (...) {
        // A box that is not open, or a record that cannot be read.
    }
    return QStringLiteral("zur Klasse");
}

std::optional<QString> saveSettingsSitzplan(const SettingsSitzplanWerte& w, wisp::WispImpl& store)
{
    const qint64 kleine = gewichtungAus(w.kleineLNW);
    const qint64 grosse = gewichtungAus(w.grosseLNW);
    // Checked before the first put, so that a refused pair of weights leaves the store untouched.
    if (auto fehler = gewichtungFehler(kleine, grosse))
        return fehler;

    auto settings = store.box(boxnames::kSettingsboxKlasse);
    auto klassen = store.box<KlasseData>(boxnames::kKlassenbox);
    // On loading, datumRegelAus turns this null back into 3.
    settings.put("datum_anpassen_merker", w.datumRegel == 3 ? wisp::Value() : wisp::Value(w.datumRegel));
    if (const auto found = findKlasse(klassen, aktKlasse(store))) {
        // The edits go into a copy, so the record that findKlasse returned stays unchanged and
        // only the copy is handed on for saving.
        auto klasse = std::make_shared<KlasseData>(*found->klasse);
        klasse->gewichtungKLN = kleine;
        klasse->gewichtungGLN = grosse;
        klasse->oberstufe = w.oberstufe;
        saveEditedKlasse(klassen, klasse);
    }
    for (std::size_t i = 0; i < w.konsequenzen.size(); ++i)
        settings.put(settingsklasse::kKonsequenzen[i].first, textValue(w.konsequenzen[i]));
    for (std::size_t i = 0; i < w.massnahmen.size(); ++i)
        settings.put(settingsklasse::kMassnahmen[i].first, textValue(w.massnahmen[i]));
    // Written even when no class record was found; loadSettingsSitzplan reads the flag from the
    // record and not from this key.
    settings.put("oberstufe", w.oberstufe);
    settings.put("zeigeDeaktivierte", w.zeigeDeaktivierte);
    settings.put("erinnerungHA", w.erinnerungHA);
    settings.put("erinnerungKon", w.erinnerungKon);
    settings.put("erinnerungMass", w.erinnerungMass);
    return std::nullopt;
}

} // namespace kobrix
