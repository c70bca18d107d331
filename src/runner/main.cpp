#include "app_entry.h"
#include "platform/process_protection.h"
#include "runner.h"

#ifdef _WIN32
#include "runner/win/com_apartment.h"
#include "runner/win/console.h"
#endif

int main(int argc, char** argv)
{
    kobrix::protectProcess();
#ifdef _WIN32
    kobrix::win::SetUpConsole();
    // From before the application object to after its event loop.
    const kobrix::win::ComApartment comApartment;
#endif
    return kobrix::runKobrix(argc, argv, kobrix::runApp);
}
