/*
 * Shows one content widget at a time and replaces it whole on each rebuild. rebuild() tries
 * buildBreak() first and only if that returns null reads the stored mode and passes it to
 * buildMode(). The builder that makes a widget also sets m_shown, and tap() relies on m_shown and
 * m_mode from the last rebuild to choose the next mode, store it and rebuild. Sizes and date forms
 * come from m_windowSize, which rebuild() refreshes before it builds and resizeEvent() compares
 * with the current window.
 */
#include "screens/home/info_widget_klassen_screen.h"

#include "models/box_keys.h"
#include "models/kalender.h"
#include "models/quote_list.h"
#include "models/timetable/is_pause.h"
#include "platform/app_clock.h"
#include "screens/home/info_quote_box.h"
#include "styles/adaptive_rich_text.h"
#include "styles/adaptive_sizes.h"
#include "styles/palette.h"
#include "ui/analog_clock.h"
#include "ui/decorated_box.h"
#include "ui/fitted_picture.h"
#include "ui/plain_label.h"
#include "ui/shrink_to_fit_text.h"
#include "ui/tap_detector.h"
#include "ui/window_size.h"
#include "wisp/util/wisp_error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

const QColor kDutyPink = palette::pink50;
const QColor kFrameGround = palette::withAlpha(palette::grey200, 0x99);

// A fixed locale keeps weekday and month names German whatever language the system uses.
QLocale german()
{
    return QLocale(QLocale::German, QLocale::Germany);
}

// Weekday, day, month name and year: "Montag, 7. Oktober 2024".
QString longDate(const QDate& date)
{
    return german().toString(date, QStringLiteral("dddd, d. MMMM yyyy"));
}

// "7.10.2024".
QString shortDate(const QDate& date)
{
    return german().toString(date, QStringLiteral("d.M.yyyy"));
}

// Passing the owner to the constructor installs the layout on it. The margins are zeroed because
// the style's default margins would otherwise add up in nested columns.
QVBoxLayout* column(QWidget* owner, int spacing = 0)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// The quote index, 0 to 1642, is drawn once here, so rebuilds and mode changes keep showing the
// same quote. The size group belongs to the panel and not to the content, as each new quote box is
// given the same one. The layout must exist before rebuild() adds to it.
InfoWidgetKlassenScreen::InfoWidgetKlassenScreen(QWidget* parent, wisp::WispImpl& store)
    : QWidget(parent), m_store(store), m_settings(store.box<wisp::Value>(boxnames::kSettingsbox)),
      m_quoteIndex(int(QRandomGenerator::global()->bounded(1643))), m_sizeGroup(new ShrinkToFitGroup(this)),
      m_layout(column(this)), m_tap(new TapDetector(this, [this] { tap(); }))
{
    rebuild();
}

// The special-days and quote lists are read when a mode first shows them, not
// while the screen starts.
const QStringList& InfoWidgetKlassenScreen::factList() const
{
    // A flag marks the list as read, not its being non-empty, so an empty list is not fetched
    // again on each call.
    if (!m_factsLoaded) {
        m_factList = setKalender();
        m_factsLoaded = true;
    }
    return m_factList;
}

// Fills text and author together, whichever getter comes first. The index was drawn without
// looking at the list, so it is checked against the list's size here; past the end both strings
// stay empty.
void InfoWidgetKlassenScreen::loadQuote() const
{
    if (m_quoteLoaded)
        return;
    m_quoteLoaded = true;
    const QList<Quote>& quotes = quoteList();
    if (m_quoteIndex < quotes.size()) {
        m_quoteText = quotes.at(m_quoteIndex).text;
        m_quoteAuthor = quotes.at(m_quoteIndex).author;
    }
}

QString InfoWidgetKlassenScreen::quoteText() const
{
    loadQuote();
    return m_quoteText;
}

QString InfoWidgetKlassenScreen::quoteAuthor() const
{
    loadQuote();
    return m_quoteAuthor;
}

InfoWidgetKlassenScreen::~InfoWidgetKlassenScreen() = default;

// No mode leads to "facts", so taps leave it for "quotes" and do not come back to it. The empty
// result for an unknown mode is what tap() takes as its sign to stop.
QString InfoWidgetKlassenScreen::nextMode(const QString& mode)
{
    if (mode == u"analog")
        return QStringLiteral("digital");
    if (mode == u"digital" || mode == u"facts")
        return QStringLiteral("quotes");
    if (mode == u"quotes")
        return QStringLiteral("leer");
    if (mode == u"leer")
        return QStringLiteral("analog");
    return {};
}

