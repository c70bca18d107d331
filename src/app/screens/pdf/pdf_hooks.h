#pragma once

#include "models/pdf/lnw_pdf.h"

namespace kobrix {

// Installs the PDF documents in the hooks of the class hub and of the
// evaluation host, each opened in the preview: the seating plan shown now,
// the grade overview and the evaluation of an assessment (task-scored or by
// exam parts).
void installPdfHooks();

// The grade chart of the evaluation documents, painted as the key page
// paints it.
LnwDiagramm lnwDiagramm();

} // namespace kobrix
