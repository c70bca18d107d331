/*
 * Reports the cuts the store makes in damaged box files. The store calls the handler with a
 * BoxRepair, which becomes an English log line and, for real damage, also a German notice for the
 * user. The handler has to be installed before boxes are opened, or their cuts go unreported.
 */
#include "models/folders/box_repair_report.h"

#include "models/data_notices.h"
#include "platform/app_logger.h"
#include "wisp/backend/box_repair.h"
#include "wisp/wisp_impl.h"

#include <QDir>

namespace kobrix {

QString boxRepairText(const wisp::BoxRepair& repair)
{
    return QStringLiteral("Die Datei „%1“ war beschädigt. Ab Byte %2 konnte sie nicht gelesen werden; dieser Teil "
                          "wurde in „%3“ aufbewahrt.")
        .arg(QDir::toNativeSeparators(QString::fromStdString(repair.file)))
        .arg(repair.offset)
        .arg(QDir::toNativeSeparators(QString::fromStdString(repair.sideFile)));
}

void installBoxRepairReport(wisp::WispImpl& store)
{
    // The lambda captures nothing and takes all it needs from `repair`, so the handler depends on
    // no object that could be gone when it runs.
    store.setRepairHandler([](const wisp::BoxRepair& repair) {
        const QString line = QString::fromStdString(repair.file) + QStringLiteral(": cut at byte ") +
                             QString::number(repair.offset) + QStringLiteral(", ") + QString::number(repair.bytesKept) +
                             QStringLiteral(" bytes kept in ") + QString::fromStdString(repair.sideFile);
        // Must come before the warning and the notice: the return keeps a torn last frame from
        // being shown to the user as damage.
        if (repair.torn) {
            appLogger().info(QStringLiteral("Box file ended in a torn frame: ") + line);
            return;
        }
        appLogger().warning(QStringLiteral("Box file was damaged: ") + line);
        addDataNotice(boxRepairText(repair));
    });
}

} // namespace kobrix
