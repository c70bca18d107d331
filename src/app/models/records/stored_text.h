#pragma once

#include <QString>

#include <string_view>

namespace kobrix {

// Text read from the store or from an imported file, decoded from UTF-8 as it
// stands: unlike QString::fromUtf8, a leading U+FEFF is kept, so a text read
// and written back has the same bytes. Malformed bytes become U+FFFD.
QString fromStoredUtf8(std::string_view utf8);

} // namespace kobrix
