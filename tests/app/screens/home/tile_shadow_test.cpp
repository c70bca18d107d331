#include "screens/home/tile_shadow.h"

#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace kobrix;

namespace {

// A face like a class tile's: a rounded rectangle whose gradient fades to
// half transparent, with text on it, so that the text shows in the shadow.
class Face : public QWidget {
public:
    explicit Face(QWidget* parent, QColor colour = QColor(30, 90, 160), QString text = QStringLiteral("5a Mathematik"),
                  int fadedAlpha = 110)
        : QWidget(parent), m_colour(colour), m_text(std::move(text)), m_fadedAlpha(fadedAlpha)
    {}
    // The face without its text.
    void paintPlate(QPainter& p) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        // Moving the edges in by half a pixel centres the one-pixel outline on whole pixels and
        // keeps it inside the widget.
        const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient gradient(face.topLeft(), face.bottomRight());
        QColor faded = m_colour;
        faded.setAlpha(m_fadedAlpha);
        gradient.setColorAt(0.0, m_colour);
        gradient.setColorAt(0.75, faded);
        gradient.setColorAt(1.0, m_colour);
        p.setBrush(gradient);
        p.setPen(QPen(m_colour.darker(300), 1));
        p.drawRoundedRect(face, 4, 4);
    }
    void paintFace(QPainter& p) const
    {
        paintPlate(p);
        QFont font = this->font();
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintFace(p);
    }

private:
    QColor m_colour;
    QString m_text;
    int m_fadedAlpha;
};

// The caller owns the page, and the page owns the faces put on it. Its even grey of 250 is what
// later checks rely on: a pixel below 250 next to a face can only come from the shadow.
QWidget* page(QSize size)
{
    auto* page = new QWidget;
    page->resize(size);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(250, 250, 250));
    page->setPalette(palette);
    return page;
}

// The largest difference of one colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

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
        // The qualifier is needed because the new variable already hides the function of the same
        // name within its own initialiser.
        const std::unique_ptr<QWidget> page(::page({160, 110}));
        auto* face = new Face(page.get());
        // The face keeps at least 30 pixels to each edge. The widest shadow, a blur of 11 moved
        // down by 2, reaches 13 at most, so the page doesn't cut it off.
        face->setGeometry(30, 30, 96, 44);

        auto* qt = new QGraphicsDropShadowEffect(face);
        qt->setOffset(0, 2);
        qt->setBlurRadius(c.blur);
        qt->setColor(c.color);
        face->setGraphicsEffect(qt);
        // The picture has to be taken now: installing the second effect on the same widget deletes
        // the first one.
        const QImage expected = page->grab().toImage();

        auto* own = new TileShadow([face](QPainter& p) { face->paintFace(p); }, face);
        own->setOffset(0, 2);
        own->setBlurRadius(c.blur);
        own->setColor(c.color);
        face->setGraphicsEffect(own);
        const QImage drawn = page->grab().toImage();

        EXPECT_EQ(drawn, expected);
        // The shadow is there: beneath the face the page is darker.
        EXPECT_LT(qGray(drawn.pixel(78, 76)), 250);
    }
}

