#pragma once

#include "styles/palette.h"

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace kobrix {

// A ring that counts down a length of time: full at the start, empty when
// the time is up, draining continuously from twelve o'clock (clockwise, or
// the other way round when mirrored), with round ends. A text (the minutes
// left, say) may stand in its centre. It repaints once a second.
class CountdownRing : public QWidget {
    Q_OBJECT
public:
    explicit CountdownRing(QWidget* parent = nullptr);

    // Starts over: `lengthSeconds` in all, of which `elapsedSeconds` have passed.
    void start(double lengthSeconds, double elapsedSeconds);
    void setMirrored(bool mirrored);
    void setColors(const QColor& fill, const QColor& track, const QColor& inside);
    void setStrokeWidth(double width);
    void setText(const QString& text, const QColor& color, double pixelSize);

    // The share of the length still left now (1 full, 0 empty).
    double remainingFraction() const;
    double lengthSeconds() const { return m_length; }
    QString text() const { return m_text; }
    QColor fillColor() const { return m_fill; }
    QColor textColor() const { return m_textColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_length = 0;
    double m_elapsedAtStart = 0;
    QElapsedTimer m_clock;
    QTimer m_tick;
    bool m_mirrored = false;
    QColor m_fill = Qt::green;
    QColor m_track = palette::black12;
    QColor m_inside = Qt::white;
    double m_stroke = 7;
    QString m_text;
    QColor m_textColor = Qt::black;
    double m_textSize = 14;
};

} // namespace kobrix
