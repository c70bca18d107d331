#pragma once

// The grade distribution of an assessment as a bar chart painted with
// QPainter: six bars (grades 1 to 6, or the upper school's point groups)
// in percent of the participants, a pink line at the mean, grid lines every
// 5 % and labels at 10 % to 80 %. The same painting goes into a widget and
// into a given painter (the evaluation PDF). New heights move there
// linearly in 150 ms.

#include "models/lnw/schluessel_werte.h"

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class QPainter;

namespace kobrix {

class NotenVerteilungChart : public QWidget {
    Q_OBJECT
public:
    explicit NotenVerteilungChart(QWidget* parent = nullptr);

    void setDaten(const NotenVerteilung& daten);
    const NotenVerteilung& daten() const { return m_ziel; }

    // Width to height 1.6, with 16 above the chart.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Paints `daten` into `rect` (16 of it above the chart), bars in
    // `primaer` at half opacity.
    static void malen(QPainter& painter, const QRectF& rect, const NotenVerteilung& daten, const QColor& primaer);
    // The plot area (inside the axis labels) of a chart painted into `rect`.
    static QRectF plotBereich(const QRectF& rect);
    // The step of the % labels on a plot `hoehe` high that reaches `maximum`
    // %: every 10 %, or every 20, 30 … % where the labels would otherwise
    // stand closer than their own height.
    static int beschriftungsSchritt(double hoehe, double maximum);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NotenVerteilung m_von;
    NotenVerteilung m_ziel;
    bool m_gesetzt = false;
    QVariantAnimation m_animation;
};

} // namespace kobrix
