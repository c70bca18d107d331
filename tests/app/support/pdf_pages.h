#pragma once

// PDF bytes opened with QPdfDocument, for looking at what a document holds:
// its pages, their sizes, texts and pixels.

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>

namespace kobrix::test {

class PdfPages {
public:
    explicit PdfPages(const QByteArray& bytes) : m_bytes(bytes)
    {
        m_buffer.setData(m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_doc.load(&m_buffer);
        QElapsedTimer waited;
        waited.start();
        while (m_doc.status() == QPdfDocument::Status::Loading && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    bool ok() const { return m_doc.status() == QPdfDocument::Status::Ready; }
    int count() const { return m_doc.pageCount(); }
    QSizeF size(int page) const { return m_doc.pagePointSize(page); }
    QString text(int page) { return m_doc.getAllText(page).text(); }
    // Where `needle` stands on the page (first found from text position
    // `from` on), in points; empty when it does not.
    QRectF where(int page, const QString& needle, qsizetype from = 0)
    {
        const QString all = text(page);
        const int at = int(all.indexOf(needle, from));
        if (at < 0)
            return {};
        return m_doc.getSelectionAtIndex(page, at, int(needle.size())).boundingRectangle();
    }
    // The page on white paper at 1 pixel per point (or `scale` pixels per point).
    QImage image(int page, double scale = 1.0)
    {
        const QSize s = (size(page) * scale).toSize();
        QImage paper(s, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, m_doc.render(page, s));
        return paper;
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_doc;
};

} // namespace kobrix::test
