#pragma once

#include <QColor>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace kobrix {

// A round clock face with the hour numbers "1" to "12" and hour, minute and
// second hands. It starts at the application's current time and keeps time
// by itself, moving on every second.
class AnalogClock : public QWidget {
    Q_OBJECT
public:
    explicit AnalogClock(QWidget* parent = nullptr);

    // Numbers, ticks and the hour and minute hands.
    void setColor(const QColor& color);
    QColor color() const { return m_color; }
    // The time the hands show.
    QTime time() const { return m_time; }

    QSize sizeHint() const override { return {120, 120}; }
    QSize minimumSizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();

    QTimer m_timer;
    QTime m_time;
    QColor m_color = Qt::black;
};

} // namespace kobrix
