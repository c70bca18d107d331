#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>

#include <functional>
#include <optional>

namespace kobrix {

// A button drawn as a filled box with a thin black border and corners of
// radius 5, holding one centred row in white: an optional built-in glyph, the
// label, an optional icon. Keyboard focus shows as the theme's focus colour.
// SaveButton and DeleteButton are configurations of it.
class RoundedBoxButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Glyph { None, Check, Clear };

    struct Look {
        QColor fill;
        QColor disabledFill;
        Glyph leadingGlyph = Glyph::None;
        QIcon trailingIcon = {};
        QString label = {};
        double inset = 8;
        double fontSize = 12;
        double height = 36;
        std::optional<double> width = std::nullopt;
        // Free space left and right outside the box.
        int sideMargin = 0;
    };

    RoundedBoxButton(std::function<void()> onPressed, const Look& look, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    // Shows another label (and adjusts the size hint to it).
    void setLabel(const QString& label);
    // The colour the box is filled with now.
    QColor currentFill() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRectF boxRect() const;
    QFont labelFont() const;
    double contentWidth() const;

    Look m_look;
    std::function<void()> m_onPressed;
};

} // namespace kobrix
