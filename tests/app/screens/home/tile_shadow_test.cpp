#include "screens/home/tile_shadow.h"

#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// A face like a class tile's: a rounded rectangle whose gradient fades to
// half transparent, with text on it, so that the text shows in the shadow.
class Face : public QWidget {
public:
    using QWidget::QWidget;
    void paintFace(QPainter& p) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient gradient(face.topLeft(), face.bottomRight());
        gradient.setColorAt(0.0, QColor(30, 90, 160));
        gradient.setColorAt(0.75, QColor(30, 90, 160, 110));
        gradient.setColorAt(1.0, QColor(30, 90, 160));
        p.setBrush(gradient);
        p.setPen(QPen(QColor(10, 40, 80), 1));
        p.drawRoundedRect(face, 4, 4);
        QFont font = this->font();
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(face, Qt::AlignCenter, QStringLiteral("5a Mathematik"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintFace(p);
    }
};

} // namespace

TEST(TileShadow, DrawsTheSamePixelsAsQtsDropShadow)
{
    struct Case {
        qreal blur;
        QColor color;
    };
    // The resting and the raised tile, and a radius the lift passes through.
    const Case cases[] = {{6, QColor(158, 158, 158)}, {11, QColor(60, 120, 190)}, {8.4, QColor(0, 0, 0, 120)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blur);
        QWidget page;
        page.resize(160, 110);
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, QColor(250, 250, 250));
        page.setPalette(palette);
        auto* face = new Face(&page);
        face->setGeometry(30, 30, 96, 44);

        auto* qt = new QGraphicsDropShadowEffect(face);
        qt->setOffset(0, 2);
        qt->setBlurRadius(c.blur);
        qt->setColor(c.color);
        face->setGraphicsEffect(qt);
        const QImage expected = page.grab().toImage();

        auto* own = new TileShadow([face](QPainter& p) { face->paintFace(p); }, face);
        own->setOffset(0, 2);
        own->setBlurRadius(c.blur);
        own->setColor(c.color);
        face->setGraphicsEffect(own);
        const QImage drawn = page.grab().toImage();

        EXPECT_EQ(drawn, expected);
        // The shadow is there: beneath the face the page is darker.
        EXPECT_LT(qGray(drawn.pixel(78, 76)), 250);
    }
}
