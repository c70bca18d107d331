/*
 * Builds the start page as one scrolling column: welcome text, picture, then a list that a
 * WispListener keeps in step with schuljahrbox. Box changes, window resizes and showing the page
 * lead to buildList(), which sets the tile size for the window, refills the tiles and also adjusts
 * the picture and the top margin. bindList() puts in a new listener whenever m_schuljahrbox has
 * become a different box, so the handle must be replaced before it is called. Tiles are thrown
 * away and remade on each build, so lasting state such as m_tileSize and m_lastKey sits in the
 * widget.
 */
#include "screens/start/schuljahr_widget.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/records/schuljahr_data.h"
#include "models/records/stundentafel_eintrag.h"
#include "screens/start/create_schuljahr.h"
#include "styles/adaptive_rich_text.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/plain_tool_tip.h"
#include "ui/bundled_image.h"
#include "ui/frameless_scroll_area.h"
#include "ui/keyboard_activation.h"
#include "ui/line_icons.h"
#include "ui/logo_menu.h"
#include "ui/plain_label.h"
#include "ui/rounded_box.h"
#include "ui/shell/wisp_listener.h"
#include "ui/tap_detector.h"
#include "ui/wrap_layout.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

const QColor kDarkGrey = palette::grey700;
const QColor kFaintBlue = palette::faintBlue;
const QColor kLightGrey = palette::lightGrey;
// Tile widgets are this much larger than their visible square in both directions. Painting and
// text layout subtract it from width() to get the side back, so a side of 80 gives a widget of 84.
constexpr int kShadow = 4;
// The smallest text size of a tile's label, and its space from the border.
constexpr int kMinTextPx = 10;
constexpr int kTextInset = 4;

// Gives an empty string for a null row or one without an ID, so callers need no check of their
// own.
QString keyText(const std::shared_ptr<SchuljahrData>& sj)
{
    return sj && sj->schuljahrID ? *sj->schuljahrID : QString();
}

// Runs a move or a dialog that catches nothing itself: what escapes goes to
// the log as an unhandled error, never out of the event loop.
template <class F> void guarded(F&& f)
{
    try {
        f();
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
}

// The content that follows schuljahrbox: heading, tiles, hint.
class SchuljahrList : public QWidget {
public:
    explicit SchuljahrList(QWidget* parent = nullptr) : QWidget(parent)
    {
        // The object names set here are lookup keys: tiles(), heading(), hintVisible() and
        // relayoutForWindow() find these widgets by name and would find nothing after a rename.
        setObjectName(QStringLiteral("schuljahrList"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 8, 16, 16);
        column->setSpacing(16);
        m_heading = plainLabel(QString(), this);
        m_heading->setObjectName(QStringLiteral("heading"));
        m_heading->setAlignment(Qt::AlignCenter);
        m_heading->setWordWrap(true);
        QFont hf = m_heading->font();
        hf.setPixelSize(18);
        m_heading->setFont(hf);
        setTextColor(m_heading, LightTheme::theme().primaryColor);
        column->addWidget(m_heading);

        m_tiles = new QWidget(this);
        m_tiles->setObjectName(QStringLiteral("tiles"));
        m_wrap = new WrapLayout(m_tiles, 18, 20, WrapLayout::RunAlignment::End);
        column->addWidget(m_tiles);

        m_hint = new QLabel(QStringLiteral("Klicke auf das Schuljahr und verwalte deinen Unterricht!\n"
                                           "Doppelklick zum Bearbeiten oder Entfernen."),
                            this);
        m_hint->setObjectName(QStringLiteral("hint"));
        m_hint->setTextFormat(Qt::PlainText);
        m_hint->setAlignment(Qt::AlignCenter);
        QFont f = m_hint->font();
        f.setItalic(true);
        m_hint->setFont(f);
        setTextColor(m_hint, palette::grey);
        column->addWidget(m_hint);
        // The stretch takes the spare height, which keeps heading, tiles and hint together at the
        // top.
        column->addStretch(1);
    }

    QLabel* m_heading;
    QWidget* m_tiles;
    WrapLayout* m_wrap;
    QLabel* m_hint;
};

} // namespace

// The highlight is fixed for the tile's lifetime; buildList() changes it by making a new tile. The
// row is shared, so it stays alive as long as the tile does.
SchuljahrTile::SchuljahrTile(std::shared_ptr<SchuljahrData> schuljahr, bool highlighted, int side, QWidget* parent)
    : QWidget(parent), m_schuljahr(std::move(schuljahr)), m_highlighted(highlighted)
{
    setObjectName(QStringLiteral("schuljahrTile"));
    setProperty("schuljahrID", keyText(m_schuljahr));
    setFixedSize(side + kShadow, side + kShadow);
    setCursor(Qt::PointingHandCursor);
    // Carries the full label, since the painted one may be shortened in the middle.
    setToolTip(plainToolTip(label()));
}

// Leaves m_schuljahr null, which makes label() empty, and sets no schuljahrID property.
SchuljahrTile::SchuljahrTile(int side, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("addTile"));
    setFixedSize(side + kShadow, side + kShadow);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Neues Schuljahr anlegen"));
}

