#pragma once

#include <QString>

namespace kobrix {

// The number in its shortest decimal form that reads back as the same double,
// with a point and at least one decimal place: 10 -> "10.0", 7.5 -> "7.5",
// 12.345 -> "12.345". Never an exponent.
QString shortestDecimal(double value);

} // namespace kobrix
