#pragma once

#include <string>
#include <system_error>

namespace wisp {

// A failure of the operating system's file layer (open, read, write, lock,
// rename ...). Passed unchanged to the caller of a store operation; kept
// apart from WispError, which reports the store's own failures.
class FileError : public std::system_error {
public:
    FileError(int errorNumber, const std::string& operation, const std::string& path);
    const std::string& path() const noexcept { return m_path; }

private:
    std::string m_path;
};

} // namespace wisp
