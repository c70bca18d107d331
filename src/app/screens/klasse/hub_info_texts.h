#pragma once

// The help texts of the hub's grade and checklist pages.

#include "ui/message_dialogs.h"

namespace kobrix::hubinfo {

Information notenInformation();
Information checklisteInformation();

} // namespace kobrix::hubinfo