TEST(TileShadow, FacesOfOneShapeShareOneBlurredShadowThatDiffersFromTheirOwnOnlyByTheText)
{
    // Three faces of one size, colours and texts apart, and one of another size.
    struct Case {
        QRect place;
        QColor colour;
        QString text;
    };
    const Case cases[] = {{{10, 10, 96, 44}, QColor(30, 90, 160), QStringLiteral("5a Mathematik")},
                          {{120, 10, 96, 44}, QColor(200, 60, 40), QStringLiteral("10c Deutsch")},
                          {{230, 10, 96, 44}, QColor(20, 140, 60), QString()},
                          {{10, 80, 120, 56}, QColor(30, 90, 160), QStringLiteral("Q1 Physik")}};
    const std::unique_ptr<QWidget> shared(page({340, 160}));
    const std::unique_ptr<QWidget> own(page({340, 160}));
    for (const Case& c : cases) {
        for (QWidget* p : {shared.get(), own.get()}) {
            // Faded as a class tile's face fades: by 0.3 of full.
            auto* face = new Face(p, c.colour, c.text, 178);
            face->setGeometry(c.place);
            // The shared page passes two more functions, one painting the plate without text and
            // one giving a key for it. The other page passes the face alone, so its shadows
            // include the text and are blurred one by one.
            auto* shadow = p == shared.get()
                               ? new TileShadow([face](QPainter& painter) { face->paintFace(painter); },
                                                [face](QPainter& painter) { face->paintPlate(painter); },
                                                [] { return QStringLiteral("plate"); }, face)
                               : new TileShadow([face](QPainter& painter) { face->paintFace(painter); }, face);
            shadow->setOffset(0, 2);
            shadow->setBlurRadius(6);
            shadow->setColor(QColor(158, 158, 158));
            face->setGraphicsEffect(shadow);
        }
    }
    // The counter is shared by the whole program and other tests raise it too, so only the
    // difference from here on means something.
    const int before = TileShadow::blurredCount();
    const QImage drawn = shared->grab().toImage();
    EXPECT_EQ(TileShadow::blurredCount() - before, 2);
    // Painted again, every shadow comes from the cache.
    const QImage again = shared->grab().toImage();
    EXPECT_EQ(TileShadow::blurredCount() - before, 2);
    EXPECT_EQ(again, drawn);

    const QImage expected = own->grab().toImage();
    // The four unshared shadows are blurred separately, even for the two faces of equal size and
    // shape, which takes the count from 2 to 6.
    EXPECT_EQ(TileShadow::blurredCount() - before, 2 + int(std::size(cases)));
    // The text's own share of the shadow shows through the faded part only.
    EXPECT_LE(largestDifference(drawn, expected), 6);
    for (const Case& c : cases)
        EXPECT_LT(qGray(drawn.pixel(c.place.center().x(), c.place.bottom() + 3)), 250) << c.text.toStdString();
}

TEST(TileShadow, PaintingInBandsGivesTheSamePixelsAsInOnePiece)
{
    struct Case {
        QSize size;
        qreal dpr;
        bool clipped;
    };
    // Fractional ratios put the borders of device pixels between whole logical units, where bands
    // are hardest to join. The clipped cases check that a clip set beforehand still holds, and the
    // last face is very low.
    const Case cases[] = {{{96, 44}, 1, false},
                          {{96, 44}, 1.5, false},
                          {{130, 70}, 2, true},
                          {{131, 61}, 1.25, true},
                          {{40, 12}, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " @" << c.dpr);
        const auto paint = [&c](bool inBands) {
            QImage image(c.size * c.dpr + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.dpr);
            // Starting from transparent and drawing with a half-transparent gradient makes
            // mistakes visible: a pixel covered by two bands would be blended twice and come out
            // denser, and one covered by none would stay empty.
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.translate(2, 3);
            if (c.clipped)
                p.setClipRect(QRect(5, 4, c.size.width() - 20, c.size.height() - 9));
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF face = QRectF(QPointF(), QSizeF(c.size)).adjusted(0.5, 0.5, -0.5, -0.5);
            QLinearGradient gradient(face.topLeft(), face.bottomRight());
            gradient.setColorAt(0, QColor(30, 90, 160));
            gradient.setColorAt(0.75, QColor(30, 90, 160, 110));
            gradient.setColorAt(1, QColor(30, 90, 160));
            p.setBrush(gradient);
            p.setPen(QPen(QColor(10, 40, 80), 1));
            const auto draw = [&p, &face] { p.drawRoundedRect(face, 4, 4); };
            if (inBands)
                paintInBands(p, face.adjusted(-1, -1, 1, 1), draw);
            else
                draw();
            return image;
        };
        EXPECT_EQ(paint(true), paint(false));
    }
}
