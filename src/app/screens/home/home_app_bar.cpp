/*
 * Shows the bar at the top of the home screen and reports what the user does in it through
 * signals. Four pages share three stacked rows: page 0 has the main row, pages 1 and 2 the week
 * row, page 3 the overtime row. setState() drives it all: it makes a missing row, stores the
 * state, fills in the texts and calls applySizes() when the window or the set of rows changed. A
 * row's pointers may be used only once its layout pointer is set, which is why m_weekLayout and
 * m_overtimeLayout are tested first.
 */
#include "screens/home/home_app_bar.h"

#include "screens/home/home_info_dialog.h"
#include "screens/home/home_pop_menu.h"
#include "screens/home/home_screen_model.h"
#include "styles/adaptive_rich_text.h"
#include "styles/adaptive_sizes.h"
#include "styles/adaptive_text.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/bar_icon_button.h"
#include "ui/bundled_image.h"
#include "ui/keyboard_activation.h"
#include "ui/line_icons.h"
#include "ui/logo_menu.h"
#include "ui/plain_label.h"
#include "ui/rounded_box.h"
#include "ui/tap_detector.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

// No label of the bar is drawn smaller than this.
constexpr double kLeastLabelPx = 11;
// The overtime options' labels and lists from 1000 wide on: their two lines
// stay readable beside the page's title.
constexpr double kLeastOptionPx = 13;
// What the product title keeps at least, and the buttons, on a narrow window.
constexpr int kTitleLeast = 70;
constexpr int kButtonLeast = 40;

// One of the five buttons of the main bar: a tile with a thin white border
// and corners of radius 5, a white icon above a white label.
class BarButton : public QAbstractButton {
public:
    BarButton(LineIcon icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon)
    {
        setCursor(Qt::PointingHandCursor);
        // Ignored across: the width comes from the row's stretch factors and the minimum width,
        // not from sizeHint().
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        enableKeyboardActivation(this, 5);
    }

    // Takes the sizes applySizes() works out for the window. iconBox is the height kept for the
    // icon, below which the label starts; it may differ from the icon's own size. A changed icon
    // size takes effect in the next paint, which redraws the pixmap.
    void setMetrics(double iconSize, double iconBox, double labelPx)
    {
        m_iconSize = iconSize;
        m_iconBox = iconBox;
        m_labelPx = labelPx;
        QFont f = font();
        f.setPixelSize(toPixels(labelPx));
        setFont(f);
        update();
    }

    QSize sizeHint() const override { return {95, 40}; }
    // Passes on the minimum width set by applySizes(), so the label's length has no say in how
    // narrow the button gets.
    QSize minimumSizeHint() const override { return {minimumWidth(), 20}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixels put a thin outline on pixel centres, where it stays sharp; the 3 on top
        // of that leave air above and below the tile.
        const QRectF box = QRectF(rect()).adjusted(0.5, 3.5, -0.5, -3.5);
        if (isDown())
            p.fillRect(box, palette::white(40));
        paintRoundedBox(p, box, {.radius = 5, .border = Qt::white});
        QFont font = this->font();
        font.setPixelSize(toPixels(m_labelPx));
        const QFontMetrics fm(font);
        const double total = m_iconBox + fm.height();
        // Icon box and label are centred as one block. With a tile of 65, an icon box of 33 and a
        // text line of 14, the block starts (65 - 47) / 2 = 9 below the tile's top; a tile too low
        // for both starts it at the top.
        const double top = box.top() + std::max(0.0, (box.height() - total) / 2);
        const int icon = toPixels(m_iconSize);
        // Drawn once per size, not on every paint.
        if (m_pixmap.isNull() || m_pixmapSize != icon) {
            m_pixmap = lineIcon(m_icon, Qt::white, icon).pixmap(icon, icon);
            m_pixmapSize = icon;
        }
        const QPixmap& pm = m_pixmap;
        p.drawPixmap(QPointF(box.center().x() - icon / 2.0, top + (m_iconBox - icon) / 2), pm);
        p.setFont(font);
        p.setPen(Qt::white);
        const QRectF textRect(box.left() + 2, top + m_iconBox, box.width() - 4, fm.height());
        // Measured with the same font the painter has just been given, so the shortened text
        // really fits between the side margins of 2.
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop,
                   fm.elidedText(text(), Qt::ElideRight, int(textRect.width())));
    }

