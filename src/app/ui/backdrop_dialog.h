#pragma once

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPointer>

#include <optional>

class QVBoxLayout;

namespace kobrix {

// A modal dialog in the manner of the whole program: a frameless backdrop
// over the parent's window (dimmed by black at 54 % unless set otherwise)
// with the dialog's panel in its centre. A click on
// the backdrop, outside the panel, closes the dialog (rejected) unless that
// was switched off; Escape closes it as usual.
class BackdropDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackdropDialog(QWidget* parent = nullptr);

    // Layout of the centred panel; the content goes here.
    QVBoxLayout* panelLayout() const { return m_panelLayout; }
    QWidget* panel() const { return m_panel; }

    void setPanelColor(const QColor& color);
    void setPanelRadius(double radius);
    void setBarrierColor(const QColor& color);
    void setBarrierDismissible(bool dismissible) { m_dismissible = dismissible; }
    // With an anchor (a control of the window beneath) the panel stands
    // beside it (pickerGeometry) instead of in the centre; nullptr: centred.
    void setPanelAnchor(const QWidget* anchor);

    // Whether backdrops show a picture of the window beneath instead of
    // being see-through: on X11 by default (an X server may run without
    // compositing). Tests set it; no value returns to the platform's default.
    static bool picturesBeneath();
    static void setPicturesBeneath(std::optional<bool> pictures);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_panel;
    QVBoxLayout* m_panelLayout;
    QColor m_barrier;
    // What lay beneath, where windows cannot be see-through.
    // What lay beneath, where windows cannot be see-through; taken anew
    // after the window beneath repaints (a page rebuilt while the dialog is
    // open shows as it is now).
    QPixmap m_beneath;
    QWidget* m_beneathWindow = nullptr;
    bool m_pictureQueued = false;
    void takePictureBeneath();
    bool m_dismissible = true;
    QPointer<const QWidget> m_anchor;
    void placePanel();
};

} // namespace kobrix
