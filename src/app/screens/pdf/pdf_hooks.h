#pragma once

namespace kobrix {

// Installs the PDF documents in the class hub's hooks, each opened in the
// preview: the seating plan shown now.
void installPdfHooks();

} // namespace kobrix
