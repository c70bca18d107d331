#include "screens/home/klassen_screen.h"

#include "models/box_keys.h"
#include "models/timetable/is_pause.h"
#include "screens/home/home_screen_model.h"
#include "screens/home/klassen_screen_model.h"
#include "screens/home/klassen_widget.h"
#include "screens/stundenplan/stundenplan_widget.h"
#include "screens/termine/termine_widget.h"
#include "styles/fonts.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/theme_colors.h"
#include "ui/bundled_image.h"
#include "ui/plain_label.h"
#include "ui/shrink_to_fit_text.h"
#include "ui/theme_setting.h"
#include "ui/toggle_switch.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// The filled triangle of the hide and show buttons, an icon made once for the
// process. An arrow type would be drawn by the style into its pixmap cache
// under the button's palette, and the buttons of every new home screen have
// palettes of their own: each return home left new pictures behind.
QIcon pfeil(Qt::ArrowType richtung)
{
    const bool hoch = richtung == Qt::UpArrow;
    return sharedIcon(hoch ? QStringLiteral("klassenPfeilHoch") : QStringLiteral("klassenPfeilRunter"), [hoch] {
        // Drawn at twice the button's icon size: 8 by 4 of its 16 points, as
        // the style draws an arrow in a button of this size.
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(LightTheme::theme().textColor);
        const double spitze = hoch ? 12 : 20;
        const double basis = hoch ? 20 : 12;
        p.drawPolygon(QPolygonF({QPointF(8, basis), QPointF(24, basis), QPointF(16, spitze)}));
        p.end();
        pm.setDevicePixelRatio(2);
        return QIcon(pm);
    });
}

struct SwitchText {
    BoolKey key;
    const char16_t* label;
    const char16_t* tooltip;
};

constexpr std::array<SwitchText, 4> kSwitches{{
    {settingskeys::kZeitZeigen, u"Zeiten", u"Unterrichtszeiten ein-/ausblenden"},
    {settingskeys::kRaumeZeigen, u"Räume", u"Räume ein-/ausblenden"},
    {settingskeys::kPauseZeigen, u"Pausen", u"Pausen ein-/ausblenden"},
    {settingskeys::kStundenplanFarbe, u"Farbe", u"Stundenplan einfärben"},
}};

void setColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

QFont pixelFont(QFont f, double px, bool bold)
{
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    return f;
}

// A band of the page: its content on the left five sevenths, the rest free
// (the info panel lies over the right part of the upper bands). `make`
// makes the content inside the band: a view moved into place later would
// take its style anew, with every style sheet in it.
template <class Make> QWidget* band(const char* name, QWidget* parent, int right, Make make)
{
    auto* b = new QWidget(parent);
    b->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(b);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(make(b), 5);
    if (right > 0)
        row->addStretch(right);
    return b;
}

// The row of a heading band, starting with its heading.
QHBoxLayout* headingRow(QWidget* box, const QString& text, const char* name, QLabel*& heading)
{
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 0, 4, 0);
    row->setSpacing(7);
    heading = plainLabel(text, box);
    heading->setObjectName(QString::fromLatin1(name));
    row->addWidget(heading);
    return row;
}

// A label that passes clicks on to an action.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// The scroll area of the tile band. A scroll area shows or hides its
// scroll bar on a queued call once its range changed, after the screen has
// painted; the band then narrows, the tiles are laid out anew and painted a
// second time. This one settles the scroll bar within the resize, so the
// first paint already has the final band.
class TileScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        if (m_settling)
            return;
        m_settling = true;
        // A layout request makes the area take its range and lay out its
        // scroll bars and viewport at once.
        QEvent settle(QEvent::LayoutRequest);
        QScrollArea::event(&settle);
        m_settling = false;
    }

private:
    bool m_settling = false;
};

} // namespace

