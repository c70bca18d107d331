#pragma once

#include <QString>

namespace kobrix {

// The preferences key of the password that encrypts the trash copies of
// deleted school years.
inline constexpr char kTrashPasswordKey[] = "papierkorb_passwort";

// The trash password: the application setting under kTrashPasswordKey, or
// the built-in default while the setting holds no non-empty text. It is a
// secret: never log it, never show it.
QString trashPassword();

} // namespace kobrix
