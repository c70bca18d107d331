#pragma once

// Small parts of forms: the red cross that empties a field,
// labels of plain text, and the red line that shows a store error.

#include <QToolButton>

class QLabel;

namespace kobrix {

// The small red cross beside a form field or a bar that empties it.
class SmallClearButton : public QToolButton {
    Q_OBJECT
public:
    explicit SmallClearButton(const QString& toolTip = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label of plain text (data text is never read as rich text), at
// `pixelSize` (0: the default size), upright or in italics.
QLabel* plainLabel(const QString& text, QWidget* parent, double pixelSize = 0, bool italic = false);

// The hidden red line under a form where a store error is shown (objectName `name`).
QLabel* storeErrorLabel(const QString& name, QWidget* parent);

} // namespace kobrix
