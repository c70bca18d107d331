#pragma once

// The default colours of the tap modes and register kinds, written into a
// class's settings when it is first opened.

#include <QRgb>
#include <QtGlobal>

#include <optional>

namespace kobrix {

// The default colour of kind `code` (1 to 13, 18); nothing for another code.
std::optional<QRgb> klassenbuchStandardFarbe(qint64 code);

} // namespace kobrix
