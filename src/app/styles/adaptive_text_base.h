#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <optional>

class QLabel;

namespace kobrix {

enum class TextOverflow { Clip, Ellipsis, Fade };

// The fields of an adaptive text view; each view says which it honours.
struct AdaptiveTextOptions {
    // Basis of the size decision; empty = the window's size.
    std::optional<QSizeF> size = std::nullopt;
    QFont::Weight fontWeight = QFont::Normal;
    // 0 means no limit.
    int maxLines = 1;
    TextOverflow overflow = TextOverflow::Clip;
    Qt::Alignment textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QColor> color = std::nullopt;
    double factor = 1.0;
    // AdaptiveTextTable: text can be selected and copied.
    bool selectable = false;
};

// Common frame of the adaptive text views: one label whose font size and line
// limit follow a basis size, by default the size of the window the view lies
// in (tracked through resize events). Texts are shown as plain text unless a
// subclass builds escaped rich text itself.
class AdaptiveTextBase : public QWidget {
    Q_OBJECT
public:
    // The text as given (a subclass may show it elided).
    QString text() const { return m_text; }
    void setText(const QString& text);

    // Explicit basis size (the `size` field); without one the window's size decides.
    void setBasisSize(std::optional<QSizeF> size);
    QSizeF basisSize() const;

    void setFactor(double factor);
    double factor() const { return m_factor; }
    void setFontWeight(QFont::Weight weight);
    void setColor(std::optional<QColor> color);
    void setTextAlign(Qt::Alignment align);
    // 0 means no limit.
    void setMaxLines(int maxLines);
    int maxLines() const { return m_maxLines; }
    void setOverflow(TextOverflow overflow);

    // Pixel size of the (first) text as computed: base size × factor × scale.
    double fontSize() const;
    // Pixel size actually set on the font (rounded, at least 1).
    int fontPixelSize() const;
    // Lines the text may take now (0 = no limit).
    int lineLimit() const;

    QLabel* label() const { return m_label; }

protected:
    // Takes over the common fields (not `selectable`); the subclass calls
    // refresh() once it is complete.
    AdaptiveTextBase(const QString& text, const AdaptiveTextOptions& options, QWidget* parent);

    virtual int baseSizeFor(QSizeF basis) const = 0;
    // Default: maxLines, but 1 in a window lower than 330.
    virtual int linesFor(QSizeF basis, int maxLines) const;
    // Extra scale on top of factor (text-scale factor).
    virtual double textScale() const { return 1.0; }
    // Height of one line of the text in `font` (the first run's font).
    virtual int lineHeightFor(const QFont& font) const;
    // Whether lines wrap where the view is too narrow (else only the text's
    // own line breaks start lines).
    virtual bool wrapsSoftly() const { return true; }
    // Puts the text into the label; the default shows m_text as plain text,
    // elided when the overflow asks for it.
    virtual void applyText();

    // Re-evaluates font size, lines and text.
    void refresh();
    QFont::Weight fontWeight() const { return m_weight; }
    std::optional<QColor> color() const { return m_color; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void trackWindow();
    void applyFade();

    QLabel* m_label;
    QString m_text;
    std::optional<QSizeF> m_basis;
    QPointer<QWidget> m_window;
    double m_factor = 1.0;
    QFont::Weight m_weight = QFont::Normal;
    std::optional<QColor> m_color;
    int m_maxLines = 1;
    TextOverflow m_overflow = TextOverflow::Clip;
};

} // namespace kobrix
