/*
 * Builds a horizontal strip of controls inside a scroll area and ties each to a stored setting.
 * The rebuild step throws the current row away and makes it anew from the entry list, while sync
 * only pushes stored values into the controls that exist, unless the shown state has flipped. A
 * user's click or drag goes the other way: the control's signal reaches store, which writes the
 * value and then emits changed. The row's background and the wheel scrolling are handled in the
 * event filter, not in widget subclasses.
 */
#include "ui/option_menu.h"

#include "styles/adaptive_sizes.h"
#include "styles/pupil_list_colors.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/shell/box_watch.h"
#include "ui/toggle_switch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

// The slider runs in tenths, so that it moves as smoothly as a continuous one.
constexpr int kSliderScale = 10;

} // namespace

// The scroll area and its content layout must stand before rebuild runs, because rebuild adds the
// row to that layout.
OptionMenu::OptionMenu(wisp::Box<wisp::Value> settings, OptionMenuKeys keys, std::vector<OptionMenuEntry> entries,
                       QWidget* parent)
    : QWidget(parent), m_settings(std::move(settings)), m_keys(keys), m_entries(std::move(entries)),
      m_groundColor(pupilcolors::menuGround)
{
    setObjectName(QStringLiteral("optionMenu"));
    setFixedHeight(30);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The entries sit at the right end; the content is never narrower than
    // they need, so a narrow bar scrolls them sideways.
    m_scroll = framelessScrollArea(QStringLiteral("menuScroll"), this, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->viewport()->installEventFilter(this);
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first and each new row is appended after it, which keeps the row at the
    // right end through every rebuild.
    line->addStretch(1);
    m_scroll->setWidget(content);
    // QScrollArea::setWidget turns autoFillBackground on, so it can only be switched off after
    // that call.
    content->setAutoFillBackground(false);
    outer->addWidget(m_scroll);
    rebuild();
}

// A repaint is enough here: the event filter reads m_groundColor at every paint, so the colour
// also outlives a rebuild.
void OptionMenu::setGround(const QColor& ground)
{
    m_groundColor = ground;
    if (m_ground)
        m_ground->update();
}

void OptionMenu::setLabelSize(double pixels)
{
    m_labelSize = pixels;
    applyLabelSizes();
}

QSize OptionMenu::sizeHint() const
{
    // As wide as the entries; a layout may give less, then they scroll.
    return {m_scroll->widget()->sizeHint().width(), height()};
}

// A width of 0 lets a layout squeeze the bar below its size hint, which is what makes the sideways
// scrolling come into play.
QSize OptionMenu::minimumSizeHint() const
{
    return {0, height()};
}

void OptionMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    applyLabelSizes();
}

// Works on the labels made by rebuild only; a control from an entry's own factory keeps the font
// it was given there. Labels that already have the size are skipped, which spares them a needless
// new layout. The size is rounded and kept at 1 or more, since Qt rejects a pixel size of 0.
void OptionMenu::applyLabelSizes()
{
    const double own = m_shown && m_labelSize > 0 ? m_labelSize : getFontsizeMenue(this);
    const int pixels = std::max(1, int(std::lround(own)));
    for (QLabel* label : m_labels) {
        if (label->font().pixelSize() == pixels)
            continue;
        QFont font = label->font();
        font.setPixelSize(pixels);
        label->setFont(font);
    }
}

bool OptionMenu::shown() const
{
    return read(m_settings, m_keys.menu);
}

double OptionMenu::fontSize() const
{
    return read(m_settings, m_keys.fontSize);
}

// Each call adds a further watcher owned by the menu and replaces none, so two calls would report
// one change twice. The open check has to precede sync, which reads from the settings box.
void OptionMenu::follow(const std::vector<std::shared_ptr<wisp::BoxImpl>>& boxes)
{
    auto* watch = new BoxWatch(this);
    watch->watch(m_settings);
    for (const auto& box : boxes)
        watch->watch(box);
    connect(watch, &BoxWatch::changed, this, [this] {
        if (!m_settings.isOpen())
            return;
        sync();
        emit changed();
    });
}

// Signals are blocked while values are set; otherwise showing a stored value would count as user
// input, be written back and emit changed again. A change of the menu key alters which controls
// exist, so that case needs a full rebuild.
void OptionMenu::sync()
{
    if (shown() != m_shown) {
        rebuild();
        return;
    }
    // Values only: a control being dragged stays where it is.
    if (m_slider) {
        const QSignalBlocker block(m_slider);
        m_slider->setValue(int(std::lround(fontSize() * kSliderScale)));
    }
    for (const Button& b : m_buttons) {
        const QSignalBlocker block(b.button);
        b.button->setChecked(read(m_settings, b.key) != b.negated);
    }
}

// The write comes before the signal, so a listener that reads the settings already finds the new
// value.
template <class Key, class V> void OptionMenu::store(const Key& key, V value)
{
    write(m_settings, key, value);
    emit changed();
}

