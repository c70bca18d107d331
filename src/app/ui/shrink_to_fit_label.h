#pragma once

#include <QColor>
#include <QWidget>

namespace kobrix {

// Plain text in a box with rounded corners and a border, wrapped and drawn
// at the largest pixel size between minPx and maxPx at which it fits the box
// in at most maxLines lines (minPx when nothing fits; the rest is cut off).
// Equal sizes make a fixed size.
class ShrinkToFitLabel : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor text = Qt::black;
        QColor border = Qt::transparent;
        QColor background = Qt::transparent;
        double radius = 0;
        double minPx = 12;
        double maxPx = 12;
        int maxLines = 0; // 0: no limit
        int padding = 8;
    };

    ShrinkToFitLabel(const QString& text, const Look& look, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setLook(const Look& look);
    const Look& look() const { return m_look; }
    // The pixel size the text is drawn at in the current size.
    int fittedPixelSize() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_text;
    Look m_look;
};

} // namespace kobrix
