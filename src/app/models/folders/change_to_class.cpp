#include "models/folders/change_to_class.h"

#include "models/box_keys.h"
#include "models/data_notices.h"
#include "models/error_hooks.h"
#include "models/folders/box_open_error.h"
#include "models/folders/box_sets.h"
#include "models/folders/folder_move_hooks.h"
#include "models/folders/folder_paths.h"
#include "models/folders/pfade.h"
#include "models/klassenbuch/klassenbuch_arten.h"
#include "models/records/klasse_data.h"
#include "models/records/pupil.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundenplan_data.h"
#include "platform/app_logger.h"
#include "wisp/wisp_impl.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kobrix {

namespace {

void logInfo(const char* message)
{
    appLogger().info(QString::fromUtf8(message));
}

// Monday to Friday: whether the timetable holds a slot of the class on that
// day. Slot keys are weekday x 100 + period; keys from 600 count as Friday,
// keys below 100 for no day.
std::array<bool, 5> teachingDays(const wisp::Box<StundenplanData>& stundenplan, const QString& klassenID)
{
    std::array<bool, 5> days{};
    for (const auto& [key, slot] : stundenplan.toMap()) {
        if (!slot || !key.isInt() || key.asInt() < 100)
            continue;
        const auto day = static_cast<std::size_t>(std::min<std::int64_t>(key.asInt() / 100, 5) - 1);
        if (slot->klassenID && *slot->klassenID == klassenID)
            days[day] = true;
    }
    if (std::none_of(days.begin(), days.end(), [](bool d) { return d; }))
        days.fill(true); // no slot at all: taught every working day
    return days;
}

// What opening the class reads from the school year, and where its folder is.
struct ClassOpening {
    QString root;
    QString schuljahrID;
    QString klassenID;
    QString folder;
    wisp::Value schuljahrValue;
    std::shared_ptr<SchuljahrData> schuljahr;
    std::array<bool, 5> days{};
};

// Reads it from the open school-year boxes stundenplanbox and settingsbox.
ClassOpening classOpening(wisp::WispImpl& store, const KlasseData& klasse)
{
    ClassOpening o;
    o.root = pfade::getRootPfad();
    appLogger().info(QStringLiteral("Root-Pfad bei ") + o.root);
    o.klassenID = klasse.klassenID.value_or(QString());
    o.days = teachingDays(store.box<StundenplanData>(boxnames::kStundenplanbox), o.klassenID);
    logInfo("Stundenplan gesetzt");
    o.schuljahrValue = store.box(boxnames::kSettingsbox).get(settingskeys::kSchuljahr);
    o.schuljahr = o.schuljahrValue.recordAs<SchuljahrData>();
    if (!o.schuljahr)
        throw std::runtime_error("settingsbox holds no school year under \"schuljahr\"");
    appLogger().info(QStringLiteral("Klasse ") + klasse.kurzbezeichnung.value_or(QString()) +
                     QStringLiteral(" als Pfad gesetzt"));
    o.schuljahrID = o.schuljahr->schuljahrID.value_or(QString());
    o.folder = klassenPath(o.root, o.schuljahrID, o.klassenID);
    return o;
}

// The class's own boxes, open or held: the teaching days, the keys that
// mirror the school year and the class record, and on the first opening the
// class's defaults. Returns whether it was the first opening.
bool writeClassBoxes(wisp::WispImpl& store, const std::shared_ptr<KlasseData>& klasse, const ClassOpening& o)
{
    auto unterrichtstage = store.box(boxnames::kUnterrichtstage);
    std::vector<wisp::Value> tage(o.days.begin(), o.days.end());
    tage.insert(tage.end(), {wisp::Value(false), wisp::Value(false)});
    // Written only where they differ: the same values written again add
    // frames to the files at every opening and have the way home sync them.
    const auto stored = unterrichtstage.values().toList();
    if (!std::equal(stored.begin(), stored.end(), tage.begin(), tage.end())) {
        unterrichtstage.clear();
        for (const wisp::Value& day : tage)
            unterrichtstage.add(day);
    }
    logInfo("Unterrichtstage hinzugefügt");

    auto klassenSettings = store.box(boxnames::kSettingsboxKlasse);
    klassenSettings.put("schuljahr", o.schuljahrValue);
    klassenSettings.put("klasse", wisp::Value(klasse));
    klassenSettings.put("klassenID", textValue(o.klassenID));
    klassenSettings.put("hj1", FieldCodec<OptDateTime>::toValue(o.schuljahr->hj1));
    klassenSettings.put("hj2", FieldCodec<OptDateTime>::toValue(o.schuljahr->hj2));
    klassenSettings.put("raumSitzplan", 1);
    klassenSettings.put("oberstufe", FieldCodec<OptBool>::toValue(klasse->oberstufe));
    klassenSettings.put("gedrueckt", 0);
    klassenSettings.put("isSprache", FieldCodec<OptInt>::toValue(klasse->isSprache));
    klassenSettings.put("selectedPieces", wisp::makeList(wisp::ElementType::Record));
    if (!klassenSettings.get("firstTime").isNull())
        return false;

    store.box(boxnames::kTempbox).put("gewichtEinschaetzung", 1.0);
    klassenSettings.put("mdlDatumZeigen", false);
    klassenSettings.put("zeigeDeaktivierte", false);
    klassenSettings.put("screenKlasseFarbe", true);
    for (const auto& art : klassenbuch::arten())
        if (art.labelKey)
            klassenSettings.put(art.labelKey, art.defaultLabel);
    klassenSettings.put("anzNoten", 6);
    klassenSettings.put("anzEindrucksNoten", 15);
    for (const auto& art : klassenbuch::arten())
        if (art.colorKey)
            klassenSettings.put(art.colorKey, wisp::Value(static_cast<std::int64_t>(klassenbuch::standardFarbe(art))));
    logInfo("colors erledigt");
    klassenSettings.put("kln", 1);
    klassenSettings.put("gln", 1);
    logInfo("Oberstufe gsetzt");
    klassenSettings.put("firstTime", false);
    return true;
}

// pfadbox names the class, where it does not already.
void writePfad(wisp::WispImpl& store, const ClassOpening& o)
{
    auto pfad = store.box(boxnames::kPfadbox);
    for (const auto& [name, text] : {std::pair{pfadkeys::kRoot, o.root},
                                     {pfadkeys::kAktSchuljahr, o.schuljahrID},
                                     {pfadkeys::kAktKlasse, o.klassenID}})
        if (pfad.get(name.name) != textValue(text))
            write(pfad, name, text);
    logInfo("Init erfolgt");
}

// The first opening of a class sets the school year's reminders.
void writeYearReminders(wisp::WispImpl& store)
{
    auto settings = store.box(boxnames::kSettingsbox);
    for (const char* key : {"erinnerungHA", "erinnerungKon", "erinnerungMass"})
        settings.put(key, true);
}

// A class made ready while its tap was undecided: its boxes held in the
// store, the writes of its opening held in them, its hub made.
struct PreparedClass {
    std::shared_ptr<KlasseData> klasse;
    ClassOpening opening;
    bool firstOpening = false;
    std::vector<std::string> openBefore; // the boxes open before it
    QPointer<QWidget> hub;
};

std::optional<PreparedClass>& prepared()
{
    static std::optional<PreparedClass> p;
    return p;
}

// The prepared class when it is this one (the same id), taken out (its hub is the
// caller's from now on); any other is dropped.
std::optional<PreparedClass> takePrepared(const std::shared_ptr<KlasseData>& klasse)
{
    std::optional<PreparedClass> p;
    const auto id = [](const std::shared_ptr<KlasseData>& k) { return k ? k->klassenID : std::nullopt; };
    if (prepared() && klasse && id(prepared()->klasse) == id(klasse) && wisp::Wisp().hasHeldBoxes())
        p.swap(prepared());
    else
        dropPreparedClass();
    return p;
}

} // namespace

