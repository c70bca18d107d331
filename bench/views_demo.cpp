// A look at the shared views as a user sees them: a timetable-like table
// with a fixed first column (scrolled sideways and down), the tile wrap while
// a tile is picked up, a toast over a window and the countdown ring. Each
// state is saved as a PNG into the folder given as the first argument
// (default: the current folder); with "--show" the window stays open.

#include "ui/countdown_ring.h"
#include "ui/fixed_column_table.h"
#include "ui/line_icons.h"
#include "ui/reorderable_wrap.h"
#include "ui/swipe_to_dismiss.h"
#include "ui/toast.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace kobrix;

const QColor kPrimary(0x21, 0x42, 0x63);

// Holds no data: every cell is computed from its row and column, so the pictures come out with the
// same content on each run.
class DemoModel final : public CellTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return 14; }
    int columnCount(const QModelIndex& = {}) const override { return 12; }
    // 44 for the first column and 11 times 118 add up to 1342, more than the window's width of
    // 1100, so there is something to scroll sideways.
    int columnWidth(int column) const override { return column == 0 ? 44 : 118; }
    // Row 3 is a thin strip without text, and row 6 is taller for its long subject.
    int rowHeight(int row) const override { return row == 3 ? 12 : row == 6 ? 46 : 34; }
    int headerHeight() const override { return 40; }
    void headerCell(int column, TableCell& cell) const override
    {
        static const char* days[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"};
        cell.background = kPrimary;
        cell.color = Qt::white;
        cell.borders.right = {1, QColor(255, 255, 255, 100)};
        if (column == 0) {
            cell.add(QStringLiteral("Std"));
            cell.alignment = Qt::AlignCenter;
            return;
        }
        // The five names repeat over eleven columns: column 6 is Montag of Woche 2 and column 11
        // Montag of Woche 3.
        cell.add(QString::fromUtf8(days[(column - 1) % 5])).weight = column == 3 ? QFont::Bold : QFont::Normal;
        cell.secondLine.push_back({QStringLiteral("Woche %1").arg((column - 1) / 5 + 1), QFont::Normal, true, 10,
                                   QColor(255, 255, 255, 190)});
    }
    void cell(int row, int column, TableCell& cell) const override
    {
        cell.borders.bottom = {1, QColor(0, 0, 0, 31)};
        if (column == 0) {
            // The strip at row 3 still counts, so the labels go from 3 to 5.
            cell.add(row == 3 ? QString() : QString::number(row + 1)).weight = row < 6 ? QFont::Bold : QFont::Normal;
            cell.alignment = Qt::AlignCenter;
            cell.borders.left = {2, kPrimary};
            return;
        }
        // The left edges of columns 3 and 4 are the two sides of column 3, which frames the day
        // with the bold header.
        cell.borders.left = {1, column == 3 || column == 4 ? kPrimary : QColor(0, 0, 0, 31)};
        if (row == 3) {
            // fromRgba() keeps the alpha byte, here 0x5B or about 36 percent; the QColor
            // constructor that takes a QRgb would make the colour opaque.
            cell.background = QColor::fromRgba(0x5B214263);
            return;
        }
        // Tested before the pattern below, so row 1 stays yellow throughout, even at column 3
        // where the sum is 4.
        if (row == 1) {
            cell.background = QColor::fromRgba(0xFFFFEB3B);
            cell.borders.top = cell.borders.bottom = {2, Qt::black};
        } else if ((row + column) % 4 == 0) {
            cell.background = QColor::fromRgba(0x26E91E63);
        }
        // Leaves gaps in the pattern, such as row 0 at column 5. Background and borders are
        // already set, so an empty cell keeps them.
        if ((row * 3 + column) % 5 == 0)
            return;
        cell.add(QStringLiteral("7b ")).weight = QFont::Bold;
        cell.add(row == 6 ? QStringLiteral("Deutsch mit einem recht langen Thema") : QStringLiteral("Deutsch"));
        cell.fade = true;
        cell.secondLine.push_back({QStringLiteral("R 2.%1").arg(row * 10 + column), QFont::Normal, false, 10, {}});
        cell.minPixelSize = 9;
        // Replaces the lesson just written, so both lists are cleared before the icon and the date
        // go in.
        if (row == 8 && column == 2) {
            cell.runs.clear();
            cell.secondLine.clear();
            cell.icon = lineIcon(LineIcon::Info, kPrimary, 18);
            cell.iconSize = 18;
            cell.add(QStringLiteral("12.03."));
        }
    }
};

// The label shows rich text, so both strings are escaped before they go between the tags. The tile
// has no parent yet; the caller hands it on to the wrap.
QWidget* tile(const QString& name, const QString& fach, const QColor& color)
{
    auto* t = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(name.toHtmlEscaped(), fach.toHtmlEscaped()));
    t->setAlignment(Qt::AlignCenter);
    t->setFixedSize(110, 56);
    t->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; border-radius: 4px; border: 1px solid %2; }")
            .arg(color.name(), color.darker(160).name()));
    return t;
}

// Pending events are handled first, so that layout changes and repaints already posted show in the
// picture.
void save(QWidget* w, const QString& folder, const QString& name)
{
    QApplication::processEvents();
    w->grab().save(folder + u'/' + name);
}

