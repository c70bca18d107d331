#include "screens/pdf/pdf_hooks.h"

#include "models/pdf/noten_pdf.h"
#include "models/pdf/sitzplan_pdf.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/pdf/pdf_preview.h"

namespace kobrix {

void installPdfHooks()
{
    HubHooks& hooks = hubHooks();
    hooks.printSitzplan = [](QWidget* context, double breite, double hoehe) {
        showPdfPreview(context, sitzplanPdf(breite, hoehe));
    };
    hooks.printPdfNoten = [](QWidget* context) { showPdfPreview(context, notenPdf()); };
}

} // namespace kobrix
