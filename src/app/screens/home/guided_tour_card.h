#pragma once

#include <QSizeF>
#include <QTextDocument>
#include <QWidget>

#include <functional>

namespace kobrix {

// The text card of one step of the guided tour: the step's styled runs,
// centred, at the tour's text size, in a box with a border of 3 in the
// primary colour and corners of radius 5, white on step 0 and light blue on
// the others. It places itself in its parent by the step's placement for the
// window size it is given. A tap on it runs onTap.
class GuidedTourCard : public QWidget {
public:
    explicit GuidedTourCard(std::function<void()> onTap, QWidget* parent = nullptr);

    // Lays out `step` for a window of `window` and moves there.
    void showStep(int step, QSizeF window);

    int step() const { return m_step; }
    // The laid-out text, for readers that need its runs.
    const QTextDocument& document() const { return m_document; }
    QColor background() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textRect() const;

    QTextDocument m_document;
    int m_step = -1;
    QMarginsF m_padding;
};

} // namespace kobrix
