# The program's names and version, written once into a generated header
# (target kobrix_identity) for the application and the Windows resources.
# Organisation and product name the data folder: keep them.
set(KOBRIX_ORGANISATION "kobrix")
set(KOBRIX_PRODUCT "kobrix")
set(KOBRIX_EXECUTABLE "kobrix.exe")
set(KOBRIX_COPYRIGHT "Copyright (C) 2026 kobrix")

set(KOBRIX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/kobrix_identity.h.in ${KOBRIX_GENERATED_DIR}/kobrix_identity.h @ONLY)
add_library(kobrix_identity INTERFACE)
target_include_directories(kobrix_identity INTERFACE ${KOBRIX_GENERATED_DIR})