// Takes a global point and maps it anew for each event, because the tile can move under the
// pointer during a drag. As in real mouse input, a move names no button but reports the left one
// as held, and a release reports none as held.
void sendTo(QWidget* w, QEvent::Type type, QPoint global)
{
    const QPointF local = w->mapFromGlobal(QPointF(global));
    QMouseEvent e(type, local, QPointF(global), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
    QApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // An option in first place is not taken as the folder: "out --show" saves into out, "--show"
    // alone into the current folder.
    const QString folder = args.size() > 1 && !args[1].startsWith(u'-') ? args[1] : QDir::currentPath();
    QDir().mkpath(folder);

    QWidget window;
    window.resize(1100, 760);
    auto* column = new QVBoxLayout(&window);
    auto* wrap = new ReorderableWrap(7, 6);
    const QColor colours[] = {QColor(0x21, 0x96, 0xF3), QColor(0xE9, 0x1E, 0x63), QColor(0x8B, 0xC3, 0x4A),
                              QColor(0xFF, 0x98, 0x00), QColor(0x60, 0x7D, 0x8B), QColor(0x9C, 0x27, 0xB0)};
    std::vector<QWidget*> tiles;
    const char* names[] = {"5a", "6b", "7b", "8c", "10a", "Q11"};
    const char* subjects[] = {"Mathematik", "Physik", "Deutsch", "Englisch", "Chemie", "Informatik"};
    for (int i = 0; i < 6; ++i)
        tiles.push_back(tile(QString::fromLatin1(names[i]), QString::fromLatin1(subjects[i]), colours[i]));
    wrap->setTiles(tiles);
    wrap->setFixedHeight(140);
    column->addWidget(wrap);

    DemoModel model;
    auto* table = new FixedColumnTable;
    table->setModel(&model);
    column->addWidget(table, 1);

    auto* bottom = new QHBoxLayout;
    auto* ring = new CountdownRing;
    ring->setFixedSize(64, 64);
    ring->setMirrored(true);
    ring->setColors(QColor(0xA5, 0xD6, 0xA7), QColor(0, 0, 0, 31), Qt::white);
    ring->start(2700, 1800);
    ring->setText(QStringLiteral("15'"), Qt::black, 18);
    bottom->addWidget(ring);
    auto* rowLabel = new QLabel(QStringLiteral("  7b Geld einsammeln   (zur Seite ziehen zum Erledigen)"));
    auto* swipe = new SwipeToDismiss(rowLabel, QColor(0xC8, 0xE6, 0xC9), lineIcon(LineIcon::Info, Qt::darkGreen, 24));
    swipe->setFixedHeight(40);
    bottom->addWidget(swipe, 1);
    column->addLayout(bottom);
    window.show();
    // The positions of the events below are mapped from the widgets on screen, so the window has
    // to be exposed first.
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(100);
    save(&window, folder, QStringLiteral("views_start.png"));

    table->setScrollPosition({260, 60});
    save(&window, folder, QStringLiteral("views_scrolled.png"));

    // Picks up the third tile and holds it over the first place.
    QWidget* third = wrap->tiles()[2];
    // Start and end are fixed in global coordinates before the press, since the tiles' own
    // positions may change once the drag runs.
    const QPoint from = third->mapToGlobal(third->rect().center());
    const QPoint to = wrap->tiles()[0]->mapToGlobal(QPoint(20, 28));
    sendTo(third, QEvent::MouseButtonPress, from);
    // The button stays down without a move, to give the wrap time to take the press as a hold.
    QTest::qWait(600);
    // Moves in six even steps instead of one jump; at i = 6 the pointer is exactly at `to`.
    for (int i = 1; i <= 6; ++i)
        sendTo(third, QEvent::MouseMove, from + (to - from) * i / 6);
    // Waits for the length of a move and 60 ms more, so the other tiles are at rest in the
    // picture. The release comes after it, so the tile is still held there.
    QTest::qWait(ReorderableWrap::kMoveMs + 60);
    save(&window, folder, QStringLiteral("views_dragging.png"));
    sendTo(third, QEvent::MouseButtonRelease, to);

    // Half swiped.
    QMouseEvent p(QEvent::MouseButtonPress, QPointF(200, 20), swipe->mapToGlobal(QPointF(200, 20)), Qt::LeftButton,
                  Qt::LeftButton, {});
    QApplication::sendEvent(swipe, &p);
    // Seven moves take the pointer from 200 to 330. No release follows, so the row is saved in the
    // middle of the swipe.
    for (int x = 210; x <= 330; x += 20) {
        QMouseEvent m(QEvent::MouseMove, QPointF(x, 20), swipe->mapToGlobal(QPointF(x, 20)), Qt::NoButton,
                      Qt::LeftButton, {});
        QApplication::sendEvent(swipe, &m);
    }
    save(&window, folder, QStringLiteral("views_dropped_and_swiping.png"));

    // Comes last, so that the toast covers none of the earlier pictures.
    showToast(&window,
              QStringLiteral("Diese Klasse ist bereits vorhanden! Bitte wähle einen anderen Klassennamen oder ein "
                             "anderes Fach!"),
              QColor(0xD3, 0x2F, 0x2F), 4);
    save(&window, folder, QStringLiteral("views_toast.png"));
    if (args.contains(QStringLiteral("--show")))
        return QApplication::exec();
    return 0;
}
