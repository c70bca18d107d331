#pragma once

// The application's options in the preferences store, with the defaults the
// first start writes (the backup password, which lives in the secure store:
// models/backup/backup_password.h). A key that was
// never written reads as missing; each reader supplies its own default,
// which for the options below is the value listed here.

#include <QString>
#include <QtGlobal>

namespace kobrix::prefkeys {

// bool: ask for the device sign-in at start.
inline QString authenticateStart()
{
    return QStringLiteral("authenticate_start");
}
inline constexpr bool kAuthenticateStartDefault = false;

// integer, minutes of inactivity before the lock; kNoInactivityLock and
// above mean "no lock".
inline QString authenticateInactivity()
{
    return QStringLiteral("authenticate_inactivity");
}
inline constexpr qint64 kNoInactivityLock = 100000010;
// Values below this one show the inactivity lock as switched on.
inline constexpr qint64 kInactivityLockOnBelow = 100000001;

// integer, weeks between automatic backups; -1 is off.
inline QString backupZeitraum()
{
    return QStringLiteral("backup_zeitraum");
}
inline constexpr qint64 kBackupOff = -1;

// text, folder of the automatic backups; "" is none.
inline QString backupVerzeichnis()
{
    return QStringLiteral("backup_verzeichnis");
}

// bool: true once makes the next start a first start; every start writes false.
inline QString erstmalOeffnenPfadwechsel()
{
    return QStringLiteral("erstmal_oeffnen_pfadwechsel");
}

// bool: missing until the first opening of any school year, which writes false.
inline QString firstTimeOpenSchuljahr()
{
    return QStringLiteral("firstTimeOpenSchuljahr");
}

// text: a folder the start screen offers; never written by the program.
inline QString speichernPfad()
{
    return QStringLiteral("speichern_pfad");
}

} // namespace kobrix::prefkeys
