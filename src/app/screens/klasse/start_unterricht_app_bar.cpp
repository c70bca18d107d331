/*
 * Builds, sizes and paints the bar above the lesson pages: a back button on the left and, beside
 * it, a stack with one row of tools per page. Rows are built on first use, so the pointers to a
 * row's widgets may be used only once its m_built flag is set. Control enters through setState,
 * which stores the state, builds and shows the page's row, sets the titles, and then refreshes
 * sizes and the classroom and grade rows from the stored state. Clicks leave the bar only as
 * signals; the bar itself carries out none of the actions.
 */
#include "screens/klasse/start_unterricht_app_bar.h"

#include "models/german_dates.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/bundled_image.h"
#include "ui/countdown_ring.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/tap_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

// Rounds to whole pixels and never goes below 1, because Qt accepts only pixel sizes above 0.
QFont pixelFont(const QFont& base, double size, QFont::Weight weight = QFont::Normal)
{
    QFont f = base;
    f.setPixelSize(std::max(1, int(std::lround(size))));
    f.setWeight(weight);
    return f;
}

// Any value that has no case of its own ends in the colour after the switch, so the function
// returns a colour for every input.
QColor datumsFarbe(hub::DatumsFarbe farbe)
{
    switch (farbe) {
    case hub::DatumsFarbe::Vergangen:
        return palette::red100;
    case hub::DatumsFarbe::Heute:
        return Qt::white;
    case hub::DatumsFarbe::Sonst:
        break;
    }
    return palette::black38;
}

QColor ringFarbe(hub::RestStufe stufe)
{
    switch (stufe) {
    case hub::RestStufe::Gruen:
        return palette::green200;
    case hub::RestStufe::Orange:
        return palette::orange200;
    case hub::RestStufe::Rot:
        break;
    }
    return palette::red200;
}

} // namespace