QString SchuljahrTile::label() const
{
    return m_schuljahr ? m_schuljahr->bezeichnung.value_or(QString()) : QString();
}

void SchuljahrTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = width() - kShadow;
    // The half-pixel offset puts a 1 px outline on pixel centres, so that antialiasing doesn't
    // blur it over two rows.
    const QRectF box(0.5, 0.5, side - 1, side - 1);
    if (isAddTile()) {
        paintRoundedBox(p, box, {.radius = 10, .fill = kLightGrey});
        const QRect iconRect(int(box.center().x()) - 14, int(box.center().y()) - 14, 28, 28);
        lineIcon(LineIcon::Add, LightTheme::theme().primaryColor, 28).paint(&p, iconRect);
        return;
    }
    // A soft shadow below and to the right, stronger on the highlighted tile.
    QColor shadow(Qt::gray);
    shadow.setAlphaF(m_highlighted ? 0.7 : 0.5);
    // Paints from the farthest layer inwards, each nearer one more opaque: at alpha 0.5 the layer
    // for i = 4 gets 0.1 and the one for i = 1 gets 0.25. The farthest lies 3 px right and 4 px
    // down, which still fits in the kShadow margin.
    for (int i = kShadow; i >= 1; --i) {
        QColor layer = shadow;
        layer.setAlphaF(shadow.alphaF() / (i + 1));
        paintRoundedBox(p, box.translated(i * 0.75, i), {.radius = 6, .fill = layer});
    }
    // The highlighted box is half a pixel smaller on each side, running from 1 to side - 1, to
    // leave room for its 2 px border. It is drawn after the shadow so that it covers the
    // overlapping part.
    paintRoundedBox(p, m_highlighted ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box,
                    {.radius = 6,
                     .fill = m_highlighted ? kFaintBlue : kLightGrey,
                     .border = m_highlighted ? palette::blueGrey : kDarkGrey,
                     .borderWidth = m_highlighted ? 2.0 : 1.0});

    // visibleText() uses the same layout, so it reports exactly the text painted here.
    const LabelLayout layout = labelLayout();
    QFont f = font();
    f.setPixelSize(layout.pixelSize);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(box.adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset),
               Qt::AlignCenter | (layout.wrap ? Qt::TextWordWrap : 0), layout.text);
}

SchuljahrTile::LabelLayout SchuljahrTile::labelLayout() const
{
    const int side = width() - kShadow;
    // Has the size of the rectangle paintEvent() draws into; the two must change together. A side
    // of 80 leaves 71 by 71.
    const QRect area(0, 0, side - 1 - 2 * kTextInset, side - 1 - 2 * kTextInset);
    // A side of 80 starts at 15 px (16 clamped), a side of 60 at 12, and a side of 50 at 10, where
    // only one size is tried. The lower bound must not fall below kMinTextPx, or the loop would
    // not run at all.
    const int largest = std::clamp(side / 5, 10, 15);
    const QString text = label();
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // The largest size at which every word fits the width and the wrapped
    // lines the height; a label too long even at the smallest size keeps
    // its end (the version of a restored copy) and loses its middle.
    for (int px = largest; px >= kMinTextPx; --px) {
        QFont f = font();
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        // Words are measured one by one because word wrap doesn't break inside a word; the height
        // test alone would let a single overlong word pass. An empty label has no words and passes
        // at the largest size.
        const bool wordsFit = std::all_of(words.begin(), words.end(),
                                          [&](const QString& w) { return fm.horizontalAdvance(w) <= area.width(); });
        if (wordsFit && fm.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, text).height() <= area.height())
            return {px, text, true};
    }
    QFont f = font();
    f.setPixelSize(kMinTextPx);
    return {kMinTextPx, QFontMetrics(f).elidedText(text, Qt::ElideMiddle, area.width()), false};
}

QString SchuljahrTile::visibleText() const
{
    return labelLayout().text;
}