private:
    LineIcon m_icon;
    QPixmap m_pixmap;
    // The rounded icon size m_pixmap was drawn for; 0 until the first paint.
    int m_pixmapSize = 0;
    // These three are starting values, in force until the first setMetrics().
    double m_iconSize = 25;
    double m_iconBox = 27;
    double m_labelPx = 8;
};

// `label` that its row may make narrower than its text.
QLabel* shrinkable(QLabel* label)
{
    // Ignored makes the layout disregard the text's width, also as a minimum, so a long title
    // cannot push the row's other parts aside.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

void setPixelSize(QWidget* w, double size)
{
    QFont f = w->font();
    f.setPixelSize(toPixels(size));
    w->setFont(f);
}

QToolButton* barToolButton(QWidget* parent, const QString& name)
{
    auto* button = new BarIconButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    return button;
}

// The arrow picture turned a quarter turn: clockwise reads as back,
// counter-clockwise as forward.
QIcon arrowIcon(bool clockwise)
{
    // Each direction has a name of its own, since both are made from the same picture.
    return sharedIcon(clockwise ? QStringLiteral("pfeilZurueck") : QStringLiteral("pfeilVor"), [clockwise] {
        const QPixmap src = bundledPixmap(QStringLiteral(":/images/rechts.png"));
        QTransform turn;
        turn.rotate(clockwise ? 90 : -90);
        return QIcon(src.transformed(turn, Qt::SmoothTransformation));
    });
}

} // namespace

// The entry at index i stands for the value i + 1. optionBox() and setState() convert between the
// two, and the seven entries match the range 1 to 7 that setState() clamps to.
QStringList HomeAppBar::freibetragItems()
{
    QStringList items;
    for (int i = 1; i <= 7; ++i)
        items << QString::number(i) + QStringLiteral(". Stunde");
    return items;
}

// The dashes take the value 1, so the values run one ahead of the months: "3 Monaten" lies at
// index 3 and is reported as 4. With the dashes there are seven entries, again matching the clamp
// in setState().
QStringList HomeAppBar::freizeitausgleichItems()
{
    QStringList items{QStringLiteral("---")};
    for (int i = 1; i <= 6; ++i)
        items << QString::number(i) + QStringLiteral(" Monaten");
    return items;
}

HomeAppBar::HomeAppBar(QWidget* context, std::function<void()> onChange, RestartableTimer& timer, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HomeAppBar"));
    // Without this the Window colour set below would not be painted behind the rows.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, LightTheme::theme().primaryColor);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_rows = new QStackedWidget(this);
    layout->addWidget(m_rows);
    // Has to be the first widget added: setState() selects the rows by their index in the stack,
    // and this one is 0.
    m_rows->addWidget(buildMainRow(context, std::move(onChange), timer));
    // The rows of pages 1 to 3 are made when they are first shown, so the
    // start of the screen pays only for the main bar.
}

// Makes the row with this stack index if it does not exist yet; row 0 comes from the constructor.
// Clearing m_sized makes setState() run applySizes() even in an unchanged window, as a new row
// would otherwise keep its building sizes.
void HomeAppBar::ensureRow(int row)
{
    if (row == 1 && !m_weekLayout) {
        m_rows->insertWidget(1, buildWeekRow());
        m_sized = false;
    }
    if (row == 2 && !m_overtimeLayout) {
        if (!m_weekLayout)
            ensureRow(1);
        // The week row must be in the stack by now. With only the main row there, an insertion at
        // 2 would end up at index 1, and setState() would select an index that does not exist.
        m_rows->insertWidget(2, buildOvertimeRow());
        m_sized = false;
    }
}

QToolButton* HomeAppBar::backArrow(QWidget* parent)
{
    auto* back = barToolButton(parent, QStringLiteral("backArrow"));
    back->setToolTip(QStringLiteral("Zurück"));
    back->setIcon(lineIcon(LineIcon::Back, Qt::white, 48));
    connect(back, &QToolButton::clicked, this, &HomeAppBar::backRequested);
    // Every row built has its own arrow; the list lets applySizes() resize them together.
    m_backArrows.push_back(back);
    return back;
}