void OptionMenu::rebuild()
{
    if (m_ground) {
        // The click that hid or showed the menu may come from inside it.
        m_ground->hide();
        m_ground->deleteLater();
    }
    m_shown = shown();
    // These pointers lead into the old row and must be dropped before anything can use them again.
    m_slider = nullptr;
    m_buttons.clear();
    m_labels.clear();
    m_ground = new QWidget(m_scroll->widget());
    m_ground->setObjectName(QStringLiteral("menuGround"));
    m_ground->installEventFilter(this);
    m_scroll->widget()->layout()->addWidget(m_ground);
    auto* row = new QHBoxLayout(m_ground);
    row->setContentsMargins(12, 0, 6, 2);
    row->setSpacing(6);
    QFont font = this->font();
    font.setPixelSize(std::max(1, int(std::lround(getFontsizeMenue(this)))));
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, m_ground);
        l->setFont(font);
        m_labels.push_back(l);
        row->addWidget(l);
    };
    auto arrow = [&](bool up) {
        auto* b = new QToolButton(m_ground);
        b->setObjectName(up ? QStringLiteral("menuHide") : QStringLiteral("menuShow"));
        b->setAutoRaise(true);
        b->setIcon(lineIcon(up ? LineIcon::ArrowUp : LineIcon::ArrowDown, Qt::black, 18));
        // The lambda captures the direction by value, as the button outlives this function. After
        // the store, shown() yields the new state and rebuild picks it up.
        connect(b, &QToolButton::clicked, this, [this, up] {
            store(m_keys.menu, !up);
            rebuild();
        });
        row->addWidget(b);
    };
    if (!m_shown) {
        label(QStringLiteral("Menü einblenden"));
        arrow(false);
        applyLabelSizes();
        updateGeometry();
        return;
    }
    // A gap is handled before the label, so a label given to a gap is not shown.
    for (const OptionMenuEntry& e : m_entries) {
        if (e.kind == OptionMenuEntry::Gap) {
            row->addSpacing(int(std::lround(e.gap)));
            continue;
        }
        if (!e.label.isEmpty())
            label(e.label);
        // Copied because the lambdas below run long after the loop's reference is gone.
        const BoolKey key = e.key;
        const bool negated = e.negated;
        if (e.kind == OptionMenuEntry::Widget) {
            if (e.widget)
                row->addWidget(e.widget(m_ground, font));
        } else if (e.kind == OptionMenuEntry::Slider) {
            auto* slider = m_slider = new QSlider(Qt::Horizontal, m_ground);
            slider->setObjectName(e.objectName);
            slider->setRange(20 * kSliderScale, 50 * kSliderScale);
            slider->setFixedWidth(140);
            // Set before the signal is connected, so opening the bar stores nothing, even when the
            // range clamps the value. A stored 28.5 becomes position 285, and 285 is stored as
            // 28.5 again.
            slider->setValue(int(std::lround(fontSize() * kSliderScale)));
            connect(slider, &QSlider::valueChanged, this,
                    [this](int v) { store(m_keys.fontSize, double(v) / kSliderScale); });
            row->addWidget(slider);
        } else if (e.kind == OptionMenuEntry::Switch) {
            auto* toggle = new ToggleSwitch(m_ground);
            toggle->setObjectName(e.objectName);
            // The inequality acts as an exclusive or in both directions: with negated set, a
            // stored true shows as off, and switching it on stores false.
            toggle->setChecked(read(m_settings, key) != negated);
            m_buttons.push_back({toggle, key, negated});
            connect(toggle, &ToggleSwitch::toggled, this, [this, key, negated](bool on) { store(key, on != negated); });
            row->addWidget(toggle);
        } else {
            auto* box = new QCheckBox(m_ground);
            box->setObjectName(e.objectName);
            box->setChecked(read(m_settings, key) != negated);
            m_buttons.push_back({box, key, negated});
            connect(box, &QCheckBox::toggled, this, [this, key, negated](bool on) { store(key, on != negated); });
            row->addWidget(box);
        }
    }
    arrow(true);
    applyLabelSizes();
    updateGeometry();
}

bool OptionMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        // An upright wheel turn scrolls the bar sideways; a sideways one
        // goes to the bar as it is.
        auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->angleDelta();
        if (delta.y() != 0 && std::abs(delta.y()) >= std::abs(delta.x())) {
            QScrollBar* bar = m_scroll->horizontalScrollBar();
            // A usual wheel notch of 120 moves the bar by 30 pixels, to the left when turned away
            // from the user. The event is consumed even at either end of the bar.
            bar->setValue(bar->value() - delta.y() / 4);
            return true;
        }
        return false;
    }
    // A row replaced by rebuild no longer equals m_ground, so it is not painted while it waits for
    // deletion. The collapsed bar gets no ground.
    if (watched != m_ground || event->type() != QEvent::Paint || !m_shown)
        return false;
    QPainter p(m_ground);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = m_ground->rect();
    QPainterPath path;
    const double radius = 12;
    path.moveTo(r.topLeft());
    path.lineTo(r.topRight());
    path.lineTo(r.right(), r.bottom() - radius);
    path.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
    path.lineTo(r.left() + radius, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
    path.closeSubpath();
    p.fillPath(path, m_groundColor);
    // Returning false lets the widget's own paint handling follow; the child controls are drawn on
    // top afterwards.
    return false;
}

} // namespace kobrix