// A closed box reads as empty text, which isDark() takes as not dark and which names no mode.
QString InfoWidgetKlassenScreen::storedText(const char* key) const
{
    if (!m_settings.isOpen())
        return {};
    return textOf(m_settings.get(wisp::Key(std::string(key))));
}

bool InfoWidgetKlassenScreen::isDark() const
{
    return storedText(settingskeys::kTheme.name) == u"dark";
}

void InfoWidgetKlassenScreen::tap()
{
    // Breaks, an unknown mode and a closed box leave taps without effect.
    if (m_shown == Shown::Nothing || m_shown == Shown::Duty || m_shown == Shown::Pause || !m_settings.isOpen())
        return;
    // m_mode is the mode read by the last rebuild, so the step starts from what is on screen.
    const QString next = nextMode(m_mode);
    if (next.isEmpty())
        return;
    // The new mode must be stored before rebuild(), which reads it back from the box and is not
    // handed it.
    write(m_settings, settingskeys::kInfobox, next);
    rebuild();
}

// A resize of the panel alone leaves the content to its layout. rebuild() records the window size
// as its first step, so a resize caused by the new content finds the sizes equal and does not
// start another rebuild.
void InfoWidgetKlassenScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Sizes, margins and the date forms follow the window.
    if (windowSizeOf(this) != m_windowSize)
        rebuild();
}

