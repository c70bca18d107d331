/*
 * Draws the teacher's desk and handles its clicks and drags. The state of the countdown lives in
 * the class's settings box, not in the scene item, which reads it afresh for each look, click and
 * tick. pultZonen() is the one source of the geometry: paintPult() draws by it and clickAt() tests
 * against it, so what is seen and what reacts stay together. A left press on the plan's desk
 * becomes either a drag, once the mouse has moved far enough, or a click on release, while the
 * side column's desk can only be dragged.
 */
#include "screens/sitzplan/pult.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/records/klasse_data.h"
#include "platform/app_clock.h"
#include "screens/sitzplan/plan_panels.h"
#include "screens/sitzplan/seat_draggable.h"
#include "screens/sitzplan/seat_tile.h"
#include "screens/stundenthema/edit_stundenplanung.h"
#include "styles/adaptive_sizes.h"
#include "styles/palette.h"
#include "ui/bundled_image.h"
#include "ui/duration_picker.h"
#include "ui/line_icons.h"
#include "ui/paged_view.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix::sitzplan {

namespace {

// Both desks hand this id to runTileDrag(), so a drag from the plan and one from the side column
// carry the same value.
constexpr qint64 kDesk = -777;
// The default counts as open: a class that has never stored the key shows the unfolded timer
// panel.
constexpr BoolKey kTimerOn{"timerOn", true};

// Callers ask settingsOpen() first; keep that order in new code.
wisp::Box<wisp::Value> settingsBox()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

bool settingsOpen()
{
    return wisp::Wisp().isBoxOpen(boxnames::kSettingsboxKlasse);
}

// Without an open settings box the panel counts as folded, whatever the default of the key.
bool timerOffen()
{
    return settingsOpen() && read(settingsBox(), kTimerOn);
}

// Draws one centred line in the largest fitting size. The clip keeps text that is still too long
// inside its box, and as it is intersected, a clip already set on the painter stays in force.
void drawFitted(QPainter& p, const QRectF& box, const QString& text, bool italic, const QColor& color)
{
    if (text.isEmpty() || box.height() <= 0)
        return;
    const double size = fittedTextSize(text, QFont::Normal, 11, 2, box.size());
    QFont f;
    // Cutting a size such as 0.8 to an integer gives 0, which QFont refuses, hence the lower bound
    // of 1.
    f.setPixelSize(std::max(1, int(size)));
    f.setItalic(italic);
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setFont(f);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    p.restore();
}

void drawPlay(QPainter& p, const QRectF& r, bool laeuft)
{
    // The symbol is a centred square of at most 26, limited by the shorter side: a zone of 40 by
    // 20 gives s = 20, with the pause bars at 4 to 8 and 12 to 16.
    const double s = std::min(26.0, std::min(r.width(), r.height()));
    const QRectF icon(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
    p.save();
    p.setPen(Qt::NoPen);
    if (laeuft) {
        p.setBrush(palette::red);
        p.drawRect(QRectF(icon.left() + s * 0.2, icon.top() + s * 0.15, s * 0.2, s * 0.7));
        p.drawRect(QRectF(icon.left() + s * 0.6, icon.top() + s * 0.15, s * 0.2, s * 0.7));
    } else {
        p.setBrush(palette::green);
        QPainterPath tri;
        tri.moveTo(icon.left() + s * 0.25, icon.top() + s * 0.12);
        tri.lineTo(icon.left() + s * 0.85, icon.center().y());
        tri.lineTo(icon.left() + s * 0.25, icon.bottom() - s * 0.12);
        tri.closeSubpath();
        p.drawPath(tri);
    }
    p.restore();
}

} // namespace

// Reads the plate from the stores at each call. If the class box is closed or no class has the id,
// farbe stays unset, and paintPult() then draws no plate.
Klassenschild klassenschild()
{
    Klassenschild schild;
    auto& store = wisp::Wisp();
    if (!store.isBoxOpen(boxnames::kKlassenbox))
        return schild;
    // The open class's own id, which its opening writes before the hub is
    // made; pfadbox names it only once the opening is decided.
    QString id;
    if (store.isBoxOpen(boxnames::kSettingsboxKlasse))
        id = read(store.box(boxnames::kSettingsboxKlasse), klassekeys::kKlassenID);
    if (id.isEmpty() && store.isBoxOpen(boxnames::kPfadbox))
        id = read(store.box(boxnames::kPfadbox), pfadkeys::kAktKlasse);
    for (const auto& klasse : store.box<KlasseData>(boxnames::kKlassenbox).values()) {
        if (!klasse || klasse->klassenID.value_or(QString()) != id)
            continue;
        schild.farbe = plateColor(klasse->farbe.value_or(QString()));
        schild.name = klasse->klassenname.value_or(QString());
        schild.fach = klasse->fach.value_or(QString());
        break;
    }
    return schild;
}

// Zones that do not apply stay empty rectangles, which contain no point: reset and startPause
// while folded, and the timer too in the side column. The flags must be those used for painting,
// or clicks miss the drawn parts.
PultZonen pultZonen(const QSizeF& size, bool seitenleiste, bool offen)
{
    const double w = size.width();
    const double h = size.height();
    PultZonen z;
    if (!seitenleiste) {
        if (offen) {
            // The open panel is as wide as the desk is high. On a desk of 400 by 150 it covers x 0
            // to 150 and y 12 to 132; the buttons start at y 52 and are 69.5 wide each. The top
            // third and a strip of 11 at the right belong to no button, so a click there folds the
            // panel.
            z.timer = QRectF(0, 0.08 * h, h, 0.8 * h);
            const double rowTop = z.timer.top() + z.timer.height() / 3;
            const double rowHeight = z.timer.height() * 2 / 3;
            const double usable = z.timer.width() - 11;
            z.reset = QRectF(z.timer.left(), rowTop, usable / 2, rowHeight);
            z.startPause = QRectF(z.timer.left() + usable / 2, rowTop, usable / 2, rowHeight);
        } else {
            z.timer = QRectF(0.1 * w, 0.15 * h, 27, 27);
        }
    }
    // The plate takes 0.23 of the width within 33 to 80: a desk 100 wide gives 33, 200 gives 46
    // and 400 gives 80.
    const double schildBreite = seitenleiste ? 30 : std::clamp(0.23 * w, 33.0, 80.0);
    z.schild = QRectF((seitenleiste ? 0.3 : 0.44) * w, 0.1 * h, schildBreite, 0.8 * h);
    const double pauseBreite = seitenleiste ? 1 : 30;
    z.pause = QRectF(w - 0.02 * w - pauseBreite, 0.17 * h, pauseBreite, 0.3 * h);
    return z;
}

void paintPult(QPainter& p, const QSizeF& size, const PultLook& look)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the line of width 1 lies wholly inside the desk's rectangle.
    const QRectF frame(0.5, 0.5, size.width() - 1, size.height() - 1);
    const QPixmap bild = bundledPixmap(QStringLiteral(":/images/Pult.png"));
    if (!bild.isNull()) {
        // The picture keeps its proportions and sits at the right edge, centred in height: one of
        // 2 to 1 on a desk of 400 by 150 becomes 300 by 150 and starts at x 100.
        const QSizeF b = bild.deviceIndependentSize().scaled(size, Qt::KeepAspectRatio);
        p.drawPixmap(QRectF(size.width() - b.width(), (size.height() - b.height()) / 2, b.width(), b.height()), bild,
                     QRectF(bild.rect()));
    }
    p.setPen(QPen(look.seitenleiste ? palette::grey : palette::brown, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 5, 5);

    const PultZonen z = pultZonen(size, look.seitenleiste, look.timerOffen);
    if (!look.seitenleiste) {
        if (!look.timerOffen) {
            const QPixmap uhr = bundledPixmap(QStringLiteral(":/images/timer.png"));
            // Only the icon shrinks with the desk, to 15 at a height of 150; the zone that takes
            // the click stays 27 by 27.
            const double s = 0.1 * size.height();
            if (!uhr.isNull())
                p.drawPixmap(QRectF(z.timer.center().x() - s / 2, z.timer.center().y() - s / 2, s, s), uhr,
                             QRectF(uhr.rect()));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(palette::white(230));
            p.drawRoundedRect(z.timer, 4, 4);
            const QRectF anzeige(z.timer.left(), z.timer.top(), z.timer.width(), z.timer.height() / 3);
            if (look.laeuft)
                p.fillRect(anzeige, palette::blueGrey);
            QFont f;
            f.setWeight(look.laeuft ? QFont::Bold : QFont::Normal);
            const double fit =
                fittedTextSize(look.zeit, f.weight(), std::max(12.0, anzeige.height()), 12, anzeige.size());
            f.setPixelSize(std::max(12, int(fit)));
            p.setFont(f);
            p.setPen(look.laeuft ? QColor(Qt::white) : QColor(Qt::black));
            p.drawText(anzeige, Qt::AlignCenter, look.zeit);
            const QRectF reset(z.reset.center().x() - 10, z.reset.center().y() - 10, 20, 20);
            lineIcon(LineIcon::Undo, palette::blue, 20).paint(&p, reset.toAlignedRect());
            drawPlay(p, z.startPause, look.laeuft);
        }
    }
    if (look.schild.farbe) {
        p.setPen(QPen(palette::brown, 1));
        p.setBrush(*look.schild.farbe);
        p.drawRoundedRect(z.schild, 4.1, 4.1);
        const QColor text = plateTextColor(*look.schild.farbe);
        // Two equal lines below a margin of 4: a plate 120 high gives 58 each, the name above and
        // the subject in italics beneath.
        const double zeile = (z.schild.height() - 4) / 2;
        drawFitted(p, QRectF(z.schild.left() + 2, z.schild.top() + 4, z.schild.width() - 4, zeile), look.schild.name,
                   false, text);
        drawFitted(p, QRectF(z.schild.left() + 2, z.schild.top() + 4 + zeile, z.schild.width() - 4, zeile),
                   look.schild.fach, true, text);
    }
    p.restore();
}

void showAlertDialog(QWidget* context)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("auszeit"));
    dialog.setPanelRadius(8);
    QVBoxLayout* layout = dialog.panelLayout();
    layout->setContentsMargins(20, 16, 20, 12);
    QLabel* title = plainLabel(QStringLiteral("Kleine Auszeit... :)"), dialog.panel());
    title->setObjectName(QStringLiteral("title"));
    QFont f = title->font();
    f.setPixelSize(17);
    title->setFont(f);
    layout->addWidget(title);
    auto* bild = new QLabel(dialog.panel());
    // QLabel::setMovie() does not take ownership, so the label is made the movie's parent and both
    // go with the dialog.
    auto* movie = new QMovie(QStringLiteral(":/images/tasse.gif"), QByteArray(), bild);
    const int breite = toPixels((context ? context->window()->width() : 1280) * 0.6);
    movie->setScaledSize(QSize(breite, breite * 3 / 4));
    bild->setMovie(movie);
    movie->start();
    layout->addWidget(bild, 0, Qt::AlignHCenter);
    auto* weiter = new QPushButton(QStringLiteral("Weiter geht's, ich hab wieder Power!"), dialog.panel());
    weiter->setObjectName(QStringLiteral("weiter"));
    QObject::connect(weiter, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(weiter, 0, Qt::AlignRight);
    DialogRunner::exec(dialog);
}

