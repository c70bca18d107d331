#pragma once

#include "styles/adaptive_text_base.h"

namespace kobrix {

// Fields of the second run and the rest of an AdaptiveRichText.
struct AdaptiveRichTextOptions {
    QString secondText = {};
    double factor = 1.0;
    double secondFactor = 1.0;
    QFont::Weight fontWeight = QFont::Normal;
    QFont::Weight secondFontWeight = QFont::Normal;
    TextOverflow overflow = TextOverflow::Fade;
    std::optional<QColor> color = std::nullopt;
    std::optional<QColor> secondColor = std::nullopt;
    bool italic = false;
    bool secondItalic = false;
    // One blank between the runs.
    bool space = false;
    Qt::Alignment textAlign = Qt::AlignLeft | Qt::AlignVCenter;
};

// One line of two styled runs (and an optional blank between them), sized by
// the window like AdaptiveTextTable and scaled by 0.9; no wrapping, fades out
// where it runs past the view. Line breaks in the texts start new lines, and
// every line is as high as the larger run needs. Both texts are escaped,
// never interpreted.
class AdaptiveRichText : public AdaptiveTextBase {
    Q_OBJECT
public:
    explicit AdaptiveRichText(const QString& text, const AdaptiveRichTextOptions& options = {},
                              QWidget* parent = nullptr);

    void setSecondText(const QString& text);
    QString secondText() const { return m_options.secondText; }
    void setSecondFactor(double factor);
    // Pixel size of the second run (the first is fontSize()).
    double secondFontSize() const;

protected:
    int baseSizeFor(QSizeF basis) const override;
    int linesFor(QSizeF basis, int maxLines) const override;
    double textScale() const override { return 0.9; }
    int lineHeightFor(const QFont& font) const override;
    // The label does not wrap either: a wrapping label is measured anew
    // for every width its layout tries, each time laying its document out.
    bool wrapsSoftly() const override { return false; }
    void applyText() override;

private:
    AdaptiveRichTextOptions m_options;
};

} // namespace kobrix