void prepareClass(const std::shared_ptr<KlasseData>& klasse, RestartableTimer& timer)
{
    dropPreparedClass();
    auto& store = wisp::Wisp();
    // Only from the school year with its boxes open: preparing opens nothing.
    if (!klasse)
        return;
    for (const char* name :
         {boxnames::kPupilbox, boxnames::kPfadbox, boxnames::kSettingsbox, boxnames::kStundenplanbox})
        if (!store.isBoxOpen(name))
            return;
    for (const std::string& name : boxsets::kKlasse)
        if (store.isBoxOpen(name))
            return;
    PreparedClass p;
    p.klasse = klasse;
    p.openBefore = store.openBoxNames();
    try {
        p.opening = classOpening(store, *klasse);
        boxsets::holdLevelBoxes(store, boxsets::kKlasse, p.opening.folder.toStdString());
        p.firstOpening = writeClassBoxes(store, klasse, p.opening);
        if (const auto& make = folderMoveHooks().makeClassHub)
            p.hub = make(timer);
        prepared() = std::move(p);
    } catch (...) {
        // Only a help: the decided tap opens the class the ordinary way and
        // reports what goes wrong.
        delete p.hub.data();
        store.dropHeld();
    }
}

void dropPreparedClass()
{
    std::optional<PreparedClass> p;
    p.swap(prepared());
    // The hub before the boxes it reads.
    if (p)
        delete p->hub.data();
    wisp::Wisp().dropHeld();
}