// The horizontal policy is Fixed because applySizes gives most tiles their width, while the height
// follows the bar. With TabFocus a click does not take the focus, so the focus frame appears for
// keyboard users and not after each click.
HubToolTile::HubToolTile(const QIcon& icon, const QString& label, QWidget* parent) : QAbstractButton(parent)
{
    setIcon(icon);
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

// setState passes the label again on each call, so an unchanged text is dropped here and costs no
// repaint.
void HubToolTile::setLabel(const QString& label)
{
    if (label != text()) {
        setText(label);
        update();
    }
}

void HubToolTile::setHighlighted(bool highlighted)
{
    if (highlighted != m_highlighted) {
        m_highlighted = highlighted;
        update();
    }
}

// A text that is not empty takes the place of the icon in paintEvent; an empty one brings the icon
// back.
void HubToolTile::setTopText(const QString& text)
{
    if (text != m_topText) {
        m_topText = text;
        update();
    }
}

// This is the size at which the label starts; paintEvent may draw it smaller, and the top text is
// limited by it too.
void HubToolTile::setFontPixelSize(double size)
{
    m_fontSize = size;
    update();
}

// 95 is also the least width that applySizes gives to a tile outside the pupil page.
QSize HubToolTile::sizeHint() const
{
    return {95, 60};
}

// Paints from back to front: the box, the focus frame, then the top text or the icon, and the
// label last. The label's font is settled before the upper part is drawn, because its height
// decides how much room is left there.
void HubToolTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so that box, icon and texts of a disabled tile all fade alike.
    if (!isEnabled())
        p.setOpacity(0.4);
    const QRectF box = QRectF(rect()).adjusted(1, 3, -1, -3);
    // The highlight wins over a face set with setFace, and without either the tile is a
    // translucent white.
    const QColor face = m_highlighted ? palette::pink : m_face.isValid() ? m_face : palette::white(31);
    p.setPen(QPen(m_highlighted ? QColor(Qt::white) : palette::white(138), 1));
    p.setBrush(isDown() ? face.darker(115) : face);
    p.drawRoundedRect(box, 5, 5);
    if (hasFocus()) {
        p.setPen(QPen(LightTheme::theme().focusColor, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
    }
    // The label shrinks (down to 8) until it fits the tile.
    QFont labelFont = pixelFont(font(), m_fontSize);
    // The limit of width() - 10 is the width of the inner area below: 1 for the box and 4 for the
    // inset on each side. If no size fits, the last one tried stays (8.5 when starting from 12)
    // and the text is elided when drawn. A starting size of 8 or less skips the loop and is used
    // as it is.
    for (double size = m_fontSize; size > 8; size -= 0.5) {
        labelFont = pixelFont(font(), size);
        if (QFontMetrics(labelFont).horizontalAdvance(text()) <= width() - 10)
            break;
    }
    const QFontMetrics fm(labelFont);
    const int labelHeight = fm.height();
    const QRectF inner = box.adjusted(4, 4, -4, -4);
    // Keeps the label's height and a gap of 2 free at the bottom, so that the icon or top text
    // cannot run into the label.
    QRectF top = inner.adjusted(0, 0, 0, -labelHeight - 2);
    if (!m_topText.isEmpty()) {
        // Bound by the room and by the label size: with 40 of height and a size of 10 the limits
        // are 28 and 16, so 16 is used.
        p.setFont(pixelFont(font(), std::min(top.height() * 0.7, m_fontSize * 1.6), QFont::Bold));
        p.setPen(Qt::white);
        p.drawText(top, Qt::AlignCenter | Qt::TextSingleLine, m_topText);
    } else if (!icon().isNull()) {
        // The smaller side makes the icon square, and at least 8 keeps it visible when the bar is
        // very low.
        const int side = std::max(8, int(std::min(top.height(), top.width())));
        const QRect iconRect(int(top.center().x() - side / 2.0), int(top.center().y() - side / 2.0), side, side);
        icon().paint(&p, iconRect);
    }
    p.setFont(labelFont);
    p.setPen(Qt::white);
    const QRectF labelRect(inner.left(), inner.bottom() - labelHeight, inner.width(), labelHeight);
    p.drawText(labelRect, Qt::AlignCenter | Qt::TextSingleLine,
               fm.elidedText(text(), Qt::ElideRight, int(labelRect.width())));
}

HubBackButton::HubBackButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("backButton"));
    setCursor(Qt::PointingHandCursor);
    // The picture points down; turned by 1.56 radians it points back.
    static const QPixmap turned = bundledPixmap(QStringLiteral(":/images/links.png"))
                                      .transformed(QTransform().rotateRadians(1.56), Qt::SmoothTransformation);
    // The turned picture is made once, with the first button, and shared by later ones. It stays
    // uncoloured here, since the colour depends on the page and is applied while painting.
    m_arrow = turned;
}

// Switches the label and, through m_onClassroom, the colour that paintEvent uses for arrow and
// text.
void HubBackButton::setOnClassroom(bool onClassroom)
{
    m_onClassroom = onClassroom;
    setText(onClassroom ? QStringLiteral(" Stundenplan ") : QStringLiteral("zurück"));
    update();
}

void HubBackButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor color = m_onClassroom ? QColor(Qt::white) : palette::white(179);
    // The label: size 11 with letter spacing 2, smaller (down to 7) where
    // the area is narrow, larger (up to 13) where it is wide.
    QFont f = font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    int size = 13;
    for (; size > 7; --size) {
        f.setPixelSize(size);
        if (QFontMetrics(f).horizontalAdvance(text()) <= width() - 4 && size <= 11)
            break;
    }
    f.setPixelSize(size);
    const QFontMetrics fm(f);
    const double labelHeight = fm.height();
    const double arrowSide = std::min(height() - labelHeight - 4, width() * 0.6) * 1.6 / 1.6;
    if (!m_arrow.isNull() && arrowSide > 4) {
        // scaled returns a new pixmap, so the colouring below leaves m_arrow as it was and can
        // differ at the next paint.
        QPixmap tinted = m_arrow.scaled(int(arrowSide), int(arrowSide), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter t(&tinted);
        // SourceIn keeps the transparency of the arrow and replaces its colour, so filling the
        // whole rectangle colours only the arrow's shape.
        t.setCompositionMode(QPainter::CompositionMode_SourceIn);
        t.fillRect(tinted.rect(), color);
        // The second painter has to finish before its pixmap is drawn by the first.
        t.end();
        const double top = std::max(0.0, (height() - labelHeight - arrowSide) / 2);
        p.drawPixmap(QPointF((width() - tinted.width()) / 2.0, top), tinted);
    }
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(0, height() - labelHeight - 2, width(), labelHeight), Qt::AlignHCenter | Qt::TextSingleLine,
               text());
}

