/*
 * Puts a header line and the week's columns on one scrollable page. The constructor only builds
 * the frame; the page has no header text and no week until setDatum() is called, which reads the
 * boxes afresh, restyles the header and then updates the column widget in place.
 */
#include "screens/home/wochenplan_screen.h"

#include "models/box_keys.h"
#include "models/records/stundenplan_data.h"
#include "screens/home/home_screen_model.h"
#include "screens/home/wochenplan_widget.h"
#include "styles/palette.h"
#include "ui/frameless_scroll_area.h"
#include "ui/plain_label.h"
#include "wisp/wisp_impl.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

WochenplanScreen::WochenplanScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WochenplanScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll =
        framelessScrollArea(QStringLiteral("wochenplanScroll"), this, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent, since setWidget() passes it to the scroll area at the end.
    m_seite = new QWidget;
    m_seite->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(m_seite);
    column->setContentsMargins(20, 6, 20, 6);
    column->setSpacing(6);
    m_kopf = plainLabel(QString(), m_seite);
    m_kopf->setObjectName(QStringLiteral("kopfzeile"));
    column->addWidget(m_kopf);
    auto* linie = new QFrame(m_seite);
    linie->setFrameShape(QFrame::HLine);
    linie->setStyleSheet(QStringLiteral("color: %1;").arg(palette::grey.name()));
    column->addWidget(linie);
    m_widget = new WochenplanWidget(m_seite);
    column->addWidget(m_widget, 1);
    column->addSpacing(12);
    scroll->setWidget(m_seite);
    outer->addWidget(scroll);
}

void WochenplanScreen::setDatum(const QDateTime& datum, int windowWidth)
{
    auto& store = wisp::Wisp();
    const auto stundenplan = store.box<StundenplanData>(boxnames::kStundenplanbox);
    const auto settings = store.box(boxnames::kSettingsbox);
    // With the timetable box closed, the page keeps what it showed before.
    if (!stundenplan.isOpen())
        return;
    const bool leer = stundenplan.isEmpty();
    const bool dunkel = settings.isOpen() && read(settings, settingskeys::kTheme) == u"dark";
    m_kopf->setText(leer ? QStringLiteral("Bitte lege zunächst Klassen an und trage sie in den Stundenplan ein (s. "
                                          "unten: Tab \"Stundenplan\")")
                         : QStringLiteral("Das habe ich diese Woche geplant:"));
    // The hint for an empty timetable is red in either theme; otherwise the text follows the
    // theme, and a closed settings box counts as light.
    m_kopf->setStyleSheet(QStringLiteral("color: %1;")
                              .arg(leer     ? palette::red.name()
                                   : dunkel ? QStringLiteral("white")
                                            : QStringLiteral("black")));
    QFont f = m_kopf->font();
    // A width of 870 gives 15 pixels, and from 1044 on it is 18. The lower bound of 1 is there
    // because Qt takes only pixel sizes above zero.
    f.setPixelSize(std::max(1, int(std::lround(std::min(windowWidth / 58.0, 18.0)))));
    m_kopf->setFont(f);
    // Below a window width of 690 the page stops shrinking at 650.
    m_seite->setMinimumWidth(std::max(650, windowWidth - 40));
    m_widget->setMontag(wochenMontag(datum).date());
    m_widget->setWindowWidth(windowWidth);
    // Comes last so that it works with the Monday and width just set.
    m_widget->refresh();
}

} // namespace kobrix
