#pragma once

namespace kobrix {

class Preferences;
class SecureStore;
class DeviceAuth;
class FolderPicker;
class FilePicker;
class PrintService;
class UrlOpener;
class WindowManager;
class UserFolders;

// The platform services the application uses, handed over by the runner (or
// a test). The pointers do not own; whoever builds the Platform keeps the
// services alive while it is installed.
struct Platform {
    Preferences* preferences = nullptr;
    SecureStore* secureStore = nullptr;
    DeviceAuth* deviceAuth = nullptr;
    FolderPicker* folderPicker = nullptr;
    FilePicker* filePicker = nullptr;
    PrintService* printService = nullptr;
    UrlOpener* urlOpener = nullptr;
    WindowManager* windowManager = nullptr;
    UserFolders* userFolders = nullptr;
};

// The platform of the process, for code that runs far from the entry (the
// folder moves, the backups, the settings). Throws std::logic_error when none
// is installed.
const Platform& currentPlatform();
// Installs the services (nullptr uninstalls). Returns the previous ones.
const Platform* installPlatform(const Platform* platform);

} // namespace kobrix
