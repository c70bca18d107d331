#pragma once

#include <QColor>

#include <vector>

namespace kobrix {

// Our standard hues, each as a row of tones from light to dark (the hue's
// own colour in the middle), for the colour picker.
const std::vector<std::vector<QColor>>& standardHueTones();

} // namespace kobrix
