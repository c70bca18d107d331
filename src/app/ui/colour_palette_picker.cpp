#include "ui/colour_palette_picker.h"

#include "widgets/backdrop_dialog.h"
#include "widgets/dialog_runner.h"

#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// Hue (degrees), saturation and value of each standard colour; the tones
// mix it with white above and with black below.
struct Hue {
    int h;
    int s;
    int v;
};
constexpr Hue kHues[] = {
    {4, 190, 240},   {340, 200, 233}, {291, 170, 176}, {262, 160, 183}, {231, 160, 181},
    {207, 220, 243}, {199, 230, 244}, {187, 255, 212}, {174, 255, 150}, {122, 145, 175},
    {88, 160, 195},  {66, 180, 220},  {54, 190, 255},  {45, 255, 255},  {36, 255, 255},
    {14, 220, 255},  {16, 80, 121},   {0, 0, 158},     {200, 60, 139},
};
constexpr double kLighter[] = {0.9, 0.75, 0.55, 0.35, 0.15};
constexpr double kDarker[] = {0.12, 0.25, 0.38, 0.5};

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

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
        p.setPen(m_current ? QPen(Qt::black, 2) : QPen(QColor(0, 0, 0, 40), 1));
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }

private:
    QColor m_color;
    bool m_current;
};

} // namespace

const std::vector<std::vector<QColor>>& standardHueTones()
{
    static const std::vector<std::vector<QColor>> tones = [] {
        std::vector<std::vector<QColor>> out;
        for (const Hue& hue : kHues) {
            const QColor base = QColor::fromHsv(hue.h, hue.s, hue.v);
            std::vector<QColor> row;
            for (double t : kLighter)
                row.push_back(mix(base, Qt::white, t));
            row.push_back(base);
            for (double t : kDarker)
                row.push_back(mix(base, Qt::black, t));
            out.push_back(row);
        }
        return out;
    }();
    return tones;
}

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
            const bool isCurrent = current && current->rgb() == color.rgb();
            auto* swatch = new Swatch(color, isCurrent, dialog.panel());
            swatch->setObjectName(QStringLiteral("swatch_%1_%2").arg(h).arg(t));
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
