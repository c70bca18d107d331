/*
 * Gets the root boxes open even if a box file can no longer be read: the damaged file is kept
 * aside, the frames that still decode replace it, and the box is opened again.
 * openOrRepairRootBoxes does this box by box. If schuljahrbox was among the repaired ones,
 * registerYearFolders then adds missing years from the folders on disk, using each folder's own
 * settings and restoredSchuljahr's values for the gaps. rootRecoveryText turns the collected
 * result into a message for the user.
 */
#include "models/backup/root_recovery.h"

#include "models/backup/daten_laden.h"
#include "models/box_keys.h"
#include "models/folders/box_open_error.h"
#include "models/folders/box_sets.h"
#include "models/folders/folder_names.h"
#include "models/records/schuljahr_data.h"
#include "platform/app_logger.h"
#include "platform/file_sync.h"
#include "wisp/backend/box_repair.h"
#include "wisp/backend/frame_salvage.h"
#include "wisp/io/file_system.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <ctime>

namespace kobrix {

namespace {

// Keeps the whole damaged file aside, then replaces it in one step by the
// frames that still decode. Until the replacement is committed the file is
// as it was.
RootRecovery::RepairedBox repairBox(wisp::WispImpl& store, const BoxOpenError& failure)
{
    const QString file = failure.file();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw failure;
    const QByteArray bytes = in.readAll();
    in.close();
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // Works on the bytes in memory, so the file itself is not touched yet.
    const wisp::SalvagedFrames salvaged = wisp::salvageFrames(data, std::size_t(bytes.size()), store);

    RootRecovery::RepairedBox repaired;
    repaired.file = file;
    try {
        // Has to succeed before the file is replaced. If it throws, the function ends here and the
        // damaged file stays in its place.
        repaired.sideFile = QString::fromStdString(wisp::keepAside(wisp::posixFileSystem(), file.toStdString(), data,
                                                                   std::size_t(bytes.size()), std::time(nullptr)));
    } catch (const std::exception& e) {
        throw BoxOpenError(BoxOpenError::Art::Dateifehler, file, QString::fromLocal8Bit(e.what()));
    }
    // QSaveFile writes to a temporary file and swaps it in on commit. A short write or failed
    // commit throws, and the destructor then discards the temporary file.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(salvaged.bytes.data()), qint64(salvaged.bytes.size())) !=
            qint64(salvaged.bytes.size()) ||
        !out.commit())
        throw BoxOpenError(BoxOpenError::Art::Dateifehler, file, out.errorString());
    // The swap changes an entry in the folder, so the folder is synced as well.
    syncToDisk(QFileInfo(file).absolutePath());
    appLogger().warning(
        QStringLiteral("Root box made afresh: ") + file + QStringLiteral(": ") + QString::number(salvaged.kept) +
        QStringLiteral(" frames kept, ") + QString::number(salvaged.dropped) + QStringLiteral(" undecodable, ") +
        QString::number(salvaged.bytesLeft) + QStringLiteral(" bytes after them; all kept in ") + repaired.sideFile);
    return repaired;
}

} // namespace

RootRecovery openOrRepairRootBoxes(wisp::WispImpl& store, const QString& root)
{
    RootRecovery recovery;
    bool schuljahrboxRepaired = false;
    for (const std::string& name : boxsets::kRoot) {
        if (store.isBoxOpen(name))
            continue;
        try {
            boxsets::openLevelBox(store, name);
            continue;
        } catch (const BoxOpenError& failure) {
            // Only an unreadable box is repaired; every other kind of failure goes to the caller
            // with the file unchanged.
            if (failure.art() != BoxOpenError::Art::Unlesbar)
                throw;
            logBoxOpenError(failure);
            recovery.repaired.push_back(repairBox(store, failure));
        }
        // Stands outside the try, so a box that fails again after its repair is reported to the
        // caller instead of being repaired a second time.
        boxsets::openLevelBox(store, name);
        // Counted in the reopened box, not taken from the number of salvaged frames; this is the
        // figure the user is shown.
        recovery.repaired.back().records = int(store.getBoxWithoutCheckInternal(name)->length());
        schuljahrboxRepaired = schuljahrboxRepaired || name == boxnames::kSchuljahrbox;
    }
    // Runs after the loop, when all root boxes are open.
    if (schuljahrboxRepaired)
        recovery.registered = registerYearFolders(store, root);
    return recovery;
}

QStringList registerYearFolders(wisp::WispImpl& store, const QString& root)
{
    // Existing entries are kept: only keys missing from the box are added, so a second run does
    // not overwrite a year.
    boxsets::openLevelBox(store, boxnames::kSchuljahrbox);
    const auto schuljahrbox = store.box<SchuljahrData>(boxnames::kSchuljahrbox);
    QStringList registered;
    for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        const std::optional<QString> folder = schuljahrFolder(root, name);
        if (!name.startsWith(QStringLiteral("SJ")) || !folder ||
            schuljahrbox.containsKey(wisp::Key(name.toStdString())))
            continue;
        // A folder without a readable settingsbox is skipped, so a name beginning with "SJ" is not
        // enough to register a year.
        const std::optional<GespeichertesSchuljahr> saved = gespeichertesSchuljahr(*folder);
        if (!saved)
            continue;
        // What the folder's own record does not say, a restored year would get.
        auto record = restoredSchuljahr(name, name);
        // Replaces the "Bckp_" label, as this is the year's own folder and not a restored copy:
        // SJ24_25 is labelled "SJ24_25".
        record->bezeichnung = name;
        if (const auto& own = saved->record) {
            // Each pair links a field of the new record to the saved one. A null or empty saved
            // value leaves the default, such as "Bayern" for bundesland.
            for (auto [field, value] : {std::pair{&record->bezeichnung, &own->bezeichnung},
                                        {&record->schule, &own->schule},
                                        {&record->bundesland, &own->bundesland}})
                if (*value && !(*value)->isEmpty())
                    *field = *value;
        }
        // Without a saved start the one derived from the name stays: SJ24_25 gives 1 January 2024
        // for hj1 and 1 February 2025 for hj2.
        if (saved->hj1)
            record->hj1 = saved->hj1;
        if (saved->hj2)
            record->hj2 = saved->hj2;
        schuljahrbox.put(name.toStdString(), record);
        registered << name;
    }
    if (!registered.isEmpty())
        appLogger().warning(QStringLiteral("School years registered again from their folders: ") +
                            registered.join(QStringLiteral(", ")));
    return registered;
}

QString rootRecoveryText(const RootRecovery& recovery)
{
    // With nothing repaired or registered the list stays empty and so does the returned text.
    QStringList parts;
    for (const RootRecovery::RepairedBox& box : recovery.repaired)
        parts << QStringLiteral("Die Datei „%1“ war beschädigt. Sie wurde unverändert in „%2“ aufbewahrt und neu "
                                "angelegt; %3.")
                     .arg(QDir::toNativeSeparators(box.file), QDir::toNativeSeparators(box.sideFile),
                          box.records == 1 ? QStringLiteral("1 Eintrag ließ sich noch lesen")
                                           : QStringLiteral("%1 Einträge ließen sich noch lesen").arg(box.records));
    if (!recovery.registered.isEmpty())
        parts << QStringLiteral("Aus ihren Ordnern wieder eingetragen: ") +
                     recovery.registered.join(QStringLiteral(", ")) + u'.';
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace kobrix
