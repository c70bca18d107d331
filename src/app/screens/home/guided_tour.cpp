#include "screens/home/guided_tour.h"

#include "models/box_keys.h"
#include "platform/app_logger.h"
#include "screens/home/guided_tour_card.h"
#include "screens/home/guided_tour_geometry.h"
#include "screens/home/guided_tour_texts.h"
#include "styles/palette.h"
#include "ui/rounded_box_button.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <exception>

namespace kobrix {

namespace {

// The mask under the colour filter: black at 10 % over the whole window.
constexpr int kMaskAlpha = 26;
// The filter colour: black at 70 %.
constexpr int kFilterAlpha = 179;

} // namespace

GuidedTour::GuidedTour(wisp::Box<wisp::Value> settings, QWidget* host)
    : QWidget(host), m_settings(std::move(settings)), m_host(host)
{
    setObjectName(QStringLiteral("tourDimmer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);

    m_card = new GuidedTourCard([this] { setTourStep(nextTourStep(m_step)); }, host);

    RoundedBoxButton::Look look;
    look.fill = palette::pink;
    look.disabledFill = palette::pink;
    look.label = tourButtonText(0);
    look.fontSize = 25;
    look.height = tourButtonRect({}).height();
    look.width = tourButtonRect({}).width();
    m_button = new RoundedBoxButton([this] { onButton(); }, look, host);
    m_button->setObjectName(QStringLiteral("tourButton"));
    QFont bold = m_button->font();
    bold.setWeight(QFont::Bold);
    m_button->setFont(bold);
    m_button->setCursor(Qt::PointingHandCursor);

    hide();
    m_card->hide();
    m_button->hide();
    host->installEventFilter(this);
}

GuidedTour::~GuidedTour()
{
    // The card and the button live in the host beside the dimmer.
    m_host->removeEventFilter(this);
    delete m_card.data();
    delete m_button.data();
}

void GuidedTour::setTourStep(int step)
{
    if (step < 0 || step >= kTourSteps)
        step = kNoTourStep;
    m_step = step;
    const bool shown = step != kNoTourStep;
    if (shown) {
        relayout();
        raiseLayers();
    }
    setVisible(shown);
    m_button->setVisible(shown);
    m_card->setVisible(shown);
    update();
    emit tourStepChanged(step);
}

void GuidedTour::onButton()
{
    if (m_step != kTourSteps - 1) {
        setTourStep(nextTourStep(m_step));
        return;
    }
    // The tour ends whether or not the note reaches the settings box.
    try {
        write(m_settings, settingskeys::kFirstStartHome, false);
    } catch (const std::exception& e) {
        appLogger().warning(QStringLiteral("Guided tour: firstStartHome not stored: ") + QString::fromUtf8(e.what()));
    }
    setTourStep(kNoTourStep);
}

void GuidedTour::relayout()
{
    const QSize window = m_host->size();
    setGeometry(QRect(QPoint(), window));
    m_button->setLabel(tourButtonText(m_step));
    m_button->setGeometry(tourButtonRect(window).toRect());
    m_card->showStep(m_step, window);
}

void GuidedTour::raiseLayers()
{
    m_raiseQueued = false;
    // Bottom to top: dimmer, button, card.
    raise();
    m_button->raise();
    m_card->raise();
}

bool GuidedTour::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && m_step != kNoTourStep) {
        if (event->type() == QEvent::Resize) {
            relayout();
        } else if (event->type() == QEvent::ChildAdded && !m_raiseQueued) {
            // What the host adds later would lie above the tour.
            m_raiseQueued = true;
            QTimer::singleShot(0, this, [this] {
                if (m_step != kNoTourStep)
                    raiseLayers();
                m_raiseQueued = false;
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

const QImage& GuidedTour::dimmerLayer()
{
    const qreal dpr = devicePixelRatioF();
    const QSize px(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
    if (m_layerStep == m_step && m_layer.size() == px && m_layer.devicePixelRatio() == dpr)
        return m_layer;

    // A mask of faint black with the hole opaque on it, then the filter
    // colour drawn source-out over it: where the mask is opaque nothing is
    // left (the hole is clear), elsewhere the filter colour less the mask's
    // share.
    m_layer = QImage(px, QImage::Format_ARGB32_Premultiplied);
    m_layer.setDevicePixelRatio(dpr);
    m_layer.fill(palette::black(kMaskAlpha));
    QPainter p(&m_layer);
    p.setRenderHint(QPainter::Antialiasing);
    if (const auto hole = tourHole(m_step, size())) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(hole->rect, hole->radius, hole->radius);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOut);
    p.fillRect(QRectF(QPointF(), size()), palette::black(kFilterAlpha));
    p.end();
    m_layerStep = m_step;
    return m_layer;
}

void GuidedTour::paintEvent(QPaintEvent*)
{
    if (m_step == kNoTourStep)
        return;
    QPainter p(this);
    p.drawImage(QPointF(), dimmerLayer());
}

} // namespace kobrix
