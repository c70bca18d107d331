#pragma once

// A document of fixed A4 landscape pages. Each page has its margins and a
// builder that makes its content; the builders run only when the document is
// written (toPdf) or printed (paint), so the pages show the stored data of
// that moment. Nothing is written to disk here.

#include "models/pdf/pdf_layout.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;

namespace kobrix::pdf {

// A4 turned to landscape, in points.
inline constexpr double kSeiteBreite = 297.0 / 25.4 * 72.0; // 841.89
inline constexpr double kSeiteHoehe = 210.0 / 25.4 * 72.0;  // 595.28

class Document {
public:
    // Makes the content of a page whose content area has the given size.
    using PageBuilder = std::function<ItemPtr(QSizeF content)>;

    void addPage(Sides margins, PageBuilder build);
    int pageCount() const { return int(m_pages.size()); }

    // The document as PDF bytes, 1 unit = 1 point, with `title` as its
    // title. Whatever a page builder throws is passed on; nothing is
    // returned then.
    QByteArray toPdf(const QString& title = {}) const;
    // Runs every page builder, then paints the pages on `device` (a
    // printer set to the whole sheet, or the PDF writer), one page each.
    void paint(QPagedPaintDevice& device) const;

private:
    struct Page {
        Sides margins;
        PageBuilder build;
    };
    std::vector<Page> m_pages;
};

} // namespace kobrix::pdf

namespace kobrix {

// A document with the base name of its file (without ".pdf").
struct PdfAuftrag {
    pdf::Document document;
    QString name;
};

} // namespace kobrix