PultDraggable::PultDraggable(const QSizeF& size, std::function<void()> onDragStarted, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_size(size), m_onDragStarted(std::move(onDragStarted))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &PultDraggable::tick);
    // The countdown may already be running when the desk is built, for example if the item is made
    // anew, so the tick has to be matched to it here.
    syncTick();
}

void PultDraggable::setSize(const QSizeF& size)
{
    if (size == m_size)
        return;
    // The scene finds items by their bounding rectangle, so it must be told before m_size changes;
    // afterwards it could no longer clear the old area.
    prepareGeometryChange();
    m_size = size;
}

// Collects all that is painted from the stores and the clock. With the settings box closed the
// time stays empty and the countdown counts as stopped, but the plate is still looked up.
PultLook PultDraggable::look() const
{
    PultLook look;
    look.timerOffen = timerOffen();
    if (settingsOpen()) {
        const LessonTimer timer(settingsBox());
        const QDateTime now = appNow();
        look.laeuft = timer.laeuft(now);
        look.zeit = timer.anzeige(now);
    }
    look.schild = klassenschild();
    return look;
}

// Lets the tick run exactly while the countdown does, even if the panel is folded. A running tick
// is not started again, because QTimer::start() would begin its second anew and each click would
// delay the next repaint.
void PultDraggable::syncTick()
{
    const bool laeuft = settingsOpen() && LessonTimer(settingsBox()).laeuft(appNow());
    if (laeuft && !m_tick.isActive())
        m_tick.start();
    else if (!laeuft)
        m_tick.stop();
}

