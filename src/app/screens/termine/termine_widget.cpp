/*
 * Shows the appointment rows under a header with a mode choice and a "+" button. A listener on the
 * appointment box calls build(), which creates the scroll area once and then hands over to
 * refresh(). refresh() is the single place where rows are made: it reads the settings, asks
 * termineZeilen() for the data and replaces the row widgets. m_zeilen and m_rows are renewed
 * together there, so one index fits both, and the row signals pass that index to openRow() and
 * dismissRow().
 */
#include "screens/termine/termine_widget.h"

#include "models/box_keys.h"
#include "platform/app_clock.h"
#include "screens/termine/edit_termin.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/theme_colors.h"
#include "ui/bundled_image.h"
#include "ui/frameless_scroll_area.h"
#include "ui/paged_view.h"
#include "ui/plain_label.h"
#include "ui/shell/wisp_listener.h"
#include "ui/swipe_to_dismiss.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

QIcon drawCheckIcon()
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF{QPointF(10, 25), QPointF(20, 35), QPointF(38, 14)});
    return QIcon(pixmap);
}

QIcon checkIcon()
{
    return sharedIcon(QStringLiteral("terminErledigt"), drawCheckIcon);
}

// One appointment: its two lines on its colour.
QWidget* rowContent(const TerminZeile& zeile, const QColor& text, const QColor& sub)
{
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette p = content->palette();
    // Colours with an alpha below 255 let the surface behind the row show through.
    p.setColor(QPalette::Window, zeile.farbe);
    content->setPalette(p);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(0);
    auto* titel = styledLabel(zeile.titel, {.color = text}, content);
    titel->setObjectName(QStringLiteral("titel"));
    column->addWidget(titel);
    if (!zeile.untertitel.isEmpty()) {
        auto* unter = styledLabel(zeile.untertitel, {.color = sub}, content);
        unter->setObjectName(QStringLiteral("untertitel"));
        QFont f = unter->font();
        // One pixel smaller than the title's kind of label, but not below 9: 13 becomes 12, 9
        // stays 9. A font sized in points reports a pixel size of -1 and gets 12.
        f.setPixelSize(std::max(9, f.pixelSize() > 0 ? f.pixelSize() - 1 : 12));
        unter->setFont(f);
        column->addWidget(unter);
    }
    return content;
}

} // namespace

