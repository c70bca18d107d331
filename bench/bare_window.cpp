// The yardstick of the start-up benchmark: a bare Qt program that shows an
// empty maximised window and ends once the window has painted.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class ExitAfterPaint : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (!m_done) {
            m_done = true;
            // Ends the way kobrix ends in its benchmark mode: at once.
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ExitAfterPaint window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(1280, 800);
    window.showMaximized();
    return QApplication::exec();
}
