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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <array>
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

void writeFirstOpeningDefaults(const wisp::Box<wisp::Value>& klasse, const wisp::Box<wisp::Value>& temp,
                               const wisp::Box<wisp::Value>& settings)
{
    temp.put("gewichtEinschaetzung", 1.0);
    settings.put("erinnerungHA", true);
    settings.put("erinnerungKon", true);
    settings.put("erinnerungMass", true);
    klasse.put("mdlDatumZeigen", false);
    klasse.put("zeigeDeaktivierte", false);
    klasse.put("screenKlasseFarbe", true);
    for (const auto& art : klassenbuch::arten())
        if (art.labelKey)
            klasse.put(art.labelKey, art.defaultLabel);
    klasse.put("anzNoten", 6);
    klasse.put("anzEindrucksNoten", 15);
    for (const auto& art : klassenbuch::arten())
        if (art.colorKey)
            klasse.put(art.colorKey, wisp::Value(static_cast<std::int64_t>(klassenbuch::standardFarbe(art))));
    logInfo("colors erledigt");
    klasse.put("kln", 1);
    klasse.put("gln", 1);
    logInfo("Oberstufe gsetzt");
    klasse.put("firstTime", false);
}

} // namespace

void readClassAhead(const std::shared_ptr<KlasseData>& klasse)
{
    try {
        auto& store = wisp::Wisp();
        if (!klasse || !store.isBoxOpen(boxnames::kSettingsbox))
            return;
        const auto schuljahr =
            store.box(boxnames::kSettingsbox).get(settingskeys::kSchuljahr).recordAs<SchuljahrData>();
        if (!schuljahr)
            return;
        const QString folder = klassenPath(pfade::getRootPfad(), schuljahr->schuljahrID.value_or(QString()),
                                           klasse->klassenID.value_or(QString()));
        QThreadPool::globalInstance()->start([folder] {
            // Only the box files themselves, never through a link.
            QByteArray buffer(256 * 1024, Qt::Uninitialized);
            for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.wisp")}, QDir::Files)) {
                if (info.isSymLink())
                    continue;
                QFile file(info.filePath());
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                while (file.read(buffer.data(), buffer.size()) > 0) {
                }
            }
        });
    } catch (...) {
        // Only a help: the opening itself reports what goes wrong.
    }
}

void changeToClass(QWidget* context, const std::shared_ptr<KlasseData>& klasse, RestartableTimer& timer)
{
    auto& store = wisp::Wisp();
    const std::optional<std::string> previousHome = store.homePath();
    std::vector<std::string> openBefore;
    bool folderChanged = false;
    try {
        logInfo("myMethod started");
        if (!klasse)
            throw std::invalid_argument("no class given");
        boxsets::openLevelBoxes(store, {boxnames::kPupilbox, boxnames::kPfadbox, boxnames::kSettingsbox});
        auto pfad = store.box(boxnames::kPfadbox);
        auto stundenplan = store.box<StundenplanData>(boxnames::kStundenplanbox);
        auto settings = store.box(boxnames::kSettingsbox);
        logInfo("Boxen erfolgreich geöffnet");

        const QString root = pfade::getRootPfad();
        appLogger().info(QStringLiteral("Root-Pfad bei ") + root);

        const QString klassenID = klasse->klassenID.value_or(QString());
        const std::array<bool, 5> days = teachingDays(stundenplan, klassenID);
        logInfo("Stundenplan gesetzt");

        const wisp::Value schuljahrValue = settings.get(settingskeys::kSchuljahr);
        const auto schuljahr = schuljahrValue.recordAs<SchuljahrData>();
        if (!schuljahr)
            throw std::runtime_error("settingsbox holds no school year under \"schuljahr\"");
        appLogger().info(QStringLiteral("Klasse ") + klasse->kurzbezeichnung.value_or(QString()) +
                         QStringLiteral(" als Pfad gesetzt"));

        const QString schuljahrID = schuljahr->schuljahrID.value_or(QString());
        const QString folder = klassenPath(root, schuljahrID, klassenID);
        openBefore = store.openBoxNames();
        store.init(folder.toStdString());
        folderChanged = true;

        // Every class box is open before anything is written, so a box that
        // cannot be opened leaves the class and the year as they were.
        boxsets::openLevelBoxes(store, boxsets::kKlasse);
        auto unterrichtstage = store.box(boxnames::kUnterrichtstage);
        auto temp = store.box(boxnames::kTempbox);
        // Written only where they differ: the same values written again add
        // frames to the files at every opening and have the way home sync them.
        for (const auto& [name, text] : {std::pair{pfadkeys::kRoot, root},
                                         {pfadkeys::kAktSchuljahr, schuljahrID},
                                         {pfadkeys::kAktKlasse, klassenID}})
            if (pfad.get(name.name) != textValue(text))
                write(pfad, name, text);
        logInfo("Init erfolgt");

        std::vector<wisp::Value> tage(days.begin(), days.end());
        tage.insert(tage.end(), {wisp::Value(false), wisp::Value(false)});
        const auto stored = unterrichtstage.values().toList();
        if (!std::equal(stored.begin(), stored.end(), tage.begin(), tage.end())) {
            unterrichtstage.clear();
            for (const wisp::Value& day : tage)
                unterrichtstage.add(day);
        }
        logInfo("Unterrichtstage hinzugefügt");

        auto klassenSettings = store.box(boxnames::kSettingsboxKlasse);

        klassenSettings.put("schuljahr", schuljahrValue);
        klassenSettings.put("klasse", wisp::Value(klasse));
        klassenSettings.put("klassenID", textValue(klassenID));
        klassenSettings.put("hj1", FieldCodec<OptDateTime>::toValue(schuljahr->hj1));
        klassenSettings.put("hj2", FieldCodec<OptDateTime>::toValue(schuljahr->hj2));
        klassenSettings.put("raumSitzplan", 1);
        klassenSettings.put("oberstufe", FieldCodec<OptBool>::toValue(klasse->oberstufe));
        klassenSettings.put("gedrueckt", 0);
        klassenSettings.put("isSprache", FieldCodec<OptInt>::toValue(klasse->isSprache));
        klassenSettings.put("selectedPieces", wisp::makeList(wisp::ElementType::Record));

        if (klassenSettings.get("firstTime").isNull())
            writeFirstOpeningDefaults(klassenSettings, temp, settings);

        logInfo("Methode beendet, Ansicht gedropt");
        if (const auto& show = folderMoveHooks().showClassHub)
            show(context, timer);
        logInfo("Wechsel zum Unterricht erfolgt");
    } catch (...) {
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
