/*
 * Joins operation and path into the message, with the number as a generic-category code.
 */
#include "wisp/io/file_error.h"

namespace wisp {

FileError::FileError(int errorNumber, const std::string& operation, const std::string& path)
    : std::system_error(errorNumber, std::generic_category(), operation + " " + path), m_path(path)
{}

} // namespace wisp
