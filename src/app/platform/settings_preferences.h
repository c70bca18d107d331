#pragma once

#include "platform/preferences.h"

#include <QSettings>

#include <memory>

namespace kobrix {

// Preferences on QSettings. QSettings itself forgets the type of a value
// (an int comes back from an ini file or the registry as text), so every value
// is written as text with a type tag, e.g. "int:100000010" or "bool:true".
// A value without a known tag (written by hand) reads as text. Writing the
// value a key already holds does not write the file again.
class SettingsPreferences : public Preferences {
public:
    // The user's native store, named by the application's organisation and name.
    SettingsPreferences();
    // An ini file of its own (tests, portable use).
    explicit SettingsPreferences(const QString& iniFile);

    std::optional<QVariant> value(const QString& key) const override;
    bool setValue(const QString& key, const QVariant& value) override;
    bool remove(const QString& key) override;

    static QString encode(const QVariant& normalised);
    static QVariant decode(const QString& stored);

private:
    bool commit();

    std::unique_ptr<QSettings> m_settings;
    // The last write failed: what QSettings holds may not be in the file.
    bool m_unsaved = false;
};

} // namespace kobrix
