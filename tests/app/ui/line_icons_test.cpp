#include "ui/line_icons.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <tuple>
#include <utility>

using namespace kobrix;

namespace {

// An icon given both pictures up front, as the icons were made before they
// drew their pictures on demand.
QIcon drawnUpFront(LineIcon kind, const QColor& color, int size)
{
    QIcon icon;
    icon.addPixmap(lineIconPixmap(kind, color, size, 1.0));
    icon.addPixmap(lineIconPixmap(kind, color, size, 2.0));
    return icon;
}

QImage painted(const QIcon& icon, const QRect& rect, qreal dpr, QIcon::Mode mode, QIcon::State state)
{
    QImage image(QSize(64, 64) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    icon.paint(&p, rect, Qt::AlignCenter, mode, state);
    return image;
}

} // namespace

// Each request goes to an icon fresh from lineIcon (a colour of its own), so
// that it is the first request the icon answers.
TEST(LineIcon, AnswersEveryRequestAsAnIconGivenBothPicturesUpFront)
{
    const int size = 24;
    const QSize sizes[] = {{24, 24}, {20, 20}, {12, 12}, {23, 23}, {25, 25}, {32, 32}, {48, 48}, {30, 20}, {96, 96}};
    const qreal ratios[] = {1.0, 1.5, 2.0, 3.0};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    const QIcon::State states[] = {QIcon::Off, QIcon::On};
    int shade = 0;
    QColor color;
    // A lazily drawn icon and one drawn up front, both in a colour not used before.
    const auto pair = [&] {
        ++shade;
        color = QColor(shade % 256, shade / 256, 90);
        return std::pair{lineIcon(LineIcon::Groups, color, size), drawnUpFront(LineIcon::Groups, color, size)};
    };
    for (const QSize& asked : sizes)
        for (const qreal dpr : ratios)
            for (const QIcon::Mode mode : modes)
                for (const QIcon::State state : states) {
                    const auto where = ::testing::Message() << asked.width() << "x" << asked.height() << " @" << dpr
                                                            << " mode " << mode << " state " << state;
                    auto [lazy, eager] = pair();
                    const QPixmap got = lazy.pixmap(asked, dpr, mode, state);
                    const QPixmap want = eager.pixmap(asked, dpr, mode, state);
                    EXPECT_EQ(got.toImage(), want.toImage()) << where;
                    EXPECT_EQ(got.devicePixelRatio(), want.devicePixelRatio()) << where;

                    std::tie(lazy, eager) = pair();
                    EXPECT_EQ(lazy.actualSize(asked, mode, state), eager.actualSize(asked, mode, state)) << where;

                    std::tie(lazy, eager) = pair();
                    const QRect rect(QPoint(2, 3), asked.boundedTo(QSize(60, 60)));
                    EXPECT_EQ(painted(lazy, rect, dpr, mode, state), painted(eager, rect, dpr, mode, state)) << where;
                }
    const auto [lazy, eager] = pair();
    EXPECT_EQ(lazy.availableSizes(), eager.availableSizes());
    EXPECT_FALSE(lazy.isNull());
}
