/*
 * Shows a pupil's open reminders as rows that can be ticked or swiped, and redraws them when a
 * watched box changes. rebuild is the path to the screen: it has generateListItems refill m_liste
 * from the store and then makes one row per text. Tick and swipe both end in abhaken with the
 * row's index, which finds the key at the same place in m_liste.keys. An index therefore holds
 * only until the next rebuild, which replaces list and rows together.
 */
#include "screens/klassenbuch/erinnerung_widget.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "screens/klassenbuch/erinnerung_dialoge.h"
#include "screens/klassenbuch/klassenbuch_dialog_parts.h"
#include "styles/palette.h"
#include "ui/decorated_box.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/paged_view.h"
#include "ui/plain_label.h"
#include "ui/shell/box_watch.h"
#include "ui/swipe_to_dismiss.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

// Fetched anew at each use; the widget keeps no box handle as a member.
wisp::Box<KlassenbuchEintrag> klassenbuchBox()
{
    return wisp::Wisp().box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
}

} // namespace

ErinnerungWidget::ErinnerungWidget(qint64 sid, QWidget* parent)
    : QWidget(parent), m_sid(sid), m_watch(new BoxWatch(this))
{
    setObjectName(QStringLiteral("ErinnerungWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 8);
    column->setSpacing(6);

    column->addWidget(schuelerNameLabel(sid, 16, this));

    auto* scroll =
        framelessScrollArea(QStringLiteral("erinnerungScroll"), this, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    m_body = new QWidget;
    m_body->setProperty(PagedView::kOwnDragsProperty, true);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    // This stretch stays behind the rows, which rebuild inserts in front of it, and so holds a
    // short list at the top.
    m_bodyLayout->addStretch(1);
    scroll->setWidget(m_body);
    column->addWidget(scroll, 1);

    m_fehler = fehlerLabel(this);
    column->addWidget(m_fehler);

    // The button row: "+" on the left; a tap anywhere else on it closes.
    m_buttonRow = new QWidget(this);
    m_buttonRow->setObjectName(QStringLiteral("buttonRow"));
    m_buttonRow->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(m_buttonRow);
    row->setContentsMargins(0, 0, 0, 0);
    auto* plus = new QToolButton(m_buttonRow);
    plus->setObjectName(QStringLiteral("plus"));
    plus->setIcon(lineIcon(LineIcon::Add, Qt::white, 18));
    plus->setFixedSize(30, 30);
    plus->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 15px; }").arg(palette::deepOrange.name()));
    plus->setToolTip(QStringLiteral("Erinnerung hinzufügen"));
    connect(plus, &QToolButton::clicked, this, &ErinnerungWidget::neueErinnerung);
    row->addWidget(plus);
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("   OK   "), m_buttonRow);
    ok->setObjectName(QStringLiteral("okButton"));
    connect(ok, &QPushButton::clicked, this, &ErinnerungWidget::closeRequested);
    row->addWidget(ok);
    column->addWidget(m_buttonRow);
    // The row is a plain QWidget, so its clicks are caught by a filter. Left clicks on "+" and OK
    // are taken by those buttons and do not get here.
    m_buttonRow->installEventFilter(this);

    m_watch->watch(klassenbuchBox());
    // The class settings are watched too, because their switches go into the making of the list.
    // This box is watched by name; generateListItems allows for its being closed.
    m_watch->watch(std::string(boxnames::kSettingsboxKlasse));
    connect(m_watch, &BoxWatch::changed, this, &ErinnerungWidget::rebuild);
    // The watch reports only later changes, so the first fill is done by hand.
    rebuild();
}

bool ErinnerungWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Swallowing the press keeps it from the parent widgets and lets the row receive the matching
    // release.
    if (watched == m_buttonRow && event->type() == QEvent::MouseButtonPress)
        return true;
    if (watched == m_buttonRow && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The pointer must still be over the row, so dragging away before letting go does not
        // close. Other mouse buttons are swallowed without effect.
        if (mouse->button() == Qt::LeftButton && m_buttonRow->rect().contains(mouse->position().toPoint()))
            emit closeRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ErinnerungWidget::generateListItems(qint64 sid)
{
    auto& store = wisp::Wisp();
    // While the class settings box is closed, the list is made with default switches instead of
    // reading from it.
    const klassenbuch::ErinnerungsSchalter schalter =
        store.isBoxOpen(boxnames::kSettingsboxKlasse)
            ? klassenbuch::erinnerungsSchalter(store.box(boxnames::kSettingsboxKlasse))
            : klassenbuch::ErinnerungsSchalter{};
    m_liste = klassenbuch::generateListItems(klassenbuchBox(), sid, schalter);
}

void ErinnerungWidget::rebuild()
{
    generateListItems(m_sid);
    // Old rows go later: a rebuild may run inside one of their own signals.
    for (QWidget* row : m_rows) {
        // Deletion waits for the event loop, so the row must leave the layout now, for the insert
        // positions below to start at 0 again, and be hidden, or it would show over the new rows.
        m_bodyLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    // A fiftieth of the window height, but at least 12: a height of 900 gives 18, while 500 would
    // give 10 and is raised to 12.
    const int schrift = std::max(12, windowSizeOf(this).height() / 50);
    for (int i = 0; i < m_liste.texte.size(); ++i) {
        auto* tile = new DecoratedBox({palette::red100, std::nullopt, 1, 0});
        auto* h = new QHBoxLayout(tile);
        h->setContentsMargins(10, 4, 4, 4);
        auto* text = plainLabel(m_liste.texte[i], tile);
        text->setObjectName(QStringLiteral("text"));
        text->setWordWrap(true);
        QFont f = text->font();
        f.setPixelSize(schrift);
        text->setFont(f);
        h->addWidget(text, 1);
        auto* tick = new QToolButton(tile);
        tick->setObjectName(QStringLiteral("tick"));
        tick->setIcon(lineIcon(LineIcon::Check, palette::grey700, 20));
        tick->setAutoRaise(true);
        tick->setToolTip(QStringLiteral("erledigt"));
        connect(tick, &QToolButton::clicked, this, [this, i] { abhaken(i); });
        h->addWidget(tick);
        auto* row = new SwipeToDismiss(tile, palette::green, lineIcon(LineIcon::Check, Qt::white, 24), m_body);
        row->setObjectName(QStringLiteral("erinnerung%1").arg(i));
        connect(row, &SwipeToDismiss::dismissed, this, [this, i] { abhaken(i); });
        // Rows are parted by thin dark lines.
        auto* linie = new QFrame(m_body);
        linie->setFixedHeight(1);
        linie->setAutoFillBackground(true);
        QPalette pal = linie->palette();
        pal.setColor(QPalette::Window, palette::grey700);
        linie->setPalette(pal);
        // Item i takes the places 2i and 2i + 1, the third reminder thus 4 for its row and 5 for
        // its line. This holds only because the old rows have left the layout.
        m_bodyLayout->insertWidget(2 * i, row);
        m_bodyLayout->insertWidget(2 * i + 1, linie);
        row->show();
        linie->show();
        m_rows.push_back(row);
        m_rows.push_back(linie);
    }
}

void ErinnerungWidget::abhaken(int index)
{
    // Guards against an index from outside or from an older list; such a call changes nothing.
    if (index < 0 || index >= int(m_liste.keys.size()))
        return;
    // A store error is caught here because slots call this method, and an exception must not pass
    // through Qt's signal delivery.
    try {
        klassenbuch::abhaken(klassenbuchBox(), m_liste.keys[std::size_t(index)]);
        m_fehler->hide();
    } catch (...) {
        m_fehler->setText(QStringLiteral("Die Erinnerung konnte nicht abgehakt werden: ") +
                          exceptionText(std::current_exception()));
        m_fehler->show();
    }
    // Also needed after a failure: the item is still open, and new rows bring back one that was
    // swiped away.
    rebuild();
}

void ErinnerungWidget::neueErinnerung()
{
    // Returns when the dialog has closed. There is no rebuild here, since a stored reminder
    // arrives through the watch.
    popupErinnerung(this, m_sid);
}

} // namespace kobrix