QWidget* HomeAppBar::buildMainRow(QWidget* context, std::function<void()> onChange, RestartableTimer& timer)
{
    // Made inside the bar, so that its texts measure against the window.
    auto* row = new QWidget(m_rows);
    row->setObjectName(QStringLiteral("mainRow"));
    m_mainLayout = new QHBoxLayout(row);
    m_mainLayout->setContentsMargins(4, 0, 8, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addWidget(myPopMenu(context, std::move(onChange), timer));

    AdaptiveRichTextOptions title;
    title.secondText = QStringLiteral("digitale Unterrichtsverwaltung.");
    title.color = Qt::white;
    title.secondColor = Qt::white;
    title.overflow = TextOverflow::Fade;
    title.factor = 1.8;
    // applySizes() compares against m_productSecondFactor to see whether the title needs a new
    // layout, so the title has to start with the field's value.
    title.secondFactor = m_productSecondFactor;
    m_product = new AdaptiveRichText(QStringLiteral("kobrix.\n"), title, row);
    m_product->setObjectName(QStringLiteral("productTitle"));
    m_product->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The stretch factors share out the width: 80 for the product title, 30 for the page title and
    // 25 for each button, of which applySizes() raises the first to 29 on narrower windows.
    m_mainLayout->addWidget(m_product, 80);

    m_mainTitle = shrinkable(styledLabel(QString(), {.color = Qt::white}, row, QStringLiteral("pageTitle")));
    m_mainLayout->addWidget(m_mainTitle, 30);

    struct MainButton {
        const char* name;
        LineIcon icon;
        // A pointer to the signal, so that one loop can connect all the buttons.
        void (HomeAppBar::*signal)();
    };
    // The order is fixed: the texts below and in applySizes() reach the buttons by index, 0 to 4
    // from left to right.
    const MainButton mainButtons[] = {{"neuerUnterrichtButton", LineIcon::Class, &HomeAppBar::newClassRequested},
                                      {"vertretungButton", LineIcon::WrapText, &HomeAppBar::vertretungRequested},
                                      {"einstellungenButton", LineIcon::Settings, &HomeAppBar::settingsRequested},
                                      {"sicherungButton", LineIcon::Restore, &HomeAppBar::backupRequested},
                                      {"informationButton", LineIcon::Info, &HomeAppBar::tourRequested}};
    bool first = true;
    for (const MainButton& entry : mainButtons) {
        if (!first)
            m_mainLayout->addSpacing(10);
        // applySizes() counts on finding this type in m_buttons.
        auto* button = new BarButton(entry.icon, row);
        button->setObjectName(QString::fromLatin1(entry.name));
        connect(button, &QAbstractButton::clicked, this, entry.signal);
        m_mainLayout->addWidget(button, 25);
        m_buttons.push_back(button);
        first = false;
    }
    // Buttons 0 and 2 are left out because their labels depend on the window's width; applySizes()
    // sets them.
    m_buttons[1]->setText(QStringLiteral("Vertretung"));
    m_buttons[3]->setText(QStringLiteral("Sicherung"));
    m_buttons[4]->setText(QStringLiteral("Information"));
    m_firstButton = m_buttons[0];
    return row;
}

// Builds the row shared by the week plan and the week report. It starts without texts; setState()
// fills it right after ensureRow() has added it, and applySizes() then gives it its sizes.
QWidget* HomeAppBar::buildWeekRow()
{
    // Made inside the bar, so that its texts measure against the window.
    auto* row = new QWidget(m_rows);
    row->setObjectName(QStringLiteral("weekRow"));
    m_weekLayout = new QHBoxLayout(row);
    m_weekLayout->setContentsMargins(4, 0, 8, 0);
    m_weekLayout->setSpacing(0);
    m_weekLayout->addWidget(backArrow(row));
    m_weekTitle = shrinkable(styledLabel(QString(), {.color = Qt::white}, row, QStringLiteral("pageTitle")));
    m_weekLayout->addWidget(m_weekTitle, 14);

    const auto arrow = [this, row](const char* name, bool clockwise, void (HomeAppBar::*signal)()) {
        auto* button = barToolButton(row, QString::fromLatin1(name));
        button->setIcon(arrowIcon(clockwise));
        button->setIconSize(QSize(40, 40));
        // Minimum and maximum are both set here, so the button stays at 60 × 66 whatever its
        // stretch factor would give it.
        button->setFixedSize(60, 66);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this, signal);
        return button;
    };
    m_weekLayout->addWidget(arrow("weekBack", true, &HomeAppBar::weekBackRequested), 1);

    AdaptiveTextOptions range;
    range.factor = 1.5;
    range.overflow = TextOverflow::Clip;
    range.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    m_range = new AdaptiveTextSitzkachel(QString(), range, row);
    m_range->setObjectName(QStringLiteral("weekRange"));
    // Its height is set in applySizes(), while the width follows the stretch factor and not the
    // length of the range text.
    m_range->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_range->setCursor(Qt::PointingHandCursor);
    new TapDetector(
        m_range, [this] { emit datePickRequested(); }, [this] { emit weekTodayRequested(); });
    m_weekLayout->addWidget(m_range, 4);

    m_weekLayout->addWidget(arrow("weekForward", false, &HomeAppBar::weekForwardRequested), 1);

    m_weekInfo = barToolButton(row, QStringLiteral("infoButton"));
    m_weekInfo->setIcon(lineIcon(LineIcon::Info, Qt::white, 48));
    m_weekInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(m_weekInfo, &QToolButton::clicked, this, [this] {
        // Two pages use this button, so the page is looked up at the click. The choice is copied
        // into the deferred call, where a later change of page can no longer alter it.
        const HomeInfo which = m_state.currentIndex == 1 ? HomeInfo::Wochenplan : HomeInfo::Wochenbericht;
        runLater(this, [this, which] { showHomeInfoDialog(this, which); });
    });
    m_weekLayout->addWidget(m_weekInfo, 3);
    return row;
}