StartUnterrichtAppBar::StartUnterrichtAppBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("appBar"));
    // A plain QWidget does not fill its background by itself; without this the primary colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, LightTheme::theme().primaryColor);
    setPalette(pal);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(0);
    m_back = new HubBackButton(this);
    connect(m_back, &QAbstractButton::clicked, this, &StartUnterrichtAppBar::zurueck);
    row->addWidget(m_back);
    // The stack gets an empty placeholder for each page at once, so that a stack index equals the
    // page number from the start, whatever order the rows are built in later.
    m_rows = new QStackedWidget(this);
    m_rows->setObjectName(QStringLiteral("toolbarRows"));
    // A page's row is built when the page is first shown.
    for (int seite = 0; seite < hub::kSeiten; ++seite)
        m_rows->addWidget(new QWidget(m_rows));
    row->addWidget(m_rows, 1);
    // Gives the button a label before the first setState arrives.
    m_back->setOnClassroom(true);
}

// Swaps the placeholder of a page for its real row. Page numbers out of range and rows already
// built are ignored, so it may be called at any time.
void StartUnterrichtAppBar::ensureRow(int seite)
{
    if (seite < 0 || seite >= hub::kSeiten || m_built[std::size_t(seite)])
        return;
    // Set before applySizes is called below, since that skips pages whose flag is not set and
    // would leave the new row without sizes.
    m_built[std::size_t(seite)] = true;
    QWidget* placeholder = m_rows->widget(seite);
    m_rows->removeWidget(placeholder);
    delete placeholder;
    // Inserted at the index just freed, which keeps index and page number equal for the pages
    // behind it.
    m_rows->insertWidget(seite, buildRow(seite));
    if (m_sized)
        applySizes();
}

// Each page has its own pair of title labels, kept by page number so that setState and applySizes
// can reach them.
QWidget* StartUnterrichtAppBar::titleBlock(int seite, QWidget* parent)
{
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("titel"));
    // Ignored lets the layout's stretch decide the width; a long title is cut off and does not
    // push the tools aside.
    block->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(8, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    auto* oben = new QLabel(block);
    oben->setObjectName(QStringLiteral("titelOben"));
    auto* unten = new QLabel(block);
    unten->setObjectName(QStringLiteral("titelUnten"));
    for (QLabel* l : {oben, unten}) {
        // Titles are shown exactly as typed; a "<" in a name is not taken for markup.
        l->setTextFormat(Qt::PlainText);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(l);
    }
    column->addStretch(1);
    m_oben[std::size_t(seite)] = oben;
    m_unten[std::size_t(seite)] = unten;
    return block;
}

// Connects the click straight to one of the bar's signals. The tile belongs to parent and is not
// entered in m_tiles here; the caller does that where the tile should be sized and found with the
// others.
HubToolTile* StartUnterrichtAppBar::addTile(QHBoxLayout* row, QWidget* parent, const char* name, const QIcon& icon,
                                            const QString& label, void (StartUnterrichtAppBar::*signal)())
{
    auto* tile = new HubToolTile(icon, label, parent);
    tile->setObjectName(QString::fromLatin1(name));
    connect(tile, &QAbstractButton::clicked, this, signal);
    row->addWidget(tile);
    return tile;
}

