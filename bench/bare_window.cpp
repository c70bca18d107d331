// The yardstick of the start-up benchmark: the least a Qt program like
// kobrix does to show its first screen. It registers the same bundled fonts,
// shows a maximised window that paints one line of text in them and one
// bundled picture, and ends once the window has painted, as kobrix does in
// its benchmark mode.

#include "styles/fonts.h"
#include "ui/bundled_image.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class ExitAfterPaint : public QWidget {
public:
    ExitAfterPaint() : m_picture(kobrix::bundledPixmap(QStringLiteral(":/images/testlogo.png"))) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        QPainter p(this);
        p.drawPixmap(QRect(20, 20, 100, 100), m_picture);
        QFont font(QStringLiteral("Roboto"));
        font.setPixelSize(20);
        p.setFont(font);
        p.drawText(QPoint(140, 70), QStringLiteral("kobrix. digitale Unterrichtsverwaltung."));
        QFont heading(QStringLiteral("ProtestGuerrilla"));
        heading.setPixelSize(24);
        p.setFont(heading);
        p.drawText(QPoint(140, 110), QStringLiteral("Übersicht"));
        if (!m_done) {
            m_done = true;
            // Ends the way kobrix ends in its benchmark mode: at once.
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
    }

private:
    QPixmap m_picture;
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kobrix::loadAppFonts();
    ExitAfterPaint window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(1280, 800);
    window.showMaximized();
    return QApplication::exec();
}