KlassenScreen::KlassenScreen(RestartableTimer& timer, QWidget* parent)
    : QWidget(parent), m_settings(wisp::Wisp().box(boxnames::kSettingsbox)),
      m_klassen(wisp::Wisp().box<KlasseData>(boxnames::kKlassenbox))
{
    setObjectName(QStringLiteral("KlassenScreen"));
    writeKlassenScreenDefaults(m_settings);

    m_bands = new QVBoxLayout(this);
    m_bands->setContentsMargins(0, 0, 0, 0);
    m_bands->setSpacing(0);

    m_headingBand = band("headingBand", this, 2, [this](QWidget* b) { return buildHeading(b); });
    m_tileBand = band("tileBand", this, 2, [this, &timer](QWidget* b) {
        m_tileScroll = new TileScrollArea(b);
        m_tileScroll->setObjectName(QStringLiteral("tileScroll"));
        m_tileScroll->setFrameShape(QFrame::NoFrame);
        m_tileScroll->setWidgetResizable(true);
        m_tileScroll->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        m_tileScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_tileScroll->viewport()->setAutoFillBackground(false);
        m_tiles = new KlassenWidget(timer);
        m_tileScroll->setWidget(m_tiles);
        // The scroll area fills its widget's background; the band stays clear
        // so that the page's picture, or the hint beneath the page, shows
        // through.
        m_tiles->setAutoFillBackground(false);
        return m_tileScroll;
    });
    m_timetableHeadingBand =
        band("timetableHeadingBand", this, 2, [this](QWidget* b) { return buildTimetableHeading(b); });

    // The timetable grid (five sevenths) and the appointment list beside it.
    m_bodyBand = band("bodyBand", this, 0, [this, &timer](QWidget* b) {
        auto* body = new QWidget(b);
        auto* bodyRow = new QHBoxLayout(body);
        bodyRow->setContentsMargins(0, 0, 0, 0);
        m_stundenplan = new StundenplanWidget(timer, body);
        m_termine = new QWidget(body);
        m_termine->setObjectName(QStringLiteral("terminArea"));
        auto* terminColumn = new QVBoxLayout(m_termine);
        terminColumn->setContentsMargins(0, 0, 0, 0);
        m_termineWidget = new TermineWidget(m_termine);
        terminColumn->addWidget(m_termineWidget);
        bodyRow->addWidget(m_stundenplan, 5);
        bodyRow->addWidget(m_termine, 2);
        return body;
    });

    m_bands->addWidget(m_headingBand, 2);
    m_bands->addWidget(m_tileBand, 3);
    m_bands->addWidget(m_timetableHeadingBand, 2);
    m_bands->addWidget(m_bodyBand, 19);
    for (QWidget* w : {m_headingBand, m_tileBand, m_show})
        w->installEventFilter(this);
    refresh();
}

QRect KlassenScreen::emptyClassArea() const
{
    if (!m_tileBand->isHidden())
        return m_tileBand->geometry();
    QRect area = m_headingBand->geometry();
    area.setLeft(m_show->mapTo(this, QPoint(m_show->width(), 0)).x() + 8);
    return area;
}

bool KlassenScreen::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        emit bandsMoved();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* KlassenScreen::buildHeading(QWidget* parent)
{
    auto* box = new QWidget(parent);
    QHBoxLayout* row = headingRow(box, QStringLiteral("Deine Unterrichte"), "heading", m_heading);
    m_hide = new QToolButton(box);
    m_hide->setObjectName(QStringLiteral("hideKlassen"));
    m_hide->setIcon(pfeil(Qt::UpArrow));
    m_hide->setToolTip(QStringLiteral("Unterrichte ausblenden"));
    m_hide->setCursor(Qt::PointingHandCursor);
    m_hide->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 4px; }")
                              .arg(palette::green.name(QColor::HexArgb)));
    connect(m_hide, &QToolButton::clicked, this, &KlassenScreen::toggleKlassen);
    row->addWidget(m_hide, 0, Qt::AlignVCenter);

    // Shown while the tiles are hidden: a framed text with a down arrow.
    m_show = new QFrame(box);
    m_show->setObjectName(QStringLiteral("showKlassen"));
    static_cast<QFrame*>(m_show)->setFrameShape(QFrame::StyledPanel);
    auto* showRow = new QHBoxLayout(m_show);
    showRow->setContentsMargins(6, 1, 2, 1);
    showRow->setSpacing(2);
    m_showText = new ClickLabel(
        QStringLiteral("Unterrichte anzeigen"), [this] { toggleKlassen(); }, m_show);
    m_showText->setObjectName(QStringLiteral("showKlassenText"));
    showRow->addWidget(m_showText);
    auto* down = new QToolButton(m_show);
    down->setObjectName(QStringLiteral("showKlassenArrow"));
    down->setIcon(pfeil(Qt::DownArrow));
    down->setAutoRaise(true);
    connect(down, &QToolButton::clicked, this, &KlassenScreen::toggleKlassen);
    showRow->addWidget(down);
    m_show->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_show, 0, Qt::AlignVCenter);

    ShrinkToFitOptions hint;
    hint.maxSize = 13;
    hint.minSize = 7;
    hint.maxLines = 1;
    hint.italic = true;
    hint.color = palette::pink;
    hint.align = Qt::AlignLeft | Qt::AlignVCenter;
    m_hint = new ShrinkToFitText(
        QStringLiteral("Klicke auf die Kachel, um deinen Unterricht in dieser Klasse zu verwalten."), hint, box);
    m_hint->setObjectName(QStringLiteral("klassenHint"));
    row->addWidget(m_hint, 1);
    row->addStretch(0);
    return box;
}

