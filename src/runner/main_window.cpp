#include "main_window.h"

namespace kobrix {

std::unique_ptr<QMainWindow> makeMainWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("kobrix."));
    // Qt scales device-independent pixels to each monitor's DPI itself.
    window->move(10, 10);
    window->resize(1280, 720);
    return window;
}

} // namespace kobrix
