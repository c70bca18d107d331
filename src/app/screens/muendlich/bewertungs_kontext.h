#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kobrix {

// What the rating pages get from the dialog to build themselves: the kind
// label, the rating save (remark; true when stored), the deletion of the
// edited entry (true when deleted), the closing of the dialog, the edit key
// and the language flag.
struct BewertungsSeitenKontext {
    QString artLabel;
    std::function<bool(const QString&)> speichern;
    std::function<bool()> loeschen;
    std::function<void()> fertig;
    std::optional<QString> editKey;
    int sprache = 0;
};
} // namespace kobrix
