/*
 * Shows a finished PDF document in a page with buttons to print and save it. showPdfPreview()
 * looks for a navigator and pushes the page, whose constructor renders the document to bytes and
 * loads them through a buffer into the PDF view. Printing and saving don't use those bytes but
 * produce the document anew from m_document. An exception while rendering or printing ends in
 * fehler(), which logs it and swaps the view for the error text.
 */
#include "screens/pdf/pdf_preview.h"

#include "platform/app_logger.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "styles/palette.h"
#include "ui/dialog_title_bar.h"
#include "ui/plain_label.h"
#include "ui/shell/navigator.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace kobrix {

const QString PdfPreviewPage::kFehlertext = QStringLiteral("Das PDF konnte nicht erstellt werden.");

namespace {

QToolButton* barButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(text);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::white);
    b->setPalette(pal);
    QFont f = b->font();
    f.setPixelSize(14);
    b->setFont(f);
    return b;
}

} // namespace

PdfPreviewPage::PdfPreviewPage(pdf::Document document, QString name, QWidget* parent)
    : QWidget(parent), m_document(std::move(document)), m_name(std::move(name))
{
    setObjectName(QStringLiteral("PdfPreviewPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The navigator is looked up on the click, not now, because the page is built without a parent
    // and is placed in one only later.
    QWidget* bar = dialogTitleBar(QStringLiteral("PDF-Vorschau"), Qt::AlignLeft | Qt::AlignVCenter, [this] {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* navigator = qobject_cast<Navigator*>(w)) {
                navigator->pop();
                return;
            }
    });
    bar->setFixedHeight(40);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, palette::blueGrey);
    bar->setPalette(pal);
    // The cast is unchecked and relies on dialogTitleBar() giving the bar a QHBoxLayout.
    auto* barLayout = static_cast<QHBoxLayout*>(bar->layout());
    m_drucken = barButton(QStringLiteral("Drucken"), QStringLiteral("printButton"), bar);
    auto* speichern = barButton(QStringLiteral("Speichern"), QStringLiteral("saveButton"), bar);
    const PrintService* service = currentPlatform().printService;
    // Asked once while the page is built; a printer set up later shows only in a new preview.
    const bool drucker = service && service->canPrint();
    m_drucken->setVisible(drucker);
    // Without a printer the bar says why there is no "Drucken".
    auto* ohneDrucker = plainLabel(QStringLiteral("Kein Drucker eingerichtet – du kannst das PDF speichern."), bar);
    ohneDrucker->setObjectName(QStringLiteral("noPrinterNote"));
    setTextColor(ohneDrucker, Qt::white);
    ohneDrucker->setVisible(!drucker);
    barLayout->addWidget(ohneDrucker);
    barLayout->addSpacing(8);
    barLayout->addWidget(m_drucken);
    barLayout->addWidget(speichern);
    connect(m_drucken, &QToolButton::clicked, this, &PdfPreviewPage::drucken);
    connect(speichern, &QToolButton::clicked, this, &PdfPreviewPage::speichern);
    layout->addWidget(bar);

    m_inhalt = new QStackedWidget(this);
    m_buffer = new QBuffer(this);
    m_pdf = new QPdfDocument(this);
    m_view = new QPdfView(m_inhalt);
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    // QPdfView applies a zoom factor only in custom mode, and zoomAnpassen() sets one.
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setDocument(m_pdf);
    m_fehler = plainLabel(kFehlertext, m_inhalt);
    m_fehler->setObjectName(QStringLiteral("pdfError"));
    m_fehler->setAlignment(Qt::AlignCenter);
    m_inhalt->addWidget(m_view);
    m_inhalt->addWidget(m_fehler);
    layout->addWidget(m_inhalt, 1);

    zeigen();
}

// Detaches by hand because the child objects are deleted only after this class's own members, the
// bytes among them.
PdfPreviewPage::~PdfPreviewPage()
{
    // The view lets go of the document before the bytes it reads go.
    m_view->setDocument(nullptr);
    m_pdf->close();
}