TermineWidget::TermineWidget(QWidget* parent, wisp::WispImpl& store)
    : QWidget(parent), m_store(store), m_termine(store.box<TerminData>(boxnames::kTerminbox)),
      m_settings(store.box<wisp::Value>(boxnames::kSettingsbox)),
      m_klassen(store.box<KlasseData>(boxnames::kKlassenbox)),
      m_plan(store.box<StundenplanData>(boxnames::kStundenplanbox)),
      m_tafel(store.box<StundentafelEintrag>(boxnames::kStundentafelbox))
{
    setObjectName(QStringLiteral("TermineWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);

    auto* header = new QHBoxLayout;
    // Created before the listener below, because build() leads to refresh(), which sets the index
    // of this box. Index 0 must stay the week and index 1 the full list, as refresh() picks them
    // by number.
    m_mode = new QComboBox(this);
    m_mode->setObjectName(QStringLiteral("terminArt"));
    m_mode->setPlaceholderText(QStringLiteral("Termine (alle/Woche)"));
    m_mode->addItem(QStringLiteral("Diese Woche"), true);
    m_mode->addItem(QStringLiteral("Denk daran:"), false);
    // activated comes from a choice by the user and not from setCurrentIndex(), so refresh() can
    // set the index without writing the setting back.
    connect(m_mode, &QComboBox::activated, this, [this](int i) { chooseMode(m_mode->itemData(i).toBool()); });
    header->addWidget(m_mode, 1);
    auto* plus = new QToolButton(this);
    plus->setObjectName(QStringLiteral("neuButton"));
    plus->setText(QStringLiteral("+"));
    plus->setToolTip(QStringLiteral("Neue Erinnerung"));
    plus->setAutoRaise(true);
    QFont pf = plus->font();
    pf.setPixelSize(22);
    pf.setBold(true);
    plus->setFont(pf);
    QPalette pp = plus->palette();
    pp.setColor(QPalette::ButtonText, LightTheme::theme().primaryColor);
    plus->setPalette(pp);
    connect(plus, &QToolButton::clicked, this, [this] { openNew(); });
    header->addWidget(plus);
    layout->addLayout(header);

    // The list follows terminbox: every write there rebuilds the rows once.
    auto* listener = new WispListener<TerminData>(
        m_termine, [this](const wisp::Box<TerminData>&, QWidget* current) { return build(current); }, this, store);
    listener->setObjectName(QStringLiteral("termineListener"));
    layout->addWidget(listener, 1);
}

TermineWidget::~TermineWidget() = default;

QWidget* TermineWidget::build(QWidget* current)
{
    // The widgets are made on the first call, when there is no current one. Later calls refill
    // them and return the same scroll area, which keeps its scroll bar.
    if (!current) {
        m_scroll =
            framelessScrollArea(QStringLiteral("termineScroll"), nullptr, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_body = new QWidget;
        m_body->setObjectName(QStringLiteral("termineBody"));
        // A sideways drag over the rows swipes a row away; it never turns the home screen's page.
        m_body->setProperty(PagedView::kOwnDragsProperty, true);
        m_bodyLayout = new QVBoxLayout(m_body);
        m_bodyLayout->setContentsMargins(0, 0, 0, 0);
        m_bodyLayout->setSpacing(3);
        // The label and the stretch after it stay in the layout for good; refresh() inserts the
        // rows in front of them.
        m_leer = new QLabel(QStringLiteral("... alles erledigt :)"), m_body);
        m_leer->setObjectName(QStringLiteral("leer"));
        QFont f = m_leer->font();
        f.setItalic(true);
        m_leer->setFont(f);
        m_bodyLayout->addWidget(m_leer);
        m_bodyLayout->addStretch(1);
        m_scroll->setWidget(m_body);
    }
    refresh();
    return m_scroll;
}

void TermineWidget::refresh()
{
    const std::optional<bool> art = readTerminArt(m_settings);
    // Without a stored choice the index is -1, which makes the box show its placeholder text,
    // while the list below falls back to this week.
    m_mode->setCurrentIndex(art ? (*art ? 0 : 1) : -1);
    // Before the first build() there is no list to fill, just the header.
    if (!m_body)
        return;

    const QString theme = read(m_settings, settingskeys::kTheme);
    const QColor panel = backgroundColorFor(theme);
    const QColor text = fontColorFor(theme, panel);
    const QColor sub = subColorFor(theme);
    m_zeilen = termineZeilen(m_termine, m_klassen, m_plan, m_tafel, art.value_or(true), appNow(), panel);

    const int scrolled = m_scroll->verticalScrollBar()->value();
    // Old rows go later: a refresh may run inside one of their own signals.
    for (SwipeToDismiss* row : m_rows) {
        m_bodyLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (int i = 0; i < m_zeilen.size(); ++i) {
        auto* row = new SwipeToDismiss(rowContent(m_zeilen[i], text, sub), palette::lightGreen, checkIcon(), m_body);
        row->setObjectName(QStringLiteral("termin%1").arg(i));
        connect(row, &SwipeToDismiss::tapped, this, [this, i] { openRow(i); });
        connect(row, &SwipeToDismiss::dismissed, this, [this, i] { dismissRow(i); });
        // The old rows have left the layout above, so position i is free of them and the new rows
        // stand in order before the label and the stretch.
        m_bodyLayout->insertWidget(i, row);
        row->show();
        m_rows.push_back(row);
    }
    m_leer->setVisible(m_zeilen.isEmpty());
    // setValue() keeps the value within the bar's range, so a list that became shorter needs no
    // extra check.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

void TermineWidget::chooseMode(bool dieseWoche)
{
    // The listener follows the appointment box and not the settings, so the change of mode has to
    // refresh the list itself.
    writeTerminArt(m_settings, dieseWoche);
    refresh();
}

void TermineWidget::openNew()
{
    createEditTermin(this, nullptr, m_store);
    refresh();
}

void TermineWidget::openRow(int index)
{
    if (index < 0 || index >= m_zeilen.size())
        return;
    // The form gets the record held by the row, not its index, so a rebuild of the list does not
    // change which appointment is meant.
    createEditTermin(this, m_zeilen[index].termin, m_store);
    refresh();
}

// The key is copied out of the row first, because m_zeilen may be replaced while the delete is
// running.
void TermineWidget::dismissRow(int index)
{
    if (index < 0 || index >= m_zeilen.size())
        return;
    // The box key, which the own key in the record repeats for every
    // appointment this program writes.
    const wisp::Key key = m_zeilen[index].key;
    try {
        m_termine.deleteKey(key);
    } catch (const std::exception&) {
        // The row comes back below; the appointment is still stored.
    }
    // Needed after a failed delete above all: nothing was written then, so no listener would bring
    // back the row that was swiped away.
    refresh();
}

} // namespace kobrix
