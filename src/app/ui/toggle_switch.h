#pragma once

#include <QAbstractButton>

namespace kobrix {

// An on/off switch: a rounded track with a round thumb that sits right when
// on. Checkable; a click toggles it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

} // namespace kobrix
