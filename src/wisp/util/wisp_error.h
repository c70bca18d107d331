#pragma once

#include <stdexcept>
#include <string>

namespace wisp {

// The store's own failures. what() is "WispError: " followed by the message.
class WispError : public std::runtime_error {
public:
    explicit WispError(const std::string& message);
    const std::string& message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// A read that runs out of bytes: "Not enough bytes left to read."
// Kept apart from WispError on purpose: callers tell a short read from a
// damaged frame by the exception kind.
class RangeError : public std::out_of_range {
public:
    explicit RangeError(const std::string& message = "Not enough bytes left to read.");
};

} // namespace wisp
