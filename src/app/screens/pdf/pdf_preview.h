#pragma once

// The screen every PDF document ends on: its pages one below the other, with
// "Drucken" (when a printer is there) and "Speichern" in the bar. Every
// request builds the document anew from the stored data.

#include "models/pdf/pdf_document.h"

#include <QByteArray>
#include <QWidget>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QStackedWidget;
class QToolButton;

namespace kobrix {

class PdfPreviewPage : public QWidget {
    Q_OBJECT
public:
    // `name` is the base name: the print job is "<name>.pdf", the offered
    // file the same made into one safe file name.
    PdfPreviewPage(pdf::Document document, QString name, QWidget* parent = nullptr);
    ~PdfPreviewPage() override;

    const QString& name() const { return m_name; }
    // "<name>.pdf" with the name as one file-name component.
    QString fileName() const;

    static const QString kFehlertext;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void zeigen();
    void drucken();
    void speichern();
    void fehler(const char* was);
    void zoomAnpassen();

    pdf::Document m_document;
    QString m_name;
    QByteArray m_bytes;
    QBuffer* m_buffer;
    QPdfDocument* m_pdf;
    QPdfView* m_view;
    QLabel* m_fehler;
    QStackedWidget* m_inhalt;
    QToolButton* m_drucken;
};

// Pushes the preview of `auftrag` on the navigator that shows `context` (the
// root navigator when none does).
void showPdfPreview(QWidget* context, PdfAuftrag auftrag);

} // namespace kobrix
