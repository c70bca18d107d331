/*
 * Shows queued messages in a bar that is a child of the screen it covers, so bar and waiting
 * messages go with that screen. showSnackBar() finds or builds the bar and enqueues; next() then
 * takes one message at a time, and its timer calls next() again. An active timer therefore means
 * that a message is showing. installMessageHooks() gives the models access to the same path.
 */
#include "ui/shell/snack_bar.h"

#include "models/user_hooks.h"
#include "styles/palette.h"
#include "ui/shell/my_globals.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace kobrix {

namespace {

struct Message {
    QString text;
    QColor color;
    int durationMs;
    int pixelSize;
};

// The message bar of one screen: a child overlay kept at the screen's
// bottom edge, showing one message at a time from its queue.
class SnackBarHost : public QWidget {
public:
    explicit SnackBarHost(QWidget* screen) : QWidget(screen), m_label(new QLabel(this))
    {
        setObjectName(QStringLiteral("SnackBar"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->addWidget(m_label);
        m_label->setObjectName(QStringLiteral("SnackBarText"));
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(true);
        QPalette pal = m_label->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        m_label->setPalette(pal);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { next(); });
        screen->installEventFilter(this);
        // Hidden explicitly, or a bar built before its screen is shown would appear empty along
        // with it.
        hide();
    }

    void enqueue(Message message)
    {
        m_queue.push_back(std::move(message));
        // With the timer running, a message is on show and the timeout or a click fetches this one
        // later.
        if (!m_timer.isActive())
            next();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A child does not follow its parent's size by itself. A hidden bar can wait, as next()
        // places it before showing it.
        if (watched == parent() && event->type() == QEvent::Resize && isVisible())
            place();
        return QWidget::eventFilter(watched, event);
    }

    // A click takes the message away before its time, and the next one
    // shows: a long failure message need not be waited out.
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        // Left running, the timer would outlast the last message, and a message enqueued after the
        // click would wait for it.
        m_timer.stop();
        next();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_color);
    }

private:
    void next()
    {
        if (m_queue.empty()) {
            hide();
            return;
        }
        Message m = std::move(m_queue.front());
        m_queue.pop_front();
        m_label->setText(m.text);
        QFont f = m_label->font();
        f.setPixelSize(m.pixelSize);
        m_label->setFont(f);
        m_color = m.color;
        // Text and font must be set by now, since the bar's height is worked out from them.
        place();
        show();
        raise();
        update();
        m_timer.start(m.durationMs);
    }

    void place()
    {
        auto* screen = static_cast<QWidget*>(parent());
        const int w = screen->width();
        // The wrapped label makes the height depend on the width; sizeHint() serves when the
        // layout gives no such height. The bar is never taller than the screen: at 800 x 600, a 48
        // pixel bar lies at y = 552.
        const int h = std::min(heightForWidth(w) > 0 ? heightForWidth(w) : sizeHint().height(), screen->height());
        setGeometry(0, screen->height() - h, w, h);
    }

    QLabel* m_label;
    QColor m_color;
    QTimer m_timer;
    std::deque<Message> m_queue;
};

} // namespace

bool showSnackBar(QWidget* screen, const QString& text, std::optional<QColor> color, int durationMs, int pixelSize)
{
    if (!screen)
        return false;
    auto* host = dynamic_cast<SnackBarHost*>(
        screen->findChild<QWidget*>(QStringLiteral("SnackBar"), Qt::FindDirectChildrenOnly));
    if (!host)
        host = new SnackBarHost(screen);
    host->enqueue({text, color.value_or(palette::snackBarGround), durationMs, pixelSize});
    return true;
}

void installMessageHooks()
{
    UserHooks& hooks = userHooks();
    hooks.snackBar = [](QWidget* screen, const QString& text, std::optional<QColor> color, int durationMs) {
        return showSnackBar(screen, text, color, durationMs);
    };
    // The keys are read at each call, so the hooks may be installed before there is a screen.
    // Without a preferred screen the choice falls to mountedScreen(), which may give null.
    hooks.screen = [](MessageScreen which) {
        const MyGlobals& globals = myGlobals();
        QWidget* preferred = which == MessageScreen::Home    ? globals.homeScreenKey.currentWidget()
                             : which == MessageScreen::Start ? globals.startScreenKey.currentWidget()
                                                             : nullptr;
        return preferred ? preferred : globals.mountedScreen();
    };
}

} // namespace kobrix
