/*
 * Works out how a legend tile looks from its mode, the plan's mode and a mark, and shows it.
 * kachelLinksLook holds the rules for text, weight and colour; setState applies its result to the
 * label and asks for a repaint, and paintEvent adds the box of the active tile. Colour and mode
 * are fixed at construction, so later changes come in through setState alone.
 */
#include "screens/sitzplan/kachel_links.h"

#include "models/sitzplan/tile_look.h"
#include "styles/adaptive_text.h"
#include "styles/colors.h"
#include "styles/sitzplan_decorations.h"

#include <QPainter>
#include <QVBoxLayout>

namespace kobrix::sitzplan {

KachelLinksLook kachelLinksLook(const QColor& tileColor, qint64 tileMode, qint64 currentMode, const QString& label,
                                bool marked)
{
    KachelLinksLook look;
    look.aktiv = tileMode == currentMode;
    look.text = marked ? label + QStringLiteral(" !") : label;
    // A mark emphasises the text only: aktiv stays false, so paintEvent draws no box for a tile
    // that is merely marked.
    const bool hervor = look.aktiv || marked;
    look.weight = hervor ? QFont::DemiBold : QFont::Normal;
    look.color = hervor ? darken(tileColor, 0.5) : atOpacity(darken(tileColor, 0.8), 0.5);
    return look;
}

KachelLinks::KachelLinks(const QColor& tileColor, qint64 tileMode, qint64 currentMode, const QString& label,
                         bool marked, QWidget* parent)
    : QWidget(parent), m_color(tileColor), m_mode(tileMode)
{
    setObjectName(QStringLiteral("kachelLinks%1").arg(tileMode));
    AdaptiveTextOptions options;
    options.maxLines = 2;
    options.factor = 0.96;
    options.textAlign = Qt::AlignCenter;
    m_text = new AdaptiveText(QString(), options, this);
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 4, 2);
    layout->addWidget(m_text);
    // Comes last because setState writes to m_text.
    setState(currentMode, label, marked);
}

void KachelLinks::setState(qint64 currentMode, const QString& label, bool marked)
{
    const bool aktiv = m_mode == currentMode;
    // A null text means no look was applied yet, so the first call gets through. After that a tile
    // of mode 7 stops here when the plan goes from mode 3 to 5, as it stays inactive.
    if (!m_look.text.isNull() && aktiv == m_aktiv && marked == m_marked && label == m_label)
        return;
    m_aktiv = aktiv;
    m_label = label;
    m_marked = marked;
    const KachelLinksLook look = kachelLinksLook(m_color, m_mode, currentMode, label, marked);
    if (look.aktiv == m_look.aktiv && look.text == m_look.text && look.weight == m_look.weight &&
        look.color == m_look.color && !m_look.text.isNull())
        return;
    m_look = look;
    m_text->setText(m_look.text);
    m_text->setFontWeight(m_look.weight);
    m_text->setColor(m_look.color);
    QWidget::update();
}

void KachelLinks::paintEvent(QPaintEvent*)
{
    if (!m_look.aktiv)
        return;
    QPainter p(this);
    paintBoxDecorationSitzplan(p, QRectF(rect()).adjusted(0, 0, -3, 0), m_color);
}

} // namespace kobrix::sitzplan
