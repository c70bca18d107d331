#pragma once

#include <QAbstractButton>
#include <QColor>

#include <optional>

namespace kobrix {

// An on/off switch: a rounded track with a round thumb that sits right when
// on. Checkable; a click toggles it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    // Thumb and track while on and off, in place of the theme's.
    struct Colors {
        QColor onThumb;
        QColor onTrack;
        QColor offThumb;
        QColor offTrack;
    };
    void setColors(const Colors& colors);
    // Drawn at this share of the usual size (1 by default).
    void setScale(double scale);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    std::optional<Colors> m_colors;
    double m_scale = 1.0;
};

} // namespace kobrix