// Builds a caption with a combo box beside it and returns the widget around both. The names matter
// to other methods: buildOvertimeRow() finds the box by `name`, and applySizes() finds the caption
// by the ending "Label".
QWidget* HomeAppBar::optionBox(QWidget* parent, const QString& label, const QStringList& items, const QString& name,
                               void (HomeAppBar::*chosen)(int))
{
    auto* part = new QWidget(parent);
    part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(part);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(6);
    QLabel* caption = shrinkable(styledLabel(label, {.color = Qt::white}, part, name + QStringLiteral("Label")));
    // Takes back the shrinking across, so the caption asks for the width of its text and the box
    // follows directly after it.
    caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(caption, 0);
    auto* box = new QComboBox(part);
    box->setObjectName(name);
    box->addItems(items);
    // The popup list needs colours of its own, or it would take over the box's white text.
    box->setStyleSheet(QStringLiteral("QComboBox { color: white; background: transparent; border: 1px solid white;"
                                      " border-radius: 4px; padding: 1px 6px; }"
                                      "QComboBox QAbstractItemView { color: black; background: white; }"));
    // activated comes only from the user's choice, not from setCurrentIndex(), so setState() can
    // set the box without sending a signal back. The signal counts from 1: choosing index 2
    // reports 3.
    connect(box, &QComboBox::activated, this, [this, chosen](int index) { emit(this->*chosen)(index + 1); });
    row->addWidget(box, 0);
    // Takes up the spare width on the right, keeping caption and box together on the left.
    row->addStretch(1);
    return part;
}

