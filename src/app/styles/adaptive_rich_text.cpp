/*
 * Shows two separately styled runs in a single label by building them as HTML. Each refresh() of
 * the base class comes back through the overrides here: one base size from the table rule, scaled
 * by 0.9, serves both runs, the first multiplied by factor and the second by secondFactor.
 * Changing the second run's text or factor updates m_options and then refreshes, which rebuilds
 * the HTML.
 */
#include "styles/adaptive_rich_text.h"

#include "styles/adaptive_sizes.h"

#include <QFontMetrics>
#include <QLabel>

#include <cmath>

namespace kobrix {

namespace {

QString htmlRun(const QString& text, const std::optional<QColor>& color, int pixelSize, QFont::Weight weight,
                bool italic)
{
    QString style = QStringLiteral("font-size:%1px; font-weight:%2; font-style:%3;")
                        .arg(pixelSize)
                        .arg(int(weight))
                        .arg(italic ? QStringLiteral("italic") : QStringLiteral("normal"));
    if (color)
        style += QStringLiteral(" color:%1;").arg(color->name(QColor::HexArgb));
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text.toHtmlEscaped());
}

} // namespace

AdaptiveRichText::AdaptiveRichText(const QString& text, const AdaptiveRichTextOptions& options, QWidget* parent)
    : AdaptiveTextBase(text,
                       {.fontWeight = options.fontWeight,
                        .maxLines = 1,
                        .overflow = options.overflow,
                        .textAlign = options.textAlign,
                        .color = options.color,
                        .factor = options.factor},
                       parent),
      m_options(options)
{
    // The runs are built from escaped texts below.
    label()->setTextFormat(Qt::RichText);
    label()->setWordWrap(false);
    // Has to run here, not in the base constructor: refresh() reaches baseSizeFor() and
    // applyText(), which resolve to this class only now, and both runs are read from m_options.
    refresh();
}

void AdaptiveRichText::setSecondText(const QString& text)
{
    m_options.secondText = text;
    refresh();
}

void AdaptiveRichText::setSecondFactor(double factor)
{
    m_options.secondFactor = factor;
    refresh();
}

double AdaptiveRichText::secondFontSize() const
{
    // Leaves factor() out, so setFactor() resizes the first run only. With a basis of 700 by 800
    // and a secondFactor of 0.8 this gives 15 * 0.8 * 0.9 = 10.8, drawn at 11 pixels.
    return baseSizeFor(basisSize()) * m_options.secondFactor * textScale();
}

int AdaptiveRichText::baseSizeFor(QSizeF basis) const
{
    return adaptiveTextTableBaseSize(basis);
}

int AdaptiveRichText::linesFor(QSizeF, int) const
{
    // No soft wrap; only the text's own line breaks add lines.
    return 1 + int(text().count(u'\n') + m_options.secondText.count(u'\n'));
}

int AdaptiveRichText::lineHeightFor(const QFont& font) const
{
    QFont second = font;
    second.setPixelSize(toPixels(secondFontSize()));
    return std::max(QFontMetrics(font).lineSpacing(), QFontMetrics(second).lineSpacing());
}

void AdaptiveRichText::applyText()
{
    const int firstPx = fontPixelSize();
    const int secondPx = toPixels(secondFontSize());
    // white-space:pre keeps the line breaks that linesFor() counts, which HTML would otherwise
    // fold into blanks, and prevents soft wrapping.
    QString html = QStringLiteral("<p style=\"white-space:pre; margin:0\">");
    html += htmlRun(text(), m_options.color, firstPx, m_options.fontWeight, m_options.italic);
    if (m_options.space)
        html += htmlRun(QStringLiteral(" "), m_options.color, firstPx, m_options.fontWeight, m_options.italic);
    html += htmlRun(m_options.secondText, m_options.secondColor, secondPx, m_options.secondFontWeight,
                    m_options.secondItalic);
    html += QStringLiteral("</p>");
    if (label()->text() != html)
        label()->setText(html);
}

} // namespace kobrix