// Asks for the repaint even when syncTick() then stops the timer, so the end of the countdown is
// still shown.
void PultDraggable::tick()
{
    update();
    syncTick();
}

QRectF PultDraggable::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

// The time is part of the look, so a changed display is enough for a repaint. Before the first
// painting there is nothing to compare with, and the desk is updated in any case.
void PultDraggable::refreshLook()
{
    if (!m_painted || look() != *m_painted)
        update();
}

void PultDraggable::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    m_painted = look();
    paintPult(*painter, m_size, *m_painted);
}

// Handles a click by the first zone that matches. The buttons are asked before the timer area
// since they lie inside it: with the open panel on a desk of 400 by 150, (30, 80) resets while
// (30, 30) folds. Without an open settings box no zone reacts.
void PultDraggable::clickAt(const QPointF& pos, QWidget* context)
{
    if (!settingsOpen())
        return;
    const auto settings = settingsBox();
    const bool offen = timerOffen();
    const PultZonen z = pultZonen(m_size, false, offen);
    LessonTimer timer(settings);
    const QDateTime now = appNow();
    if (offen && z.startPause.contains(pos)) {
        if (timer.laeuft(now))
            timer.pause(now);
        else
            timer.start(now);
    } else if (offen && z.reset.contains(pos)) {
        const auto gewaehlt = showDurationPicker(context, int(timer.anzeigeSekunden(now)));
        // The clock is read again because time passes while the picker is open. If the picker
        // yields no value, the reset uses 60.
        timer.reset(gewaehlt.value_or(60), appNow());
    } else if (z.timer.contains(pos)) {
        write(settings, kTimerOn, !offen);
    } else if (z.pause.contains(pos)) {
        showAlertDialog(context);
    } else if (z.schild.contains(pos)) {
        createEditPlanungScreen(context);
    }
    // Runs after every branch, as the click may have started, paused or reset the countdown, or a
    // dialog may have outlasted it.
    syncTick();
    update();
}

