#pragma once

#include "platform/fake_device_auth.h"
#include "platform/memory_preferences.h"
#include "platform/memory_secure_store.h"
#include "platform/pickers.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "platform/url_opener.h"
#include "platform/user_folders.h"
#include "platform/window_manager.h"

namespace kobrix {

// Every service as a fake, the user folders below base. Tests reach the
// fakes through the members to pre-answer them or to look at what was asked.
class FakePlatform {
public:
    explicit FakePlatform(const QString& base);

    const Platform& platform() const { return m_platform; }

    MemoryPreferences preferences;
    MemorySecureStore secureStore;
    FakeDeviceAuth deviceAuth;
    FakeFolderPicker folderPicker;
    FakeFilePicker filePicker;
    FakePrintService printService;
    FakeUrlOpener urlOpener;
    FakeWindowManager windowManager;
    FakeUserFolders userFolders;

private:
    Platform m_platform;
};

// Installs a FakePlatform for one scope and puts back what was there.
class ScopedFakePlatform : public FakePlatform {
public:
    explicit ScopedFakePlatform(const QString& base) : FakePlatform(base), m_previous(installPlatform(&platform())) {}
    ~ScopedFakePlatform() { installPlatform(m_previous); }
    ScopedFakePlatform(const ScopedFakePlatform&) = delete;
    ScopedFakePlatform& operator=(const ScopedFakePlatform&) = delete;

private:
    const Platform* m_previous;
};

} // namespace kobrix
