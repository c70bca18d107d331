#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <QWidget>

namespace kobrix {

// A painted horizontal slider over whole steps from minimum() to maximum(),
// left to right or right to left: a rounded track, the part from the low
// end to the handle filled in the track colour, a round light knob with an
// optional glyph, optional marks "|" and labels under the track. A press or
// a drag moves the handle to the nearest step, the arrow keys by one step;
// every move by the user emits stepChanged once per new step. setStep() never
// emits. Disabled, it takes no input and shows neither the fill nor the
// knob's outline.
class StepSlider : public QWidget {
    Q_OBJECT
public:
    struct Label {
        int step = 0;
        QString text;
        bool hervorgehoben = false; // larger, bold, in the track colour
    };

    explicit StepSlider(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    // The low end at the right.
    void setReversed(bool reversed);
    bool reversed() const { return m_reversed; }
    // Moved into the range.
    void setStep(int step);
    int step() const { return m_step; }

    void setTrackColor(const QColor& color);
    void setGlyph(const QString& glyph);
    void setMarks(const QVector<int>& steps);
    void setLabels(const QVector<Label>& labels);
    const QVector<Label>& labels() const { return m_labels; }
    // A text over the handle, always or only while the handle is dragged.
    void setHandleText(const QString& text, bool onlyWhileDragged);
    QString handleText() const { return m_handleText; }

    // The x of a step's place on the track, in widget coordinates.
    double positionOf(int step) const;
    // The step nearest to x.
    int stepAt(double x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void stepChanged(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveTo(int step);
    double trackY() const;

    int m_min = 0;
    int m_max = 10;
    int m_step = 0;
    bool m_reversed = false;
    bool m_dragging = false;
    QColor m_track;
    QString m_glyph;
    QVector<int> m_marks;
    QVector<Label> m_labels;
    QString m_handleText;
    bool m_handleTextWhileDragged = false;
};

} // namespace kobrix
