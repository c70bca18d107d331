/*
 * Lays a child widget over a whole window, with a message box in its middle, and removes it after
 * a time. The constructor builds and places the box, starts the timer and shows the result, so
 * creating a Toast is enough. The timer and a click both end in finish(), which announces the end
 * once and then closes, and closing deletes the object. An event filter on the window keeps cover
 * and box in place.
 */
#include "ui/toast.h"

#include "styles/palette.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace kobrix {

namespace {

const QColor kDim = palette::black35;

} // namespace

Toast::Toast(QWidget* window, const QString& text, const QColor& color, int seconds, const ToastStyle& style)
    : QWidget(window), m_dim(style.dim)
{
    setObjectName(QStringLiteral("toast"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("toastBox"));
    // Clicks on the box reach the toast beneath it, whose mousePressEvent closes it.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_box->setAutoFillBackground(true);
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::WindowText, style.textColor);
    m_box->setPalette(pal);
    auto* layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(24, 16, 24, 16);
    auto* label = new QLabel(text, m_box);
    label->setObjectName(QStringLiteral("toastText"));
    // Markup in the text is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPixelSize(style.fontSize);
    label->setFont(f);
    layout->addWidget(label);

    // Must precede the centring below, which uses the toast's own size.
    setGeometry(window->rect());
    window->installEventFilter(this);
    // A window 800 wide gives 760, cut to 520; 400 gives 360; 180 gives 140, raised to 200. A
    // positive style width is taken as it is.
    const int width = style.width > 0 ? style.width : std::min(520, std::max(200, window->width() - 40));
    // With the width fixed first, adjustSize() can find the height of the wrapped text.
    m_box->setFixedWidth(width);
    m_box->adjustSize();
    m_box->move((this->width() - m_box->width()) / 2, (this->height() - m_box->height()) / 2);
    // Zero or negative seconds end the toast in a later event-loop pass, so the caller can still
    // connect to closed().
    QTimer::singleShot(std::max(0, seconds) * 1000, this, &Toast::finish);
    show();
    raise();
}

void Toast::finish()
{
    if (m_finished)
        return;
    // Set before the signal, so a slot or a late timer that leads back here does nothing.
    m_finished = true;
    emit closed();
    close();
}

void Toast::paintEvent(QPaintEvent*)
{
    if (!m_dim)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), kDim);
}

void Toast::mousePressEvent(QMouseEvent*)
{
    finish();
}

bool Toast::eventFilter(QObject* watched, QEvent* event)
{
    // Stays over the whole window when it is resized.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The box is only centred again; it keeps the width it got at creation.
        setGeometry(parentWidget()->rect());
        m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

Toast* showToast(QWidget* context, const QString& text, const QColor& color, int seconds, const ToastStyle& style)
{
    if (!context)
        return nullptr;
    return new Toast(context->window(), text, color, seconds, style);
}

} // namespace kobrix
