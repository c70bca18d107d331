/*
 * Connects the print actions of other screens to the PDF builders through replaceable callbacks,
 * so those screens need not know the preview. Each callback builds its document when called and
 * passes it on at once.
 */
#include "screens/pdf/pdf_hooks.h"

#include "models/pdf/lnw_pdf.h"
#include "models/pdf/noten_pdf.h"
#include "models/pdf/sitzplan_pdf.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/lnw/lnw_hooks.h"
#include "screens/pdf/pdf_preview.h"
#include "styles/light_theme.h"
#include "ui/noten_verteilung_chart.h"

namespace kobrix {

LnwDiagramm lnwDiagramm()
{
    // The chart as the key page shows it at its usual width.
    constexpr int breite = 320;
    // Serves only to measure the height for the width of 320. The painter below captures nothing,
    // so it stays valid after this widget is gone.
    NotenVerteilungChart massstab;
    return {QSizeF(breite, massstab.heightForWidth(breite)),
            [](QPainter& painter, const QRectF& rect, const NotenVerteilung& daten) {
                NotenVerteilungChart::malen(painter, rect, daten, LightTheme::theme().primaryColor);
            }};
}

// Has to run before a print action is used; a second call just sets the same callbacks again.
void installPdfHooks()
{
    HubHooks& hooks = hubHooks();
    hooks.printSitzplan = [](QWidget* context, double breite, double hoehe) {
        showPdfPreview(context, sitzplanPdf(breite, hoehe));
    };
    hooks.printPdfNoten = [](QWidget* context) { showPdfPreview(context, notenPdf()); };
    lnwHooks().printPdf = [](const LNW& lnw, QWidget* context) {
        showPdfPreview(context, printPdf(lnw, lnwDiagramm()));
    };
    lnwHooks().printPdfFs = [](const LNW& lnw, QWidget* context) {
        showPdfPreview(context, printPdfFs(lnw, lnwDiagramm()));
    };
}

} // namespace kobrix
