#pragma once

#include "screens/home/guided_tour_card.h"
#include "ui/rounded_box_button.h"
#include "wisp/binary/value.h"
#include "wisp/box/box.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace kobrix {

// The guided tour of the home screen, laid over its host (the home screen)
// in three layers above everything the host shows: the dimmer, which
// darkens the whole host except the current step's hole, the step button
// ("weiter >", on the last step "fertig") in the bottom-right corner, and
// the step's card. All three follow the host's size. Taps on the dimmed
// area and the hole reach the host beneath; the card and the button take
// their own.
//
// tourStep -1 shows nothing; 0 to 7 shows that step. A tap on the card, and
// on the button of steps 0 to 6, goes to the next step (from 7 to 0 for the
// card); the button of step 7 ends the tour and stores firstStartHome false
// in the settings box, without waiting for the write.
class GuidedTour : public QWidget {
    Q_OBJECT
public:
    GuidedTour(wisp::Box<wisp::Value> settings, QWidget* host);
    ~GuidedTour() override;

    int tourStep() const { return m_step; }
    // Shows `step` (0..7) or, with -1, takes the tour away.
    void setTourStep(int step);
    // Begins the tour at step 0, also while one is shown.
    void start() { setTourStep(0); }

    GuidedTourCard* card() const { return m_card; }
    RoundedBoxButton* stepButton() const { return m_button; }

signals:
    void tourStepChanged(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onButton();
    void relayout();
    void raiseLayers();
    const QImage& dimmerLayer();

    wisp::Box<wisp::Value> m_settings;
    QWidget* m_host;
    QPointer<GuidedTourCard> m_card;
    QPointer<RoundedBoxButton> m_button;
    int m_step = -1;
    bool m_raiseQueued = false;
    // The dimmer as last drawn, with the step and size it was drawn for.
    QImage m_layer;
    int m_layerStep = -2;
};

} // namespace kobrix
