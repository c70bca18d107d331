#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kobrix {

// A short message in a coloured box centred over the window of its context,
// which it dims, for a number of seconds; a click anywhere on it closes it
// early. It does not wait: the caller goes on, and the toast deletes itself.
class Toast : public QWidget {
    Q_OBJECT
public:
    Toast(QWidget* window, const QString& text, const QColor& color, int seconds);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();
    QWidget* m_box;
    bool m_finished = false;
};

// Shows `text` (plain, white) on `color` over the window of `context` for
// `seconds`; returns the toast (objectName "toast"), or null without a context.
Toast* showToast(QWidget* context, const QString& text, const QColor& color, int seconds = 4);

} // namespace kobrix