void PultDraggable::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->pos();
    // Only an item that accepts the press receives the moves and the release that follow.
    event->accept();
}

void PultDraggable::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Measured in screen pixels, so the distance that starts a drag does not depend on the zoom of
    // the view.
    if (!m_pressed || (event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton)).manhattanLength() <
                          QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, so further moves start no second one and the release is not
    // taken for a click.
    m_pressed = false;
    QWidget* source = event->widget();
    if (!source)
        return;
    // Painted at the screen's resolution: a desk of 400 by 150 at a ratio of 2 needs 800 by 300
    // pixels. The lower bound keeps a tiny desk from giving an empty pixmap.
    QPixmap image((m_size * source->devicePixelRatioF()).toSize().expandedTo(QSize(1, 1)));
    image.setDevicePixelRatio(source->devicePixelRatioF());
    // A new pixmap has undefined content, and the desk does not paint its whole area. The block
    // that follows ends the painter before the image is handed on.
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        PultLook bild = look();
        paintPult(p, m_size, bild);
    }
    runTileDrag(source, kDesk, image, m_pressPos, m_onDragStarted);
}

void PultDraggable::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // The first view serves as parent for the dialogs. It may be null, in which case
    // showAlertDialog() falls back to a width of 1280.
    QWidget* context = scene() && !scene()->views().isEmpty() ? scene()->views().constFirst() : nullptr;
    clickAt(event->pos(), context);
}

InventoryPult::InventoryPult(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("inventoryPult"));
    setProperty(PagedView::kOwnDragsProperty, true);
}

bool InventoryPult::event(QEvent* event)
{
    // The size depends on the window, which can change with the parent, so it is set on these
    // events and not in the constructor. A window of 1000 by 800 gives 80 by 48.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        const QSize w = window()->size();
        setFixedSize(toPixels(w.width() * 0.08), toPixels(w.height() * 0.06));
    }
    return QWidget::event(event);
}

void InventoryPult::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // timerOffen and laeuft keep their defaults, so this desk never reads the countdown and needs
    // no tick.
    PultLook look;
    look.seitenleiste = true;
    look.schild = klassenschild();
    paintPult(p, QSizeF(size()), look);
}

void InventoryPult::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
}

void InventoryPult::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // As on the plan, one press gives at most one drag. The image is the widget as it looks now,
    // and no callback for the start is passed.
    m_pressed = false;
    runTileDrag(this, kDesk, grab(), QPointF(m_pressPos), {});
}

} // namespace kobrix::sitzplan