void InfoWidgetKlassenScreen::rebuild()
{
    m_windowSize = windowSizeOf(this);
    if (m_content) {
        // The old content leaves the layout and is hidden at once so that it never shows beside
        // the new one. deleteLater() puts off its destruction until control is back in the event
        // loop, since a rebuild can start inside an event handler.
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    // Reset before anything is built: with a closed box or an unknown mode the panel then stays at
    // Nothing, and tap() does nothing.
    m_shown = Shown::Nothing;
    m_mode.clear();
    if (!m_settings.isOpen())
        return;

    // A break takes precedence over the stored mode. m_mode stays empty during it, and the box is
    // not changed, so the earlier mode returns with the first rebuild after the break.
    m_content = buildBreak();
    if (!m_content) {
        m_mode = storedText(settingskeys::kInfobox.name);
        m_content = buildMode(m_mode);
    }
    if (m_content)
        m_layout->addWidget(m_content);
}

// Returns null when there is nothing to show for a break, which sends rebuild() on to the stored
// mode. Both queries sit in one try block, so an error from either counts as no break.
QWidget* InfoWidgetKlassenScreen::buildBreak()
{
    QString pause;
    bool pauseNow = false;
    try {
        pause = isPause(m_store);
        pauseNow = isPauseNow(m_store);
    } catch (const wisp::WispError&) {
        // Without an open bell schedule or timetable no break is known.
        return nullptr;
    }
    const bool dark = isDark();

    // Text other than "Pause" is a duty and is shown without asking pauseNow. "Pause" itself falls
    // through to the plain notice, which needs pauseNow to be true.
    if (!pause.isEmpty() && pause != u"Pause") {
        auto* outer = new QWidget(this);
        auto* outerLayout = column(outer);
        outerLayout->setContentsMargins(22, 22, 22, 22);
        DecoratedBox::Decoration look;
        look.radius = 6;
        if (dark) {
            look.fill = palette::black(0x8A);
        } else {
            look.fill = kDutyPink;
            look.border = palette::black(0x42);
            look.borderWidth = 0.5;
        }
        auto* box = new DecoratedBox(look, outer);
        box->setObjectName(QStringLiteral("dutyBox"));
        outerLayout->addWidget(box);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(11, 0, 0, 0);
        row->setSpacing(0);
        auto* text = styledLabel(
            pause, {.size = double(toPixels(16)), .color = dark ? QColor(Qt::white) : QColor(Qt::black)}, box);
        text->setObjectName(QStringLiteral("dutyText"));
        QFont f = text->font();
        f.setWeight(QFont::DemiBold);
        text->setFont(f);
        text->setWordWrap(true);
        // The fixed width is where the text wraps. The row needs at least 11 + 122 + 111 = 244
        // pixels; the stretch takes what is left and keeps the picture at the right edge.
        text->setFixedWidth(122);
        row->addWidget(text);
        row->addStretch(1);
        auto* picture = new FittedPicture(QStringLiteral(":/images/aufsicht.png"), QSize(144, 166), 0, box);
        picture->setObjectName(QStringLiteral("dutyPicture"));
        picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        picture->setFixedWidth(111);
        row->addWidget(picture);
        m_shown = Shown::Duty;
        return outer;
    }

    if (!pauseNow)
        return nullptr;
    auto* notice = new QWidget(this);
    auto* layout = column(notice);
    // The dark theme gets the notice as white text, the others get the picture.
    if (dark) {
        auto* text = new AdaptiveRichText(
            QStringLiteral("Pause :)"),
            {.factor = 4, .color = QColor(Qt::white), .italic = true, .textAlign = Qt::AlignCenter}, notice);
        text->setObjectName(QStringLiteral("pauseText"));
        layout->addWidget(text);
    } else {
        layout->setContentsMargins(33, 33, 33, 33);
        auto* picture = new FittedPicture(QStringLiteral(":/images/pause.png"), QSize(99, 55), 11, notice);
        picture->setObjectName(QStringLiteral("pausePicture"));
        layout->addWidget(picture, 0, Qt::AlignCenter);
    }
    m_shown = Shown::Pause;
    return notice;
}

QWidget* InfoWidgetKlassenScreen::buildMode(const QString& mode)
{
    if (mode == u"analog")
        return buildAnalog();
    if (mode == u"digital")
        return buildDigital();
    if (mode == u"facts")
        return buildFacts();
    if (mode == u"quotes")
        return buildQuotes();
    if (mode == u"leer") {
        // An empty area that still takes the taps.
        m_shown = Shown::Leer;
        auto* empty = new QWidget(this);
        empty->setObjectName(QStringLiteral("leer"));
        return empty;
    }
    // An unknown or empty mode builds nothing, and m_shown keeps the Nothing that rebuild() set.
    return nullptr;
}

QWidget* InfoWidgetKlassenScreen::buildAnalog()
{
    const QColor ink = isDark() ? QColor(Qt::white) : QColor(Qt::black);
    const QDate today = appNow().date();
    auto* view = new QWidget(this);
    auto* layout = column(view);
    QWidget* date;
    // The long date needs a window wider than 500; at exactly 500 the short form is used.
    if (m_windowSize.width() > 500) {
        date = new AdaptiveRichText(longDate(today),
                                    {.fontWeight = QFont::DemiBold, .color = ink, .textAlign = Qt::AlignCenter}, view);
    } else {
        auto* label = styledLabel(shortDate(today), {.size = double(toPixels(14)), .color = ink}, view);
        label->setAlignment(Qt::AlignCenter);
        date = label;
    }
    date->setObjectName(QStringLiteral("dateLine"));
    // Date and clock both ignore their size hints, so the weights 3 and 10 alone divide the
    // height: a view 130 pixels high gives 30 to the date and 100 to the clock.
    date->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(date, 3);
    auto* clock = new AnalogClock(view);
    clock->setObjectName(QStringLiteral("analogClock"));
    clock->setColor(ink);
    clock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(clock, 10);
    m_shown = Shown::Analog;
    return view;
}

QWidget* InfoWidgetKlassenScreen::buildDigital()
{
    const bool dark = isDark();
    const QColor ink = dark ? QColor(Qt::white) : QColor(Qt::black);
    const double w = m_windowSize.width();
    // Scales texts and gaps against a window height of 600. At 900 the factor is 1.5: the time
    // text gets 1.8 * 1.5 = 2.7, and the gaps are 10.5 rounded to 11, and 21.
    const double hFactor = m_windowSize.height() / 600.0;
    const QDateTime now = appNow();
    auto* view = new QWidget(this);
    auto* layout = column(view);

    QWidget* date;
    if (w > 500) {
        date = new AdaptiveRichText(longDate(now.date()) + QStringLiteral("  "),
                                    {.factor = hFactor, .color = ink, .textAlign = Qt::AlignRight | Qt::AlignVCenter},
                                    view);
    } else {
        auto* label = styledLabel(shortDate(now.date()), {.size = double(toPixels(14)), .color = ink}, view);
        label->setAlignment(Qt::AlignCenter);
        date = label;
    }
    date->setObjectName(QStringLiteral("dateLine"));
    layout->addWidget(date);

    // "Hm" of the German locale is "HH:mm".
    const QStringList hm = german().toString(now.time(), QStringLiteral("HH:mm")).split(QLatin1Char(':'));
    // The hour keeps its leading zero, so five past seven reads "07:05 Uhr". It is the time of
    // this build and moves on only with the next rebuild.
    const QString timeText =
        QStringLiteral("   ") + hm.value(0) + QLatin1Char(':') + hm.value(1) + QStringLiteral(" Uhr");
    DecoratedBox::Decoration look;
    look.fill = dark ? QColor(Qt::transparent) : palette::white(0xEE);
    look.border = dark ? palette::white(0xB3) : QColor(Qt::black);
    look.borderWidth = 0.5;
    look.radius = 5;
    auto* box = new DecoratedBox(look, view);
    box->setObjectName(QStringLiteral("timeBox"));
    auto* boxLayout = column(box);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    auto* time = new AdaptiveRichText(timeText,
                                      {.factor = 1.8 * hFactor,
                                       .fontWeight = QFont::DemiBold,
                                       .color = dark ? palette::white(0xB3) : QColor(Qt::black),
                                       .textAlign = Qt::AlignCenter},
                                      box);
    time->setObjectName(QStringLiteral("timeText"));
    boxLayout->addWidget(time);
    // The frame's width follows the window and not the text: 0.19 of a window 1000 wide is 190.
    box->setFixedWidth(toPixels(0.19 * w));
    layout->addSpacing(int(std::lround(hFactor * 7)));
    layout->addWidget(box, 0, Qt::AlignRight);
    layout->addSpacing(int(std::lround(hFactor * 14)));
    // The stretch takes the spare height, so date and time stay at the top. The analog view
    // instead shares out its whole height by weights.
    layout->addStretch(1);
    m_shown = Shown::Digital;
    return view;
}

// The date line above facts and quotes. Unlike the clock views it keeps the long form at any
// window width. The right margin is a sixtieth of the window's width, 20 pixels at 1200.
QWidget* InfoWidgetKlassenScreen::longDateLine(QWidget* parent)
{
    const QColor ink = isDark() ? QColor(Qt::white) : QColor(Qt::black);
    auto* holder = new QWidget(parent);
    auto* layout = column(holder);
    layout->setContentsMargins(0, 0, int(std::lround(m_windowSize.width() / 60.0)), 10);
    auto* date = new AdaptiveRichText(
        longDate(appNow().date()),
        {.factor = m_windowSize.height() / 600.0, .color = ink, .textAlign = Qt::AlignRight | Qt::AlignVCenter},
        holder);
    date->setObjectName(QStringLiteral("dateLine"));
    layout->addWidget(date);
    return holder;
}

// Content may arrive without a parent, as it does from buildFacts() and buildQuotes(). The box
// becomes its owner here, so it is deleted along with the view at the next rebuild.
QWidget* InfoWidgetKlassenScreen::boxAround(QWidget* content, QWidget* parent)
{
    auto* box =
        new DecoratedBox({.fill = kFrameGround, .border = palette::grey, .borderWidth = 1, .radius = 10}, parent);
    auto* layout = column(box);
    layout->setContentsMargins(10, 10, 10, 10);
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

QWidget* InfoWidgetKlassenScreen::buildFacts()
{
    const double w = m_windowSize.width();
    auto* view = new QWidget(this);
    auto* layout = column(view);
    layout->addWidget(longDateLine(view));

    auto* content = new QWidget;
    auto* inner = column(content);
    // This stretch and the equal one after the fact centre the two texts vertically in the frame.
    inner->addStretch(1);
    auto* title = new ShrinkToFitText(
        QStringLiteral("Heute ist..."),
        {.maxSize = std::min(w / 77, 16.0), .minSize = 9, .maxLines = 1, .italic = true, .align = Qt::AlignCenter},
        content);
    title->setObjectName(QStringLiteral("factTitle"));
    // Ignoring the width hint lets the title take the width it is given and shrink into it, while
    // Preferred keeps the height of its line.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    inner->addWidget(title);
    // Title and fact both start from a 77th of the window's width, 10 at 770. The title's limit
    // stops growing at 16, from a width of 1232, the fact at 19, from 1463. The text is black in
    // either theme because the frame's ground does not change with the theme.
    auto* fact = styledLabel(getFact(factList(), appNow().date()),
                             {.size = double(toPixels(std::min(w / 77, 19.0))), .color = Qt::black}, content);
    fact->setObjectName(QStringLiteral("factText"));
    fact->setAlignment(Qt::AlignCenter);
    fact->setWordWrap(true);
    inner->addWidget(fact);
    inner->addStretch(1);

    QWidget* box = boxAround(content, view);
    box->setObjectName(QStringLiteral("factBox"));
    layout->addWidget(box, 1);
    m_shown = Shown::Facts;
    return view;
}

QWidget* InfoWidgetKlassenScreen::buildQuotes()
{
    auto* view = new QWidget(this);
    auto* layout = column(view);
    layout->addWidget(longDateLine(view));
    // Reading the text here loads the quote list if this is the first time quotes are shown. The
    // box is made without a parent and gets one in boxAround().
    auto* quote = new InfoQuoteBox({quoteText(), quoteAuthor()}, m_sizeGroup);
    QWidget* box = boxAround(quote, view);
    box->setObjectName(QStringLiteral("quoteBox"));
    // The date line has no stretch, so the frame takes all the height left beneath it.
    layout->addWidget(box, 1);
    m_shown = Shown::Quotes;
    return view;
}

} // namespace kobrix
