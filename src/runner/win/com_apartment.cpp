#ifdef _WIN32

#include "runner/win/com_apartment.h"

#include <objbase.h>

namespace kobrix::win {

ComApartment::ComApartment()
{
    // S_FALSE (already initialised the same way) also needs its
    // CoUninitialize; a thread in another apartment mode (RPC_E_CHANGED_MODE)
    // goes on as it is.
    m_initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

ComApartment::~ComApartment()
{
    if (m_initialised)
        CoUninitialize();
}

} // namespace kobrix::win

#endif
