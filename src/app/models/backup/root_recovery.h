#pragma once

// A root box whose content cannot be read makes every school year
// unreachable, although their folders are intact. Before a backup is loaded
// from the failure page, the root boxes are made readable again.

#include <QString>
#include <QStringList>

#include <vector>

namespace wisp {
class WispImpl;
}

namespace kobrix {

struct RootRecovery {
    struct RepairedBox {
        QString file;     // the box file, made afresh
        QString sideFile; // where its damaged bytes are kept
        int records = 0;  // the records that could still be read
    };
    std::vector<RepairedBox> repaired;
    QStringList registered; // keys of year folders registered again from their own boxes

    bool isEmpty() const { return repaired.empty() && registered.isEmpty(); }
};

// Opens the root boxes (boxsets::kRoot) that are not open yet; the store's
// current folder must be `root`. A box whose content cannot be read
// (BoxOpenError Unlesbar) is copied whole into a side file named as a
// repair names it (<file>.damaged-<stamp>), made afresh of its frames that
// still decode, and opened. When schuljahrbox was made afresh, the year
// folders below root are registered again (registerYearFolders). Any other
// failure throws BoxOpenError: a lock held by another program, a file
// error, a box that still cannot be opened.
RootRecovery openOrRepairRootBoxes(wisp::WispImpl& store, const QString& root);

// Registers in the open schuljahrbox every folder below root that has no
// record there, is named like a school year (begins with "SJ", a safe folder
// name) and holds a settingsbox: under the folder's name, with the label,
// school, state and half-years its settingsbox holds (what is missing as a
// restored year gets it). Returns the keys, in name order.
QStringList registerYearFolders(wisp::WispImpl& store, const QString& root);

// What the failure page says about a recovery, in German.
QString rootRecoveryText(const RootRecovery& recovery);

} // namespace kobrix
