#include "screens/home/klassen_kachel.h"

#include "models/box_keys.h"
#include "models/folders/change_to_class.h"
#include "screens/home/edit_klasse.h"
#include "screens/home/klassen_screen_model.h"
#include "screens/home/tile_shadow.h"
#include "styles/light_theme.h"
#include "ui/keyboard_activation.h"
#include "ui/logo_menu.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>

namespace kobrix {

namespace {

QFont tileFont(const QFont& base, int px, bool bold)
{
    QFont f = base;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The width of `text` in `font`. Tiles of one subject share the subject's
// width, and a repaint measures nothing anew: measuring shapes the text.
double textWidth(const QFont& font, const QString& text)
{
    static QHash<QString, double> widths;
    const QString key = font.key() + u'\n' + text;
    const auto found = widths.constFind(key);
    if (found != widths.constEnd())
        return *found;
    if (widths.size() >= 4096)
        widths.clear();
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    widths.insert(key, width);
    return width;
}

} // namespace

Klassenkachel::Klassenkachel(std::shared_ptr<KlasseData> klasse, QWidget* context, RestartableTimer& timer,
                             QWidget* parent)
    : QWidget(parent), m_klasse(std::move(klasse)), m_context(context), m_timer(timer)
{
    setObjectName(QStringLiteral("Klassenkachel"));
    setCursor(Qt::PointingHandCursor);
    // Return opens the class as a tap does, once the key event is done.
    enableKeyboardActivation(
        this, [this] { runLater(this, [this] { tap(); }); }, 8);
    // The tile lies on the school year's boxes, which stay open here.
    wisp::Wisp().openBox(boxnames::kPfadbox);
}

void Klassenkachel::setState(std::shared_ptr<KlasseData> klasse, bool running, int klassen, const QSize& window)
{
    m_klasse = std::move(klasse);
    const bool changed = running != m_running;
    m_running = running;
    setFixedSize(tileSize(klassen, window, running));
    const TileColors colors = tileColors(m_klasse->farbe, LightTheme::theme().scaffoldBackgroundColor, running);
    // The wrap puts its own effect in place while the tile is dragged (which
    // deletes the shadow); the tile gets a new shadow when it is laid out
    // again.
    auto* shadow = qobject_cast<TileShadow*>(graphicsEffect());
    if (!shadow && !graphicsEffect()) {
        // The shadow is cast by the plate alone: tiles of one size and
        // transparency share one, whatever their texts and colours.
        shadow = new TileShadow(
            [this](QPainter& p) { paintFace(p); }, [this](QPainter& p) { paintPlate(p); },
            [this] {
                const TileColors c = this->colors();
                return QStringLiteral("tile %1 %2 %3").arg(c.face.alpha()).arg(c.faded.alpha()).arg(c.border.alpha());
            },
            this);
        shadow->setOffset(0, 2);
        shadow->setBlurRadius(colors.elevation);
        setGraphicsEffect(shadow);
    }
    if (shadow) {
        shadow->setColor(colors.shadow);
        auto* lift = shadow->findChild<QPropertyAnimation*>();
        if (changed) {
            if (!lift) {
                lift = new QPropertyAnimation(shadow, "blurRadius", shadow);
                lift->setDuration(200);
            }
            lift->stop();
            lift->setStartValue(shadow->blurRadius());
            lift->setEndValue(colors.elevation);
            lift->start();
        } else if (!lift || lift->state() != QAbstractAnimation::Running) {
            shadow->setBlurRadius(colors.elevation);
        }
    }
    setToolTip(
        QString(m_klasse->klassenname.value_or(QString()) + u' ' + m_klasse->fach.value_or(QString())).toHtmlEscaped());
    update();
}

TileColors Klassenkachel::colors() const
{
    return tileColors(m_klasse->farbe, LightTheme::theme().scaffoldBackgroundColor, m_running);
}

QColor Klassenkachel::textColor() const
{
    return colors().text;
}

void Klassenkachel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintFace(p);
}

QRectF Klassenkachel::plateRect() const
{
    return QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
}

void Klassenkachel::paintPlate(QPainter& p) const
{
    paintPlate(p, colors());
}

void Klassenkachel::paintPlate(QPainter& p, const TileColors& colors) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = plateRect();
    QLinearGradient gradient(face.topLeft(), face.bottomRight());
    gradient.setColorAt(0.0, colors.face);
    gradient.setColorAt(0.25, colors.face);
    gradient.setColorAt(0.5, colors.face);
    gradient.setColorAt(0.75, colors.faded);
    gradient.setColorAt(1.0, colors.face);
    p.setBrush(gradient);
    p.setPen(QPen(colors.border, 1));
    // The pen reaches half a pixel beyond the face.
    paintInBands(p, face.adjusted(-1, -1, 1, 1), [&p, &face] { p.drawRoundedRect(face, 4, 4); });
}

void Klassenkachel::paintFace(QPainter& p) const
{
    const TileColors colors = this->colors();
    paintPlate(p, colors);
    const QRectF face = plateRect();

    // Name over subject, both at the largest size up to 14 at which they fit.
    const QString name = m_klasse->klassenname.value_or(QString());
    const QString fach = m_klasse->fach.value_or(QString());
    const QRectF inner = face.adjusted(3, 2, -3, -2);
    int px = 14;
    for (; px > 6; --px) {
        const QFont boldAt = tileFont(font(), px, true);
        const QFont plainAt = tileFont(font(), px, false);
        const QFontMetricsF bold(boldAt);
        const QFontMetricsF plain(plainAt);
        const double width = std::max(textWidth(boldAt, name), textWidth(plainAt, fach));
        if (width <= inner.width() && bold.height() + plain.height() <= inner.height())
            break;
    }
    const QFont boldFont = tileFont(font(), px, true);
    const QFont plainFont = tileFont(font(), px, false);
    const double lineA = QFontMetricsF(boldFont).height();
    const double lineB = QFontMetricsF(plainFont).height();
    const double top = inner.top() + (inner.height() - lineA - lineB) / 2;
    p.setPen(colors.text);
    p.setFont(boldFont);
    p.drawText(QRectF(inner.left(), top, inner.width(), lineA), Qt::AlignCenter, name);
    p.setFont(plainFont);
    p.drawText(QRectF(inner.left(), top + lineA, inner.width(), lineB), Qt::AlignCenter, fach);
}

void Klassenkachel::tap()
{
    write(wisp::Wisp().box(boxnames::kSettingsbox), settingskeys::kKlasseAngeschaut, true);
    changeToClass(NavigationService::navigatorKey(), m_klasse, m_timer);
}

void Klassenkachel::openForm()
{
    createClassScreen(m_context ? m_context.data() : this, m_klasse);
}

} // namespace kobrix
