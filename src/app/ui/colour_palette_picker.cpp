/*
 * Lays the standard hues out as a grid of small buttons in a modal dialog and hands back the
 * colour of the one clicked. Each swatch paints itself from its own colour; its click stores that
 * colour in a local of the picker function and accepts the dialog, which ends the modal run and
 * lets the function return it.
 */
#include "ui/colour_palette_picker.h"

#include "styles/palette.h"
#include "styles/standard_hues.h"
#include "ui/backdrop_dialog.h"
#include "ui/shell/dialog_runner.h"

#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

class Swatch : public QPushButton {
public:
    Swatch(const QColor& color, bool current, QWidget* parent) : QPushButton(parent), m_color(color), m_current(current)
    {
        setFixedSize(26, 26);
        setCursor(Qt::PointingHandCursor);
        setToolTip(color.name(QColor::HexRgb));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_current ? QPen(Qt::black, 2) : QPen(palette::black15, 1));
        p.setBrush(m_color);
        // A pen is centred on the edge it draws, so the 2 wide frame of the current swatch reaches
        // 1 beyond this rectangle; the inset of 1.5 keeps it inside the 26 by 26 button.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }

private:
    QColor m_color;
    bool m_current;
};

} // namespace

std::optional<QColor> showColourPalettePicker(QWidget* context, std::optional<QColor> current)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("ColourPalettePicker"));
    dialog.setPanelRadius(8);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    std::optional<QColor> chosen;
    const auto& tones = standardHueTones();
    for (std::size_t h = 0; h < tones.size(); ++h) {
        for (std::size_t t = 0; t < tones[h].size(); ++t) {
            const QColor color = tones[h][t];
            // rgb() leaves the alpha out, so a translucent `current` still matches its opaque
            // tone.
            const bool isCurrent = current && current->rgb() == color.rgb();
            auto* swatch = new Swatch(color, isCurrent, dialog.panel());
            swatch->setObjectName(QStringLiteral("swatch_%1_%2").arg(h).arg(t));
            // The references outlive the connection's use because exec below returns before these
            // locals go; `color` changes with each round and is copied.
            QObject::connect(swatch, &QPushButton::clicked, &dialog, [&dialog, &chosen, color] {
                chosen = color;
                dialog.accept();
            });
            // Hues across, tones from light (top) to dark (bottom).
            grid->addWidget(swatch, int(t), int(h));
        }
    }
    dialog.panelLayout()->setContentsMargins(14, 14, 14, 14);
    dialog.panelLayout()->addLayout(grid);
    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return chosen;
}

} // namespace kobrix