// Builds the row of page 3. The title and the two option boxes share the width 11 : 6 : 6, with 3
// for the info button; applySizes() lowers the title's share to 10 on windows up to 900 wide.
QWidget* HomeAppBar::buildOvertimeRow()
{
    // Made inside the bar, so that its texts measure against the window.
    auto* row = new QWidget(m_rows);
    row->setObjectName(QStringLiteral("overtimeRow"));
    m_overtimeLayout = new QHBoxLayout(row);
    m_overtimeLayout->setContentsMargins(4, 0, 8, 0);
    m_overtimeLayout->setSpacing(0);
    m_overtimeLayout->addWidget(backArrow(row));
    m_overtimeTitle = shrinkable(styledLabel(QString(), {.color = Qt::white}, row, QStringLiteral("pageTitle")));
    m_overtimeLayout->addWidget(m_overtimeTitle, 11);
    m_overtimeLayout->addWidget(optionBox(row, QStringLiteral("abrechenbar \nab der:"), freibetragItems(),
                                          QStringLiteral("freibetrag"), &HomeAppBar::freibetragChosen),
                                6);
    m_overtimeLayout->addWidget(optionBox(row, QStringLiteral("Freizeitausgleich \nin den folgenden:"),
                                          freizeitausgleichItems(), QStringLiteral("freizeitausgleich"),
                                          &HomeAppBar::freizeitausgleichChosen),
                                6);
    // optionBox() returns only the surrounding widget, so the boxes are looked up by name. The
    // names must equal those passed above, as setState() uses both pointers without testing them.
    m_freibetrag = row->findChild<QComboBox*>(QStringLiteral("freibetrag"));
    m_freizeitausgleich = row->findChild<QComboBox*>(QStringLiteral("freizeitausgleich"));
    m_overtimeInfo = barToolButton(row, QStringLiteral("infoButton"));
    m_overtimeInfo->setIcon(lineIcon(LineIcon::Info, Qt::white, 48));
    m_overtimeInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(m_overtimeInfo, &QToolButton::clicked, this,
            [this] { runLater(this, [this] { showHomeInfoDialog(this, HomeInfo::Mehrarbeit); }); });
    m_overtimeLayout->addWidget(m_overtimeInfo, 3);
    return row;
}

// Brings the bar to the given state and may be called as often as wanted: rows are made once,
// texts are set each time, and sizes are worked out again only when needed. Rows already built are
// filled even while hidden.
void HomeAppBar::setState(const State& state)
{
    // A page outside 0 to 3 is treated as the nearest one, so 5 shows the overtime row.
    const int page = std::clamp(state.currentIndex, 0, 3);
    const int row = page == 0 ? 0 : page == 3 ? 2 : 1;
    ensureRow(row);
    // Has to stand between its neighbours: after ensureRow(), which may clear m_sized, and before
    // m_state takes over the new window size, which would make the comparison always equal.
    const bool resized = state.window != m_state.window || !m_sized;
    m_state = state;
    m_rows->setCurrentIndex(row);
    m_mainTitle->setText(page == 0 ? state.titel : QString());
    if (m_weekLayout) {
        m_weekTitle->setText(state.titel);
        m_range->setText(state.wochenText);
        m_range->setColor(state.wochenFarbe);
        m_weekInfo->setToolTip(page == 1 ? QStringLiteral("Informationen zum Wochenplan")
                                         : QStringLiteral("Informationen  zum Wochenbericht"));
    }
    if (m_overtimeLayout) {
        m_overtimeTitle->setText(state.titel);
        // The state counts from 1 and the box from 0. A value outside the range selects the
        // nearest entry: 0 gives index 0, and 9 gives index 6.
        m_freibetrag->setCurrentIndex(std::clamp(state.freibetrag, 1, 7) - 1);
        m_freizeitausgleich->setCurrentIndex(std::clamp(state.freizeitausgleich, 1, 7) - 1);
    }
    // Sizes follow the window only; laying the texts out again is the
    // costly part of a rebuild.
    if (resized)
        applySizes();
}

