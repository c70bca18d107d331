#include "models/pdf/pdf_document.h"

#include "styles/fonts.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace kobrix::pdf {

void Document::addPage(Sides margins, PageBuilder build)
{
    m_pages.push_back({margins, std::move(build)});
}

QByteArray Document::toPdf(const QString& title) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator(QString());
        writer.setTitle(title);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        paint(writer);
    }
    return buffer.data();
}

void Document::paint(QPagedPaintDevice& device) const
{
    // All content first: a builder that fails leaves the device untouched.
    std::vector<ItemPtr> contents;
    for (const Page& page : m_pages)
        contents.push_back(page.build(QSizeF(kSeiteBreite - page.margins.left - page.margins.right,
                                             kSeiteHoehe - page.margins.top - page.margins.bottom)));
    // The bundled Roboto, also where the program did not start (tests, tools).
    loadAppFonts();
    const Context context(device);
    const double devicePerPoint = device.logicalDpiX() / 72.0;
    QPainter painter(&device);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        const Page& page = m_pages[i];
        painter.save();
        painter.scale(devicePerPoint, devicePerPoint);
        const QRectF area(page.margins.left, page.margins.top, kSeiteBreite - page.margins.left - page.margins.right,
                          kSeiteHoehe - page.margins.top - page.margins.bottom);
        painter.setClipRect(area);
        if (contents[i]) {
            const QSizeF size = contents[i]->measure(context, area.size());
            contents[i]->paint(painter, context, QRectF(area.topLeft(), size));
        }
        painter.restore();
    }
}

} // namespace kobrix::pdf
