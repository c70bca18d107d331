#pragma once

// A small line chart painted with QPainter: smoothed lines with a dot at
// every point, a grid, a frame and axis labels from a LineChartDaten. A new
// description moves the points there linearly in 250 ms.

#include "models/schueler/line_chart_data.h"

#include <QPainterPath>
#include <QVariantAnimation>
#include <QWidget>

namespace kobrix {

class LineChart : public QWidget {
    Q_OBJECT
public:
    explicit LineChart(QWidget* parent = nullptr);

    // Shows `daten`; lines whose points keep their number move there.
    void setDaten(const LineChartDaten& daten);
    const LineChartDaten& daten() const { return m_ziel; }

    // The control points of the smoothed curve through `punkte` (tangent
    // factor 0.35, points in ascending x), two per segment; with `klemmen`
    // their y stays between the segment's end points. Their x always stays
    // within the segment's, so the curve never runs back in time; the two
    // points of a segment without width are its ends (a straight line).
    static std::vector<QPointF> kontrollpunkte(const std::vector<QPointF>& punkte, bool klemmen);
    // The smoothed curve through `punkte` in their own coordinates.
    static QPainterPath kurve(const std::vector<QPointF>& punkte, bool klemmen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineChartDaten gezeigt() const;

    LineChartDaten m_von;
    LineChartDaten m_ziel;
    QVariantAnimation m_animation;
};

} // namespace kobrix
