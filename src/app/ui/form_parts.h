#pragma once

// Small parts of forms: the red cross that empties a field.

#include <QToolButton>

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

} // namespace kobrix