QWidget* KlassenScreen::buildTimetableHeading(QWidget* parent)
{
    auto* box = new QWidget(parent);
    QHBoxLayout* row = headingRow(box, QStringLiteral("Stundenplan"), "stundenplanHeading", m_stundenplanHeading);
    row->addStretch(1);
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        const SwitchText& s = kSwitches[i];
        auto* label = plainLabel(QString::fromUtf16(s.label), box);
        label->setObjectName(QStringLiteral("%1Label").arg(QString::fromLatin1(s.key.name)));
        QFont f = label->font();
        f.setPixelSize(11);
        label->setFont(f);
        auto* toggle = new ToggleSwitch(box);
        toggle->setObjectName(QString::fromLatin1(s.key.name));
        toggle->setToolTip(QString::fromUtf16(s.tooltip));
        const BoolKey key = s.key;
        connect(toggle, &QAbstractButton::toggled, this, [this, key](bool on) {
            write(m_settings, key, on);
            refresh();
        });
        row->addWidget(label);
        row->addWidget(toggle);
        row->addSpacing(6);
        m_switches[i] = {key, label, toggle};
    }
    return box;
}

void KlassenScreen::setWindowSize(const QSize& window)
{
    m_window = window;
    refresh();
}

bool KlassenScreen::klassenZeigen() const
{
    return !m_settings.isOpen() || read(m_settings, settingskeys::kKlassenZeigen);
}

void KlassenScreen::toggleKlassen()
{
    write(m_settings, settingskeys::kKlassenZeigen, !klassenZeigen());
    refresh();
}

std::array<int, 4> KlassenScreen::bandParts() const
{
    return {m_bands->stretch(0), m_tileBand->isHidden() ? 0 : m_bands->stretch(1), m_bands->stretch(2),
            m_bands->stretch(3)};
}

void KlassenScreen::refresh()
{
    // The folder moves close the boxes before the page goes.
    if (!m_settings.isOpen() || !m_klassen.isOpen())
        return;
    const QString theme = themeSetting();
    const bool dark = theme == QStringLiteral("dark");
    const QColor text = fontColorFor(theme, std::nullopt);
    const int h = m_window.height();

    const bool zeigen = klassenZeigen();
    m_heading->setVisible(zeigen);
    m_hide->setVisible(zeigen);
    m_show->setVisible(!zeigen);
    QFont display = pixelFont(font(), headingPixelSize(h), true);
    display.setFamily(displayFontFamily());
    m_heading->setFont(display);
    setColor(m_heading, text);
    m_showText->setFont(pixelFont(font(), headingPixelSize(h, 14), false));
    setColor(m_showText, text);
    m_stundenplanHeading->setFont(pixelFont(font(), headingPixelSize(h), true));
    setColor(m_stundenplanHeading, text);
    m_hint->setVisible(showKlassenHint(read(m_settings, settingskeys::kKlasseAngeschaut), m_klassen.isNotEmpty()));

    const int n = int(m_klassen.length());
    m_tileBand->setVisible(zeigen);
    m_bands->setStretch(1, tileBandParts(n, m_window));
    m_tiles->setWindowSize(m_window);
    m_tiles->rebuild();

    for (const Switch& s : m_switches) {
        const bool on = read(m_settings, s.key);
        {
            const QSignalBlocker block(s.toggle);
            s.toggle->setChecked(on);
        }
        setColor(s.label, dark ? QColor(Qt::white) : on ? palette::blueGrey : palette::grey);
    }

    QString pause;
    try {
        pause = isPause();
    } catch (const wisp::WispError&) {
        // Without the bell schedule no break runs.
    }
    m_terminMargin = terminListeTopMargin(zeigen, read(m_settings, settingskeys::kInfobox), pause, h);
    m_termine->setContentsMargins(0, m_terminMargin, 0, 0);
    // Both follow the clock (the running lesson, today) in place.
    m_stundenplan->refresh();
    m_termineWidget->refresh();
}

} // namespace kobrix
