#pragma once

#include <stdexcept>
#include <string>

namespace wisp {

// A value of one type read where another was expected, such as a record of
// another type in a typed box. A programming error, kept apart from
// WispError, which reports the store's own failures.
class TypeError : public std::logic_error {
public:
    explicit TypeError(const std::string& message) : std::logic_error(message) {}
};

} // namespace wisp
