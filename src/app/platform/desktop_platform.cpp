#include "platform/desktop_platform.h"

#include "platform/app_info.h"
#include "platform/keychain_secure_store.h"
#include "platform/pickers.h"
#include "platform/printing.h"
#include "platform/settings_preferences.h"
#include "platform/url_opener.h"
#include "platform/user_folders.h"
#include "platform/window_manager.h"

#ifndef _WIN32
#include "platform/pam_device_auth.h"
#endif

#include <cstdio>
#include <exception>
#include <functional>

namespace kobrix {

struct DesktopPlatform::Services {
    std::unique_ptr<DialogFilePicker> filePicker;
    std::unique_ptr<DialogFolderPicker> folderPicker;
    std::unique_ptr<KeychainSecureStore> secureStore;
    std::unique_ptr<DeviceAuth> deviceAuth;
    std::unique_ptr<DialogPrintService> printService;
    std::unique_ptr<StandardUserFolders> userFolders;
    std::unique_ptr<SettingsPreferences> preferences;
    std::unique_ptr<DesktopUrlOpener> urlOpener;
    std::unique_ptr<WidgetWindowManager> windowManager;
};

namespace {
// Each service is set up on its own: one that fails is reported on the
// console and left out, and the others still come up.
void registerService(const DesktopPlatform::RegistrationHook& hook, const char* name,
                     const std::function<void()>& create)
{
    try {
        if (hook)
            hook(name);
        create();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Could not register %s: %s\n", name, e.what());
    } catch (...) {
        std::fprintf(stderr, "Could not register %s: unknown error\n", name);
    }
}
} // namespace

DesktopPlatform::DesktopPlatform(const RegistrationHook& hook) : m_services(std::make_unique<Services>())
{
    Services& s = *m_services;
    const auto add = [&hook](const char* name, const std::function<void()>& create) {
        registerService(hook, name, create);
    };
    add("file picker", [&] { s.filePicker = std::make_unique<DialogFilePicker>(); });
    add("folder picker", [&] { s.folderPicker = std::make_unique<DialogFolderPicker>(); });
    add("secure store", [&] { s.secureStore = std::make_unique<KeychainSecureStore>(appinfo::applicationName()); });
    add("device authentication", [&] {
    // Windows Hello is not written yet; it implements DeviceAuth and goes
    // in here. Until then Windows has no device sign-in (nullptr).
#ifndef _WIN32
        s.deviceAuth = std::make_unique<PamDeviceAuth>();
#endif
    });
    // A desktop asks no permission for files or printers: nothing to set up.
    add("printing", [&] {
        s.printService = std::make_unique<DialogPrintService>(
            [this] { return m_platform.userFolders ? m_platform.userFolders->documents() : QString(); });
    });
    // Screen sizes come from QScreen, which needs no service.
    add("url opener", [&] { s.urlOpener = std::make_unique<DesktopUrlOpener>(); });
    add("window manager", [&] { s.windowManager = std::make_unique<WidgetWindowManager>(); });
    add("application folders", [&] { s.userFolders = std::make_unique<StandardUserFolders>(); });
    add("preferences", [&] { s.preferences = std::make_unique<SettingsPreferences>(); });

    m_platform.filePicker = s.filePicker.get();
    m_platform.folderPicker = s.folderPicker.get();
    m_platform.secureStore = s.secureStore.get();
    m_platform.deviceAuth = s.deviceAuth.get();
    m_platform.printService = s.printService.get();
    m_platform.urlOpener = s.urlOpener.get();
    m_platform.windowManager = s.windowManager.get();
    m_platform.userFolders = s.userFolders.get();
    m_platform.preferences = s.preferences.get();
}

DesktopPlatform::~DesktopPlatform() = default;

} // namespace kobrix
