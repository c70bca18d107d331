#include "ui/backdrop_dialog.h"

#include "styles/palette.h"
#include "ui/picker_placement.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// The dialog's panel: a filled rounded rectangle.
class DialogPanel : public QWidget {
public:
    explicit DialogPanel(QWidget* parent) : QWidget(parent) {}

    QColor color = Qt::white;
    double radius = 4;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

std::optional<bool>& picturesBeneathSetting()
{
    static std::optional<bool> setting;
    return setting;
}

} // namespace

bool BackdropDialog::picturesBeneath()
{
    if (const auto& setting = picturesBeneathSetting())
        return *setting;
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void BackdropDialog::setPicturesBeneath(std::optional<bool> pictures)
{
    picturesBeneathSetting() = pictures;
}

BackdropDialog::BackdropDialog(QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog),
      m_panel(new DialogPanel(this)), m_panelLayout(new QVBoxLayout(m_panel)),
      // Dims what lies beneath (black at 54 %), so a white panel stands out.
      m_barrier(palette::black(0x8A))
{
    // An X server may run without compositing, and a see-through window
    // would show black there; such a backdrop shows a picture of the window
    // beneath instead.
    if (!picturesBeneath())
        setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(40, 24, 40, 24);
    outer->addWidget(m_panel, 0, Qt::AlignCenter);
}

void BackdropDialog::setPanelColor(const QColor& color)
{
    static_cast<DialogPanel*>(m_panel)->color = color;
    m_panel->update();
}

void BackdropDialog::setPanelRadius(double radius)
{
    static_cast<DialogPanel*>(m_panel)->radius = radius;
    m_panel->update();
}

void BackdropDialog::setPanelAnchor(const QWidget* anchor)
{
    m_anchor = anchor;
    // An anchored panel is placed by hand, a centred one by the layout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->removeWidget(m_panel);
    if (!anchor)
        outer->addWidget(m_panel, 0, Qt::AlignCenter);
    placePanel();
}

void BackdropDialog::placePanel()
{
    if (!m_anchor)
        return;
    const QRect anchor(mapFromGlobal(m_anchor->mapToGlobal(QPoint(0, 0))), m_anchor->size());
    m_panel->setGeometry(pickerGeometry(m_panel->sizeHint(), anchor, rect().adjusted(8, 8, -8, -8)));
}

void BackdropDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placePanel();
}

void BackdropDialog::setBarrierColor(const QColor& color)
{
    m_barrier = color;
    update();
}

void BackdropDialog::showEvent(QShowEvent* event)
{
    // Cover the window the dialog belongs to, or the screen without one.
    if (QWidget* owner = parentWidget()) {
        setGeometry(owner->window()->geometry());
        if (picturesBeneath() && !m_beneathWindow) {
            m_beneathWindow = owner->window();
            m_beneathWindow->installEventFilter(this);
            m_beneath = m_beneathWindow->grab();
        }
    } else if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    placePanel();
    QDialog::showEvent(event);
}

void BackdropDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_beneath.isNull()) {
        p.drawPixmap(rect(), m_beneath);
        p.fillRect(rect(), m_barrier);
        return;
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), m_barrier);
}

bool BackdropDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The window beneath repaints after a change (often one the dialog made):
    // the picture is taken anew on the next turn, once that paint is done.
    if (watched == m_beneathWindow && event->type() == QEvent::UpdateRequest && !m_pictureQueued) {
        m_pictureQueued = true;
        QTimer::singleShot(0, this, &BackdropDialog::takePictureBeneath);
    }
    return QDialog::eventFilter(watched, event);
}

void BackdropDialog::takePictureBeneath()
{
    m_pictureQueued = false;
    if (!m_beneathWindow || !isVisible())
        return;
    m_beneath = m_beneathWindow->grab();
    update();
}

void BackdropDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_dismissible && !m_panel->geometry().contains(event->position().toPoint())) {
        event->accept();
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

} // namespace kobrix
