#pragma once

#include <QMainWindow>

#include <memory>

namespace kobrix {

// The main window as the program opens it: titled "kobrix." at (10, 10),
// 1280 x 720 device-independent pixels, not yet shown. The application
// retitles and maximises it when it starts.
std::unique_ptr<QMainWindow> makeMainWindow();

} // namespace kobrix