// Sizes every row that exists from the window size in m_state, so setState() has to store the
// state first. The main row comes first; the two returns further down skip rows not built yet.
void HomeAppBar::applySizes()
{
    m_sized = true;
    const double w = m_state.window.width();
    const double h = m_state.window.height();
    // 9 % of the window's height, thus 72 at 800; below about 511 the minimum of 46 holds.
    setFixedHeight(toPixels(std::max(0.09 * h, 46.0)));

    // Page 0.
    // Each change lays the rich text out again: set only what changed.
    if (m_product->factor() != (h > 500 ? 1.8 : 1.5))
        m_product->setFactor(h > 500 ? 1.8 : 1.5);
    if (m_productSecondFactor != (h > 500 ? 1.2 : 1.0)) {
        m_productSecondFactor = h > 500 ? 1.2 : 1.0;
        m_product->setSecondFactor(m_productSecondFactor);
    }
    if (m_product->basisSize() != QSizeF(w, h))
        m_product->setBasisSize(QSizeF(w, h));
    setPixelSize(m_mainTitle, std::min(0.05 * h, 20.0));
    // The buttons never reach into the title: on a narrow window they give
    // up their least width first (the labels are cut by then), and the title
    // fades where it runs out of room.
    const int fixedParts = 66 + 4 + 8 + 4 * 10 + kTitleLeast;
    // The parts add up to 66 + 4 + 8 + 40 + 70 = 188. A window 1200 wide would allow (1200 - 188)
    // / 5 = 202 per button, so the wanted 95 stands; at 600 only 82 are left; at 350 it would be
    // 32, and kButtonLeast makes it 40. The wanted width itself grows from 1425 on, where w / 15
    // passes 95.
    const int buttonMin = std::max(kButtonLeast, std::min(int(std::max(95.0, w / 15)), (int(w) - fixedParts) / 5));
    const double iconSize = std::min(w / 50, 25.0);
    const double iconBox = h / 650 * 27;
    const double labelPx = std::max(kLeastLabelPx, 14 * std::min(w / 1555, 0.6));
    for (auto* b : m_buttons) {
        b->setMinimumWidth(buttonMin);
        // The cast holds because buildMainRow() puts nothing but BarButtons into m_buttons.
        static_cast<BarButton*>(b)->setMetrics(iconSize, iconBox, labelPx);
    }
    // Up to a width of 1000 the first button gets a larger share than the other four.
    m_mainLayout->setStretchFactor(m_firstButton, w > 1000 ? 25 : 29);
    m_buttons[0]->setText(neuerUnterrichtLabel(int(w)));
    m_buttons[2]->setText(einstellungenLabel(int(w)));

    // Pages 1 to 3, once their rows exist.
    if (!m_weekLayout)
        return;
    // Returning above without a week row skips no overtime sizes, because ensureRow() makes the
    // week row before the overtime row.
    const double titlePx = std::max(h / 30, 12.0);
    setPixelSize(m_weekTitle, titlePx);
    // On very narrow windows the title yields most of its share to the week range and the buttons.
    m_weekLayout->setStretchFactor(m_weekTitle, w > 400 ? 14 : 5);
    if (m_range->basisSize() != QSizeF(w, h))
        m_range->setBasisSize(QSizeF(w, h));
    m_range->setFixedHeight(toPixels(0.11 * h));
    // Grows with the height: 33 at 600, 44 at 800.
    const int arrow = toPixels(h / 600 * 33);
    for (auto* back : m_backArrows)
        back->setIconSize(QSize(arrow, arrow));

    // Used for the info buttons of both rows; it reaches its limit of 25 at a width of 1000.
    const int infoIcon = toPixels(std::min(w / 40, 25.0));
    m_weekInfo->setIconSize(QSize(infoIcon, infoIcon));
    if (!m_overtimeLayout)
        return;
    setPixelSize(m_overtimeTitle, titlePx);
    m_overtimeLayout->setStretchFactor(m_overtimeTitle, w > 900 ? 11 : 10);
    const double labelScale = std::max(h / 1100, 0.45);
    const double leastOption = w >= 1000 ? kLeastOptionPx : kLeastLabelPx;
    // Searches the whole bar by name. The two captions from optionBox() end in "Label" and the
    // page titles do not; any further label in the bar with that ending would be resized too. At a
    // height of 1100 the captions get 14; at 800 the scaled 10.2 gives way to the least size, 13
    // or 11 depending on the width.
    for (auto* label : findChildren<QLabel*>()) {
        if (label->objectName().endsWith(QStringLiteral("Label")))
            setPixelSize(label, std::max(leastOption, 14 * labelScale));
    }
    const double itemPx = std::max(leastOption, 14 * std::min(w / 1300, 0.8));
    setPixelSize(m_freibetrag, itemPx);
    setPixelSize(m_freizeitausgleich, itemPx);
    m_overtimeInfo->setIconSize(QSize(infoIcon, infoIcon));
}

} // namespace kobrix
