/*
 * Points the platform's service pointers at the fakes held in the same object, so they are valid
 * only as long as that object lives.
 */
#include "platform/fake_platform.h"

namespace kobrix {

FakePlatform::FakePlatform(const QString& base) : userFolders(base)
{
    m_platform.preferences = &preferences;
    m_platform.secureStore = &secureStore;
    m_platform.deviceAuth = &deviceAuth;
    m_platform.folderPicker = &folderPicker;
    m_platform.filePicker = &filePicker;
    m_platform.printService = &printService;
    m_platform.urlOpener = &urlOpener;
    m_platform.windowManager = &windowManager;
    m_platform.userFolders = &userFolders;
}

} // namespace kobrix
