#pragma once

#include "platform/platform.h"

#include <memory>

namespace kobrix {

// The real services of this operating system, owned together. The runner
// builds one and hands platform() to the application.
class DesktopPlatform {
public:
    DesktopPlatform();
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
