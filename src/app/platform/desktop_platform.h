#pragma once

#include "platform/platform.h"

#include <functional>
#include <memory>

namespace kobrix {

// The real services of this operating system, owned together. The runner
// builds one and hands platform() to the application. They come up in a
// fixed order: file and folder picker, secure store, device sign-in,
// printing, URL opener, window manager, then application folders and
// preferences. One that fails is reported on standard error and left out;
// the others still come up.
class DesktopPlatform {
public:
    // Called with each service's name just before it is set up, in order; a
    // hook that throws makes that service fail (tests).
    using RegistrationHook = std::function<void(const char* name)>;

    explicit DesktopPlatform(const RegistrationHook& hook = {});
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    const Platform& platform() const { return m_platform; }

private:
    struct Services;
    std::unique_ptr<Services> m_services;
    Platform m_platform;
};

} // namespace kobrix