// Navigator and undo tile share one area, and updateKlassenzimmer shows one of them at a time
// depending on bearbeiten. The members set here are null until the classroom row is built.
QWidget* StartUnterrichtAppBar::buildDateArea(QWidget* parent)
{
    m_dateArea = new QWidget(parent);
    m_dateArea->setObjectName(QStringLiteral("datumsBereich"));
    auto* stack = new QHBoxLayout(m_dateArea);
    stack->setContentsMargins(0, 0, 0, 0);
    m_navigator = new QWidget(m_dateArea);
    m_navigator->setObjectName(QStringLiteral("datumsNavigator"));
    auto* nav = new QHBoxLayout(m_navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(2);
    const auto arrow = [this](const char* name, const QIcon& icon) {
        auto* b = new QToolButton(m_navigator);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(icon);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    m_left = arrow("datumLinks", lineIcon(LineIcon::Back, palette::grey, 64));
    // The right arrow is the back arrow mirrored: scaling x by -1 flips it sideways and leaves its
    // height alone.
    const QIcon rechts = sharedIcon(QStringLiteral("datumRechts"), [] {
        const QPixmap pm = lineIcon(LineIcon::Back, palette::grey, 64).pixmap(64, 64);
        return QIcon(pm.transformed(QTransform().scale(-1, 1)));
    });
    m_right = arrow("datumRechts", rechts);
    connect(m_left, &QAbstractButton::clicked, this, &StartUnterrichtAppBar::datumZurueck);
    connect(m_right, &QAbstractButton::clicked, this, &StartUnterrichtAppBar::datumVor);
    auto* centre = new QWidget(m_navigator);
    centre->setObjectName(QStringLiteral("datumsMitte"));
    centre->setCursor(Qt::PointingHandCursor);
    auto* lines = new QVBoxLayout(centre);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    m_weekday = new QLabel(centre);
    m_weekday->setObjectName(QStringLiteral("wochentag"));
    m_date = new QLabel(centre);
    m_date->setObjectName(QStringLiteral("datum"));
    lines->addStretch(1);
    for (QLabel* l : {m_weekday, m_date}) {
        l->setAlignment(Qt::AlignCenter);
        l->setTextFormat(Qt::PlainText);
        // Lets presses on the labels through to the widget around them, where the tap detector
        // sits; otherwise the texts would be dead spots.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(l);
    }
    lines->addStretch(1);
    new TapDetector(
        centre, [this] { emit datumWaehlen(); }, [this] { emit datumHeute(); });
    nav->addWidget(m_left);
    nav->addWidget(centre, 1);
    nav->addWidget(m_right);
    stack->addWidget(m_navigator);
    m_undo = new HubToolTile(lineIcon(LineIcon::Undo, Qt::white), QStringLiteral("  Rückgängig"), m_dateArea);
    m_undo->setObjectName(QStringLiteral("rueckgaengig"));
    m_undo->setFace(palette::pink);
    // Replaces the tile's fixed width policy, so that the undo tile fills the whole date area.
    // This is also why applySizes sets only its font and no width.
    m_undo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_undo, &QAbstractButton::clicked, this, &StartUnterrichtAppBar::rueckgaengig);
    stack->addWidget(m_undo);
    // Starts with the navigator showing, which matches a state outside of editing.
    m_undo->hide();
    return m_dateArea;
}

// Builds the row of one page and stores its layout and tiles under the page number. Labels that
// depend on the width start with the text for 1280 and are replaced by the update methods. The
// name "einstellungen" occurs on several pages, so a tile is identified only by page and name
// together.
QWidget* StartUnterrichtAppBar::buildRow(int seite)
{
    auto* page = new QWidget(m_rows);
    page->setObjectName(QStringLiteral("toolbar%1").arg(seite));
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_layouts[std::size_t(seite)] = row;
    row->addWidget(titleBlock(seite, page), 1);
    auto& tiles = m_tiles[std::size_t(seite)];
    const QIcon settingsIcon = lineIcon(LineIcon::Settings, Qt::white);
    switch (seite) {
    case hub::kSchueler:
        tiles.push_back(addTile(row, page, "schuelerHinzufuegen", lineIcon(LineIcon::PersonAdd, Qt::white),
                                QStringLiteral("Schüler hinzufügen"), &StartUnterrichtAppBar::neuerSchueler));
        tiles.push_back(addTile(row, page, "schuelerImportieren", lineIcon(LineIcon::GroupAdd, Qt::white),
                                QStringLiteral("Schüler importieren"), &StartUnterrichtAppBar::schuelerImportieren));
        tiles.push_back(addTile(row, page, "einstellungen", settingsIcon, QStringLiteral("Einstellungen"),
                                &StartUnterrichtAppBar::einstellungen));
        break;
    case hub::kKlassenbuch:
        tiles.push_back(addTile(row, page, "einstellungen", settingsIcon, QStringLiteral("Einstellungen"),
                                &StartUnterrichtAppBar::einstellungen));
        break;
    case hub::kKlassenzimmer: {
        // The order of the items in this row matters, because applySizes addresses them by index:
        // 0 title, 1 this stretch, 2 tools, 3 the spacing of 20, 4 date area, 5 countdown. An item
        // added in between shifts these numbers.
        row->addStretch(4);
        auto* tools = new QWidget(page);
        tools->setObjectName(QStringLiteral("werkzeuge"));
        auto* toolRow = new QHBoxLayout(tools);
        toolRow->setContentsMargins(0, 0, 0, 0);
        toolRow->setSpacing(6);
        tiles.push_back(addTile(toolRow, tools, "sitzplan", lineIcon(LineIcon::FormEdit, Qt::white),
                                QStringLiteral("Sitzplan"), &StartUnterrichtAppBar::sitzplan));
        tiles.push_back(addTile(toolRow, tools, "raumGruppe", lineIcon(LineIcon::SwapVert, Qt::white),
                                hub::raumLabel(1280), &StartUnterrichtAppBar::raumGruppe));
        tiles.push_back(addTile(toolRow, tools, "pdfSitzplan", lineIcon(LineIcon::Print, Qt::white),
                                QStringLiteral("PDF"), &StartUnterrichtAppBar::pdfSitzplan));
        tiles.push_back(addTile(toolRow, tools, "einstellungen", settingsIcon, QStringLiteral("Einstellungen"),
                                &StartUnterrichtAppBar::einstellungen));
        row->addWidget(tools, 19);
        row->addSpacing(20);
        row->addWidget(buildDateArea(page), 14);
        m_countdownArea = new QWidget(page);
        m_countdownArea->setObjectName(QStringLiteral("countdown"));
        auto* ringBox = new QHBoxLayout(m_countdownArea);
        ringBox->setContentsMargins(0, 0, 0, 0);
        m_ring = new CountdownRing(m_countdownArea);
        m_ring->setObjectName(QStringLiteral("countdownRing"));
        m_ring->setMirrored(true);
        m_ring->setStrokeWidth(7);
        // A press on the ring goes to the area around it.
        m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
        ringBox->addWidget(m_ring, 0, Qt::AlignCenter);
        m_ring->hide();
        row->addWidget(m_countdownArea);
        break;
    }
    case hub::kNoten:
        // The gap is a widget and not a stretch item because updateNoten has to hide it in
        // narrower windows.
        m_flexGap = new QWidget(page);
        m_flexGap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(m_flexGap);
        tiles.push_back(addTile(row, page, "neuerLnw", lineIcon(LineIcon::PageAdd, Qt::white), hub::lnwLabel(1280),
                                &StartUnterrichtAppBar::neuerLnw));
        tiles.push_back(addTile(row, page, "muendlNote", lineIcon(LineIcon::CommentAdd, Qt::white),
                                QStringLiteral("mündl. Note"), &StartUnterrichtAppBar::muendlNote));
        tiles.push_back(addTile(row, page, "pdfNoten", lineIcon(LineIcon::Print, Qt::white), hub::pdfNotenLabel(1280),
                                &StartUnterrichtAppBar::pdfNoten));
        tiles.push_back(addTile(row, page, "einstellungen", settingsIcon, QStringLiteral("Einstellungen"),
                                &StartUnterrichtAppBar::einstellungen));
        tiles.push_back(addTile(row, page, "informationen", lineIcon(LineIcon::Info, Qt::white), hub::infoLabel(1280),
                                &StartUnterrichtAppBar::infoNoten));
        row->addSpacing(30);
        // Kept in m_hj and left out of tiles, so applySizes and tile() each treat it separately.
        m_hj = addTile(row, page, "halbjahr", QIcon(), QStringLiteral("Halbjahr"), &StartUnterrichtAppBar::halbjahr);
        m_hjBox = new QWidget(page);
        m_hjBox->setObjectName(QStringLiteral("starthj2Box"));
        m_hjBox->setAutoFillBackground(true);
        {
            QPalette pal = m_hjBox->palette();
            pal.setColor(QPalette::Window, Qt::white);
            m_hjBox->setPalette(pal);
            auto* column = new QVBoxLayout(m_hjBox);
            column->setContentsMargins(4, 2, 4, 2);
            column->setSpacing(0);
            auto* pick = new QToolButton(m_hjBox);
            pick->setObjectName(QStringLiteral("starthj2Waehlen"));
            pick->setIcon(lineIcon(LineIcon::Today, Qt::black));
            pick->setAutoRaise(true);
            pick->setCursor(Qt::PointingHandCursor);
            connect(pick, &QAbstractButton::clicked, this, &StartUnterrichtAppBar::starthj2Waehlen);
            m_hjDate = new QLabel(m_hjBox);
            m_hjDate->setObjectName(QStringLiteral("starthj2"));
            m_hjDate->setFont(pixelFont(font(), 11));
            m_hjDate->setAlignment(Qt::AlignCenter);
            column->addWidget(pick, 0, Qt::AlignHCenter);
            column->addWidget(m_hjDate);
        }
        row->addWidget(m_hjBox);
        m_hjBox->hide();
        break;
    case hub::kCheckliste:
        tiles.push_back(addTile(row, page, "einstellungen", settingsIcon, QStringLiteral("Einstellungen"),
                                &StartUnterrichtAppBar::einstellungen));
        tiles.push_back(addTile(row, page, "informationen", lineIcon(LineIcon::Info, Qt::white),
                                QStringLiteral("Informationen"), &StartUnterrichtAppBar::infoCheckliste));
        break;
    default:
        break;
    }
    return page;
}

// Finds a tile by page and object name, building the row first if needed, and returns null for an
// unknown page or name. The bar keeps showing its current page.
HubToolTile* StartUnterrichtAppBar::tile(int seite, const QString& name)
{
    if (seite < 0 || seite >= hub::kSeiten)
        return nullptr;
    if (!m_built[std::size_t(seite)]) {
        // ensureRow gives the new row its sizes but not its titles and changing labels, so the
        // last state is applied again. It is passed as a copy because setState assigns its
        // argument to m_state.
        ensureRow(seite);
        if (m_sized)
            setState(State(m_state));
    }
    // The undo tile is not in m_tiles. The row exists by now, so m_undo is set; the page is
    // compared first because on other pages it may still be null.
    if (seite == hub::kKlassenzimmer && name == m_undo->objectName())
        return m_undo;
    if (seite == hub::kNoten && name == m_hj->objectName())
        return m_hj;
    for (HubToolTile* t : m_tiles[std::size_t(seite)])
        if (t->objectName() == name)
            return t;
    return nullptr;
}

// Brings the whole bar in line with a state and may be called as often as needed. m_state and
// m_sized are set before ensureRow, which sizes a new row from them.
void StartUnterrichtAppBar::setState(const State& state)
{
    // Has to be worked out before m_state is overwritten, as the sizes would otherwise always be
    // equal.
    const bool resized = !m_sized || state.media != m_state.media;
    m_state = state;
    m_sized = true;
    const double w = state.media.width();
    const double h = state.media.height();
    setFixedHeight(std::max(1, int(std::lround(h / 10))));
    m_back->setOnClassroom(state.seite == hub::kKlassenzimmer);
    // Remembers whether the row is about to be built, because afterwards the flag is set in either
    // case. The clamp only keeps the index inside the array.
    const bool neu = !m_built[std::size_t(std::clamp(state.seite, 0, hub::kSeiten - 1))];
    ensureRow(state.seite);
    m_rows->setCurrentIndex(state.seite);
    // The titles go to every row built so far and not just to the one shown, so no hidden row
    // keeps an old title.
    for (int seite = 0; seite < hub::kSeiten; ++seite) {
        if (!m_built[std::size_t(seite)])
            continue;
        QLabel* oben = m_oben[std::size_t(seite)];
        QLabel* unten = m_unten[std::size_t(seite)];
        oben->setText(state.titelOben);
        unten->setText(state.titelUnten);
        setTextColor(oben, palette::withOpacity(Qt::white, seite == hub::kNoten ? 0.8 : 0.5));
        setTextColor(unten, Qt::white);
    }
    // ensureRow has already sized all built rows when it made a new one, so a second pass is
    // needed only if the row existed before.
    if (resized && !neu)
        applySizes();

    if (m_built[hub::kKlassenzimmer])
        updateKlassenzimmer(w, h);
    if (m_built[hub::kNoten])
        updateNoten(w);
}

// Runs on each state once the row exists, even while another page is shown, so the classroom is up
// to date when it comes back.
void StartUnterrichtAppBar::updateKlassenzimmer(double w, double h)
{
    const State& state = m_state;
    for (HubToolTile* t : m_tiles[hub::kKlassenzimmer]) {
        if (t->objectName() == QStringLiteral("sitzplan")) {
            t->setVisible(state.sitzplanDa);
            t->setHighlighted(state.sitzplanHervorgehoben);
        } else if (t->objectName() == QStringLiteral("raumGruppe")) {
            t->setLabel(hub::raumLabel(w));
        }
    }
    m_navigator->setVisible(!state.bearbeiten);
    m_undo->setVisible(state.bearbeiten);
    m_undo->setEnabled(state.rueckgaengigMoeglich);
    // Without a valid date the two labels keep their previous texts.
    if (state.aktDatum.isValid()) {
        m_weekday->setText(german_dates::weekdayName(state.aktDatum.date()));
        m_date->setText(german_dates::dayMonth(state.aktDatum.date()));
    }
    const QColor dateColor = datumsFarbe(state.datumsFarbe);
    for (QLabel* l : {m_weekday, m_date}) {
        setTextColor(l, dateColor);
    }
    // The ring needs both a countdown and a row, and an aktIndex of -1 hides it even if a
    // countdown is given.
    if (state.countdown && state.aktIndex >= 0) {
        const hub::Countdown& c = *state.countdown;
        // The ring starts over when another row begins; in between it drains
        // on its own, and only its minutes and colours follow each build.
        if (state.aktIndex != m_ringRow || !m_ring->isVisible())
            m_ring->start(c.laenge, c.vergangen);
        // Stored after the comparison above, which needs the row of the previous state to notice a
        // change.
        m_ringRow = state.aktIndex;
        m_ring->setColors(ringFarbe(c.stufe), palette::black12, Qt::white);
        m_ring->setText(c.text, c.textRot ? palette::red : QColor(Qt::black), h / 33);
        m_ring->show();
    } else {
        // No shown row has the index -1, so the next countdown starts the ring afresh, even for
        // the row it had before.
        m_ringRow = -1;
        m_ring->hide();
    }
}

// Exchanges the labels that depend on the width and shows the half-year choice: any value above 0
// colours the button pink, and only 2 opens the box with the start date.
void StartUnterrichtAppBar::updateNoten(double w)
{
    const State& state = m_state;
    for (HubToolTile* t : m_tiles[hub::kNoten]) {
        if (t->objectName() == QStringLiteral("neuerLnw"))
            t->setLabel(hub::lnwLabel(w));
        else if (t->objectName() == QStringLiteral("pdfNoten"))
            t->setLabel(hub::pdfNotenLabel(w));
        else if (t->objectName() == QStringLiteral("informationen"))
            t->setLabel(hub::infoLabel(w));
    }
    m_hj->setTopText(hub::hjButtonText(state.hjZeigen));
    m_hj->setFace(state.hjZeigen > 0 ? palette::pink : palette::white(31));
    m_hjBox->setVisible(state.hjZeigen == 2);
    // Without a start date the label is emptied, so that no earlier date stays in it.
    m_hjDate->setText(state.starthj2 ? state.starthj2->date().toString(QStringLiteral("dd.MM")) : QString());
    m_flexGap->setVisible(w >= 1400);
}

// Sets widths, heights and fonts of all built rows from m_state.media, so a state must have been
// stored before. Rows built later are sized by ensureRow calling this again.
void StartUnterrichtAppBar::applySizes()
{
    const double w = m_state.media.width();
    const double h = m_state.media.height();
    // 6 of 59 parts of the width: 1280 gives 130.
    m_back->setFixedWidth(std::max(1, int(std::lround(w * 6 / 59))));
    // 720 high gives about 10.3; the limits are reached at 630 (9) and 980 (14).
    const double tileFont = std::clamp(h / 70, 9.0, 14.0);
    for (int seite = 0; seite < hub::kSeiten; ++seite) {
        if (!m_built[std::size_t(seite)])
            continue;
        m_oben[std::size_t(seite)]->setFont(pixelFont(font(), std::max(11.0, h / 60)));
        m_unten[std::size_t(seite)]->setFont(pixelFont(font(), std::max(14.0, h / 34), QFont::Medium));
        // A fifteenth of the width takes over only in wide windows: 1280 / 15 is 85, so the
        // minimum of 95 or 105 holds there, and from 1425 or 1575 on the tiles grow.
        const int tileWidth = int(std::lround(std::max(seite == hub::kSchueler ? 105.0 : 95.0, w / 15)));
        for (HubToolTile* t : m_tiles[std::size_t(seite)]) {
            t->setFixedWidth(tileWidth);
            t->setFontPixelSize(tileFont);
        }
    }
    if (m_built[hub::kNoten]) {
        m_hj->setFixedWidth(int(std::lround(std::max(95.0, w / 15))));
        m_hj->setFontPixelSize(tileFont);
        // The grade row: the title keeps a margin of 55, the controls are
        // separated by a hundredth of the width and end a fortieth before the edge.
        QHBoxLayout* noten = m_layouts[hub::kNoten];
        // At a width of 1280 the spacing is 13 and the right margin 32.
        noten->setSpacing(std::max(1, int(std::lround(w / 100))));
        noten->setContentsMargins(0, 0, int(std::lround(w / 40)), 0);
        m_oben[hub::kNoten]->parentWidget()->setContentsMargins(0, 0, 55, 0);
    }
    // Everything below uses widgets of the classroom row, which are null until it is built; sizes
    // for other pages belong above this return.
    if (!m_built[hub::kKlassenzimmer])
        return;
    m_undo->setFontPixelSize(tileFont);

    // The classroom row shares its width by weight; narrow windows give the
    // title and the date less.
    QHBoxLayout* room = m_layouts[hub::kKlassenzimmer];
    const bool schmal = w < 900;
    // The indexes follow the order of items in buildRow. The weights are 11 : 4 : 19 : 14 in wide
    // windows and 7 : 2 : 19 : 10 in narrow ones, so the tools' share of the weights rises from 19
    // of 48 to 19 of 38. Index 3 is the fixed spacing and index 5 the countdown, whose width is
    // set below.
    room->setStretch(0, schmal ? 7 : 11);
    room->setStretch(1, schmal ? 2 : 4);
    room->setStretch(2, 19);
    room->setStretch(4, schmal ? 10 : 14);
    m_countdownArea->setFixedWidth(std::max(1, int(std::lround(w * 7 / 59))));
    // The bar's own height, but at most 66: a 720 high window has a bar of 72 and an area of 66.
    m_countdownArea->setFixedHeight(std::min(66, std::max(1, int(std::lround(h / 10)))));
    // A fourteenth of the height stays below the bar's tenth; 720 gives a ring of 51 in a bar of
    // 72.
    const int ring = std::max(8, int(std::lround(h / 14)));
    m_ring->setFixedSize(ring, ring);
    // 40 at a height of 630, growing in proportion: 720 gives 46, and the button around the icon
    // gets 50.
    const int arrow = std::max(12, int(std::lround(40 * h / 630)));
    for (QAbstractButton* b : {m_left, m_right}) {
        b->setIconSize(QSize(arrow, arrow));
        b->setFixedSize(arrow + 4, arrow + 4);
    }
    m_weekday->setFont(pixelFont(font(), std::max(12.0, h / 50), QFont::Medium));
    m_date->setFont(pixelFont(font(), std::max(12.0, h / 50), QFont::Medium));
}

} // namespace kobrix
