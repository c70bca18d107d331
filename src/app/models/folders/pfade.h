#pragma once

#include <QString>

namespace kobrix::pfade {

// The root data folder: the user's application-support folder of the
// installed platform services.
QString getRootPfad();

} // namespace kobrix::pfade
