#include "screens/klasse/pupil_list_options.h"

#include "models/box_values.h"
#include "styles/adaptive_sizes.h"
#include "styles/pupil_list_colors.h"
#include "ui/line_icons.h"
#include "ui/shell/box_watch.h"
#include "ui/toggle_switch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

using namespace klassekeys;

template <class Key> void writeMissing(const wisp::Box<wisp::Value>& settings, const Key& key)
{
    if (!holds(settings, key))
        write(settings, key, key.fallback);
}

// The slider runs in tenths, so that it moves as smoothly as a continuous one.
constexpr int kSliderScale = 10;

} // namespace

PupilListOptions readPupilListOptions(const wisp::Box<wisp::Value>& s)
{
    PupilListOptions o;
    o.menu = read(s, kSchuelerMenu);
    o.fontSize = std::clamp(read(s, kSchuelerFontSize), 20.0, 50.0);
    o.kompakt = read(s, kSchuelerKompakt);
    o.klasseZeigen = read(s, kKlasseZeigen);
    o.geburtZeigen = read(s, kGeburtZeigen);
    o.mailZeigen = read(s, kMailZeigen);
    o.zeigeDeaktivierte = read(s, kZeigeDeaktivierte);
    o.checklisteDatum = read(s, kChecklisteDatum);
    o.checklisteHervorhebung = read(s, kChecklisteHervorhebung);
    return o;
}

void writePupilTableDefaults(const wisp::Box<wisp::Value>& s)
{
    writeMissing(s, kSchuelerMenu);
    writeMissing(s, kSchuelerFontSize);
    writeMissing(s, kSchuelerKompakt);
    writeMissing(s, kKlasseZeigen);
    writeMissing(s, kGeburtZeigen);
    writeMissing(s, kMailZeigen);
}

void writeChecklistDefaults(const wisp::Box<wisp::Value>& s)
{
    writeMissing(s, kSchuelerKompakt);
    writeMissing(s, kChecklisteDatum);
    writeMissing(s, kChecklisteHervorhebung);
    writeMissing(s, kSchuelerFontSize);
}

PupilListMenu::PupilListMenu(wisp::Box<wisp::Value> settings, std::vector<PupilMenuEntry> entries, QWidget* parent)
    : QWidget(parent), m_settings(std::move(settings)), m_entries(std::move(entries))
{
    setObjectName(QStringLiteral("optionMenu"));
    setFixedHeight(30);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch(1);
    rebuild();
}

void PupilListMenu::follow(const std::vector<std::shared_ptr<wisp::BoxImpl>>& boxes)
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

void PupilListMenu::sync()
{
    const PupilListOptions o = readPupilListOptions(m_settings);
    if (o.menu != m_shown) {
        rebuild();
        return;
    }
    // Values only: a control being dragged stays where it is.
    if (m_slider) {
        const QSignalBlocker block(m_slider);
        m_slider->setValue(int(std::lround(o.fontSize * kSliderScale)));
    }
    for (const auto& [button, key] : m_buttons) {
        const QSignalBlocker block(button);
        button->setChecked(read(m_settings, key));
    }
}

template <class Key, class V> void PupilListMenu::store(const Key& key, V value)
{
    write(m_settings, key, value);
    emit changed();
}

void PupilListMenu::rebuild()
{
    const PupilListOptions o = readPupilListOptions(m_settings);
    if (m_ground) {
        // The click that hid or showed the menu may come from inside it.
        m_ground->hide();
        m_ground->deleteLater();
    }
    m_shown = o.menu;
    m_slider = nullptr;
    m_buttons.clear();
    m_ground = new QWidget(this);
    m_ground->setObjectName(QStringLiteral("menuGround"));
    layout()->addWidget(m_ground);
    auto* row = new QHBoxLayout(m_ground);
    row->setContentsMargins(12, 0, 6, 2);
    row->setSpacing(6);
    QFont font = this->font();
    font.setPixelSize(std::max(1, int(std::lround(getFontsizeMenue(this)))));
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, m_ground);
        l->setFont(font);
        row->addWidget(l);
    };
    auto arrow = [&](bool up) {
        auto* b = new QToolButton(m_ground);
        b->setObjectName(up ? QStringLiteral("menuHide") : QStringLiteral("menuShow"));
        b->setAutoRaise(true);
        b->setIcon(lineIcon(up ? LineIcon::ArrowUp : LineIcon::ArrowDown, Qt::black, 18));
        connect(b, &QToolButton::clicked, this, [this, up] {
            store(kSchuelerMenu, !up);
            rebuild();
        });
        row->addWidget(b);
    };
    if (!o.menu) {
        label(QStringLiteral("Menü einblenden"));
        arrow(false);
        update();
        return;
    }
    for (const PupilMenuEntry& e : m_entries) {
        if (e.kind == PupilMenuEntry::Gap) {
            row->addSpacing(40);
            continue;
        }
        label(e.label);
        const BoolKey key = e.key;
        if (e.kind == PupilMenuEntry::Slider) {
            auto* slider = m_slider = new QSlider(Qt::Horizontal, m_ground);
            slider->setObjectName(e.objectName);
            slider->setRange(20 * kSliderScale, 50 * kSliderScale);
            slider->setFixedWidth(140);
            slider->setValue(int(std::lround(o.fontSize * kSliderScale)));
            connect(slider, &QSlider::valueChanged, this,
                    [this](int v) { store(kSchuelerFontSize, double(v) / kSliderScale); });
            row->addWidget(slider);
        } else if (e.kind == PupilMenuEntry::Switch) {
            auto* toggle = new ToggleSwitch(m_ground);
            toggle->setObjectName(e.objectName);
            toggle->setChecked(read(m_settings, key));
            m_buttons.emplace_back(toggle, key);
            connect(toggle, &ToggleSwitch::toggled, this, [this, key](bool on) { store(key, on); });
            row->addWidget(toggle);
        } else {
            auto* box = new QCheckBox(m_ground);
            box->setObjectName(e.objectName);
            box->setChecked(read(m_settings, key));
            m_buttons.emplace_back(box, key);
            connect(box, &QCheckBox::toggled, this, [this, key](bool on) { store(key, on); });
            row->addWidget(box);
        }
    }
    arrow(true);
    update();
}

void PupilListMenu::paintEvent(QPaintEvent*)
{
    if (!m_shown || !m_ground)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = m_ground->geometry();
    QPainterPath path;
    const double radius = 12;
    path.moveTo(r.topLeft());
    path.lineTo(r.topRight());
    path.lineTo(r.right(), r.bottom() - radius);
    path.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
    path.lineTo(r.left() + radius, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
    path.closeSubpath();
    p.fillPath(path, pupilcolors::menuGround);
}

} // namespace kobrix