SchuljahrWidget::SchuljahrWidget(RestartableTimer& timer, QWidget* parent) : QWidget(parent), m_timer(timer)
{
    setObjectName(QStringLiteral("SchuljahrWidget"));
    auto& store = wisp::Wisp();
    m_pfadboxStart = store.openBox(boxnames::kPfadboxStart);
    m_schuljahrbox = store.openBox<SchuljahrData>(boxnames::kSchuljahrbox);
    // The handle isn't kept. The bell-schedule editor takes this box as already open, and
    // openBox() opens it again each time the page is shown.
    store.openBox<StundentafelEintrag>(boxnames::kStundentafelbox);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = framelessScrollArea(QStringLiteral("schuljahrScroll"), this);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("schuljahrContent"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    m_welcome = new AdaptiveRichText(QStringLiteral("Herzlich Willkommen bei kobrix!"),
                                     {.secondText = QStringLiteral("\n\n digital - einfach - effektiv "),
                                      .fontWeight = QFont::DemiBold,
                                      .secondItalic = true,
                                      .textAlign = Qt::AlignCenter},
                                     content);
    m_welcome->setObjectName(QStringLiteral("welcome"));
    m_column->addWidget(m_welcome);
    m_picture = new QLabel(content);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_column->addWidget(m_picture, 0, Qt::AlignHCenter);
    // Must come after the welcome text and the picture: bindList() takes its parent from m_welcome
    // and inserts the list at index 2, behind those two.
    bindList();
    scroll->setWidget(content);
}

SchuljahrWidget::~SchuljahrWidget() = default;

// Works from the shorter window side, with smaller tiles from six school years on. A 640 by 480
// window gives 480 / 7 = 68 for three years and 480 / 9 = 53 for six; 1280 by 720 reaches 100 and
// 80.
int SchuljahrWidget::tileSizeFor(QSize window, qsizetype schuljahre)
{
    const int s = std::min(window.width(), window.height());
    if (schuljahre >= 6)
        return std::clamp(s / 9, 50, 80);
    return std::clamp(s / 7, 60, 100);
}

// Runs on every show, because the boxes may have been closed meanwhile, as deleting a school year
// does. If opening fails, m_schuljahrbox and the present list stay as they were.
void SchuljahrWidget::openBox()
{
    auto& store = wisp::Wisp();
    try {
        store.openBox<StundentafelEintrag>(boxnames::kStundentafelbox);
        auto fresh = store.openBox<SchuljahrData>(boxnames::kSchuljahrbox);
        if (!m_pfadboxStart || !m_pfadboxStart.isOpen())
            m_pfadboxStart = store.openBox(boxnames::kPfadboxStart);
        // An equal handle keeps the existing listener and its content; only a different box needs
        // a new one.
        if (!(fresh == m_schuljahrbox)) {
            m_schuljahrbox = fresh;
            bindList();
        }
    } catch (const wisp::WispError&) {
        reportUnhandledError(std::current_exception());
    } catch (const std::exception&) {
        // A file-system failure: the list goes on with what it has.
    }
}

void SchuljahrWidget::bindList()
{
    if (m_list) {
        m_column->removeWidget(m_list);
        m_list->hide();
        // Deletion waits for the event loop, since bindList() can be called from the action of a
        // tile inside this very list. Hiding it first keeps it from showing beside its successor.
        m_list->deleteLater();
    }
    auto* listener = new WispListener<SchuljahrData>(
        m_schuljahrbox, [this](const wisp::Box<SchuljahrData>&, QWidget* current) { return buildList(current); },
        m_welcome->parentWidget());
    listener->setObjectName(QStringLiteral("schuljahrListener"));
    m_list = listener;
    m_column->insertWidget(2, listener);
}

// Returns the tiles in shown order, with the add tile last. Hidden ones are skipped because they
// are leftovers of an earlier build that still await deletion.
QList<SchuljahrTile*> SchuljahrWidget::tiles() const
{
    QList<SchuljahrTile*> out;
    if (!m_list)
        return out;
    auto* list = m_list->findChild<QWidget*>(QStringLiteral("tiles"));
    if (!list)
        return out;
    for (QObject* child : list->children())
        if (auto* tile = qobject_cast<SchuljahrTile*>(child); tile && !tile->isHidden())
            out.append(tile);
    // Children come in creation order; the layout holds the shown order.
    std::stable_sort(out.begin(), out.end(), [list](SchuljahrTile* a, SchuljahrTile* b) {
        return list->layout()->indexOf(a) < list->layout()->indexOf(b);
    });
    return out;
}

QString SchuljahrWidget::heading() const
{
    auto* label = m_list ? m_list->findChild<QLabel*>(QStringLiteral("heading")) : nullptr;
    return label ? label->text() : QString();
}

bool SchuljahrWidget::hintVisible() const
{
    auto* label = m_list ? m_list->findChild<QLabel*>(QStringLiteral("hint")) : nullptr;
    // isHidden() tells only whether the hint itself was hidden, so the answer is right even while
    // the window isn't shown.
    return label && !label->isHidden();
}

// Creates the content when current is null and otherwise refills it in place. The static_cast
// relies on current being a list made here earlier, whether it comes from the listener or from
// relayoutForWindow().
QWidget* SchuljahrWidget::buildList(QWidget* current)
{
    auto* list = current ? static_cast<SchuljahrList*>(current) : new SchuljahrList;
    const QSize windowSize = window()->size();
    // A closed box counts as empty, so its rows are never read.
    const qsizetype count = m_schuljahrbox.isOpen() ? static_cast<qsizetype>(m_schuljahrbox.length()) : 0;
    m_tileSize = tileSizeFor(windowSize, count);
    m_lastKey.clear();
    std::vector<std::shared_ptr<SchuljahrData>> jahre;
    if (count > 0) {
        jahre = m_schuljahrbox.values().toList();
        // The last row in box order is the one highlighted below.
        m_lastKey = keyText(jahre.back());
    }

    list->m_heading->setText(count > 0 ? QStringLiteral("Deine Schuljahre")
                                       : QStringLiteral("Klicke auf den Button und lege doch gleich dein erstes "
                                                        "Schuljahr an!"));
    list->m_hint->setVisible(count >= 1 && count <= 54);

    // Tiles are cheap; they are made anew. Old ones go later, since the
    // change may come from inside one of their own actions.
    while (QLayoutItem* item = list->m_wrap->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands over the layout item but not its widget, so the item can go at once while
        // the tile waits for the event loop.
        delete item;
    }
    for (const auto& sj : jahre) {
        // Null rows get no tile, though they still count towards the tile size, the heading and
        // the hint.
        if (!sj)
            continue;
        auto* tile = new SchuljahrTile(sj, keyText(sj) == m_lastKey, m_tileSize, list->m_tiles);
        // A single tap opens the school year, a double tap edits it. The callbacks hold sj
        // themselves and so don't depend on the tile for the row.
        new TapDetector(
            tile, [this, sj] { guarded([&] { changeToSchuljahr(sj, this, m_timer); }); },
            [this, sj] {
                guarded([&] {
                    createSchuljahr(this, sj, [this] {
                        // The deletion closed every box: follow the fresh schuljahrbox.
                        m_schuljahrbox = wisp::Wisp().openBox<SchuljahrData>(boxnames::kSchuljahrbox);
                        bindList();
                    });
                });
            });
        // Return opens the school year as a tap does, once the key event is done.
        enableKeyboardActivation(tile,
                                 [this, sj] { runLater(this, [this, sj] { changeToSchuljahr(sj, this, m_timer); }); });
        list->m_wrap->addWidget(tile);
    }
    // Added after the loop, so it comes last and is there even when the box is empty.
    auto* add = new SchuljahrTile(m_tileSize, list->m_tiles);
    new TapDetector(add, [this] { guarded([&] { createAndOpenSchuljahr(this, m_timer); }); });
    enableKeyboardActivation(
        add, [this] { runLater(this, [this] { createAndOpenSchuljahr(this, m_timer); }); }, 10);
    list->m_wrap->addWidget(add);

    // The picture grows with the tiles: a tile size of 80 gives 88.
    const int pictureSide = int(1.1 * m_tileSize);
    const QPixmap picture = bundledPixmap(QStringLiteral(":/images/test.png"));
    m_picture->setFixedSize(pictureSide, pictureSide);
    if (!picture.isNull())
        m_picture->setPixmap(picture.scaled(QSize(pictureSide, pictureSide) * devicePixelRatioF(), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation));
    m_column->setContentsMargins(0, windowSize.height() / 16, 0, 0);
    return list;
}

// Refills the present content directly, without a box change. A closed box is left alone, since a
// rebuild would replace the shown tiles with the empty-state text.
void SchuljahrWidget::relayoutForWindow()
{
    if (m_list && m_schuljahrbox.isOpen())
        if (auto* list = m_list->findChild<QWidget*>(QStringLiteral("schuljahrList")))
            buildList(list);
}

void SchuljahrWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Comes before the relayout, which does nothing while the box is closed.
    openBox();
    // The page may have moved to another window since it was last shown; the filter moves along,
    // so that resizes of the current one are followed.
    if (window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    relayoutForWindow();
}

bool SchuljahrWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        const int size = tileSizeFor(m_window->size(), m_schuljahrbox.isOpen() ? m_schuljahrbox.length() : 0);
        // Rebuilds only if the tile size or the top margin would change. With three years, going
        // from 1280 by 720 to 1280 by 725 keeps 100 and 45, so nothing is remade; at a height of
        // 736 the margin becomes 46 and the list is rebuilt.
        if (size != m_tileSize || m_column->contentsMargins().top() != m_window->height() / 16)
            relayoutForWindow();
    }
    // The resize is only observed and goes on to the window as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace kobrix