void changeToClass(QWidget* context, const std::shared_ptr<KlasseData>& klasse, RestartableTimer& timer)
{
    auto& store = wisp::Wisp();
    const std::optional<std::string> previousHome = store.homePath();
    std::vector<std::string> openBefore;
    bool folderChanged = false;
    std::optional<PreparedClass> ready = takePrepared(klasse);
    try {
        logInfo("myMethod started");
        if (!klasse)
            throw std::invalid_argument("no class given");
        if (ready) {
            // Its files still as they were read: lock them and write what the
            // opening held back.
            openBefore = ready->openBefore;
            try {
                store.commitHeld();
            } catch (...) {
                if (!store.hasHeldBoxes()) {
                    folderChanged = true;
                    throw;
                }
                // Nothing was written: the ordinary way opens them anew.
                delete ready->hub.data();
                store.dropHeld();
                ready.reset();
            }
        }
        if (ready) {
            folderChanged = true;
            store.init(ready->opening.folder.toStdString());
            writePfad(store, ready->opening);
            if (ready->firstOpening)
                writeYearReminders(store);
        } else {
            boxsets::openLevelBoxes(store, {boxnames::kPupilbox, boxnames::kPfadbox, boxnames::kSettingsbox});
            logInfo("Boxen erfolgreich geöffnet");
            const ClassOpening opening = classOpening(store, *klasse);
            openBefore = store.openBoxNames();
            store.init(opening.folder.toStdString());
            folderChanged = true;
            // Every class box is open before anything is written, so a box that
            // cannot be opened leaves the class and the year as they were.
            boxsets::openLevelBoxes(store, boxsets::kKlasse);
            writePfad(store, opening);
            if (writeClassBoxes(store, klasse, opening))
                writeYearReminders(store);
        }

        logInfo("Methode beendet, Ansicht gedropt");
        const FolderMoveHooks& hooks = folderMoveHooks();
        if (ready && ready->hub && hooks.showMadeClassHub) {
            // The navigator's from now on.
            QWidget* hub = ready->hub.data();
            ready->hub.clear();
            hooks.showMadeClassHub(context, hub);
        } else {
            if (ready)
                delete ready->hub.data();
            if (hooks.showClassHub)
                hooks.showClassHub(context, timer);
        }
        logInfo("Wechsel zum Unterricht erfolgt");
    } catch (...) {
        if (ready)
            delete ready->hub.data();
        const std::exception_ptr error = std::current_exception();
        appLogger().severe(QStringLiteral("Error in change_to_class: ") + exceptionText(error));
        QString reason = QStringLiteral("Näheres steht in der Protokolldatei „app.log“.");
        try {
            std::rethrow_exception(error);
        } catch (const BoxOpenError& failure) {
            logBoxOpenError(failure);
            reason = failure.userText();
        } catch (...) {
            // A value of a foreign type that the class hub read: name where it is.
            if (const std::optional<BoxOpenError> foreign = foreignValueError(error, store)) {
                logBoxOpenError(*foreign);
                reason = foreign->userText();
            }
        }
        const QString name =
            klasse ? klasse->klassenname.value_or(QString()) + u' ' + klasse->fach.value_or(QString()) : QString();
        addDataNotice(klassenFailureText(name.trimmed(), reason));
        // Leave the store as the school year had it, so the next class
        // opened does not find this class's boxes under their names.
        if (folderChanged) {
            boxsets::closeBoxesExcept(store, openBefore);
            if (previousHome)
                store.init(*previousHome);
        }
    }
}

} // namespace kobrix
