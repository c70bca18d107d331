/*
 * Turns a C++ runtime type into the short name that type errors show.
 */
#include "wisp/box/box_value_traits.h"

#include <cstdlib>
#include <cxxabi.h>

namespace wisp {

std::string typeDisplayName(std::type_index type)
{
    if (type == std::type_index(typeid(Value)))
        return "Value";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Namespaces only lengthen messages; the record types' names are unique.
    const auto colons = name.rfind("::");
    // `wisp::Pupil` becomes `Pupil`; a name with `<` stays whole, since its last `::` may lie
    // inside a template argument.
    if (colons != std::string::npos && name.find('<') == std::string::npos)
        name = name.substr(colons + 2);
    return name;
}

} // namespace wisp
