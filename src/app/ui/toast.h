#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kobrix {

// A short message in a coloured box centred over the window of its context,
// which it dims, for a number of seconds; a click anywhere on it closes it
// early. It does not wait: the caller goes on, and the toast deletes itself.
// How a toast looks beyond its colour.
struct ToastStyle {
    QColor textColor = Qt::white;
    int width = 0;     // 0: the window's width less 40, from 200 to 520
    bool dim = true;   // the window beneath is dimmed
    int fontSize = 16; // pixels
};

class Toast : public QWidget {
    Q_OBJECT
public:
    Toast(QWidget* window, const QString& text, const QColor& color, int seconds, const ToastStyle& style = {});

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();
    QWidget* m_box;
    bool m_dim;
    bool m_finished = false;
};

// Shows `text` (plain, white) on `color` over the window of `context` for
// `seconds`; returns the toast (objectName "toast"), or null without a context.
Toast* showToast(QWidget* context, const QString& text, const QColor& color, int seconds = 4,
                 const ToastStyle& style = {});

} // namespace kobrix