QString PdfPreviewPage::fileName() const
{
    return safeFileBase(m_name) + QStringLiteral(".pdf");
}

void PdfPreviewPage::zeigen()
{
    QByteArray bytes;
    try {
        // Rendered into a local first, so a failure leaves the document and buffer as they were.
        bytes = m_document.toPdf(m_name);
    } catch (const std::exception&) {
        fehler("shown");
        return;
    }
    // The order matters: the document stops reading before its buffer closes, and QBuffer refuses
    // new data while it is open.
    m_pdf->close();
    m_buffer->close();
    m_bytes = bytes;
    m_buffer->setData(m_bytes);
    m_buffer->open(QIODevice::ReadOnly);
    // The buffer stays open afterwards because the document goes on reading pages from it.
    m_pdf->load(m_buffer);
    m_inhalt->setCurrentWidget(m_view);
    zoomAnpassen();
}

void PdfPreviewPage::drucken()
{
    PrintService* service = currentPlatform().printService;
    if (!service)
        return;
    try {
        // The service supplies the device and the document paints itself on it, so the print
        // doesn't go through the preview's bytes.
        service->print(this, m_name + QStringLiteral(".pdf"),
                       [this](QPagedPaintDevice& device) { m_document.paint(device); });
    } catch (const std::exception&) {
        fehler("printed");
    }
}

void PdfPreviewPage::speichern()
{
    PrintService* service = currentPlatform().printService;
    if (!service)
        return;
    QByteArray bytes;
    try {
        // Renders again instead of taking m_bytes, so saving doesn't depend on what the preview
        // managed to load.
        bytes = m_document.toPdf(m_name);
    } catch (const std::exception&) {
        fehler("saved");
        return;
    }
    service->saveCopy(this, fileName(), bytes);
}

void PdfPreviewPage::fehler(const char* was)
{
    // The pages hold pupils' names and grades: the log says only that it failed.
    appLogger().warning(QStringLiteral("PDF preview: the document could not be ") + QLatin1String(was) +
                        QLatin1Char('.'));
    m_inhalt->setCurrentWidget(m_fehler);
}

// Sets the zoom so that the first page fills the usable width. A page of 595 points at 96 dpi is
// 793 pixels wide; with 1000 pixels free and a window 800 high, the limit 1.2 * 800 = 960 applies
// and the factor is 960 / 793 = 1.21.
void PdfPreviewPage::zoomAnpassen()
{
    // Before anything is loaded there is no page 0 to measure.
    if (m_pdf->pageCount() == 0)
        return;
    // As wide as the view allows, at most 1.2 × the window's height.
    const double seite = m_pdf->pagePointSize(0).width() * logicalDpiX() / 72.0;
    const int rand = m_view->documentMargins().left() + m_view->documentMargins().right();
    const double platz = m_view->viewport()->width() - rand;
    const double breite = std::min(platz, 1.2 * window()->height());
    // A page not yet laid out can have less width than its margins, and a zero page width would be
    // a divisor; either way the old zoom stays.
    if (seite > 0 && breite > 0)
        m_view->setZoomFactor(breite / seite);
}

void PdfPreviewPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    zoomAnpassen();
}

void PdfPreviewPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first zoom is worked out in the constructor, when window() is still the page itself;
    // only now does its height belong to the real window.
    zoomAnpassen();
}

void showPdfPreview(QWidget* context, PdfAuftrag auftrag)
{
    // The nearest navigator above context wins, so the preview opens where the action came from;
    // the application's own is the fallback, also for a null context.
    Navigator* navigator = nullptr;
    for (QWidget* w = context; w && !navigator; w = w->parentWidget())
        navigator = qobject_cast<Navigator*>(w);
    if (!navigator)
        navigator = NavigationService::navigatorKey();
    // With no navigator at all the document is dropped without a message.
    if (!navigator)
        return;
    navigator->push(new PdfPreviewPage(std::move(auftrag.document), auftrag.name));
}

} // namespace kobrix
