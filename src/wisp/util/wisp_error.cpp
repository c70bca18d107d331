/*
 * Builds the store's exceptions; WispError also keeps its message without the prefix.
 */
#include "wisp/util/wisp_error.h"

namespace wisp {

WispError::WispError(const std::string& message) : std::runtime_error("WispError: " + message), m_message(message) {}

RangeError::RangeError(const std::string& message) : std::out_of_range(message) {}

} // namespace wisp
