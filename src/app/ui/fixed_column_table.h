#pragma once

#include "ui/cell_table_model.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QItemSelectionModel;
class QTableView;

namespace kobrix {

class CellDelegate;
class PressGesture;
class TablePart;

// The one table of the program: a fixed header row over a body, whose first
// columns stay put while the others scroll sideways; both parts scroll
// vertically together. It is two QTableViews side by side on the same model
// and selection (the fixed part shows the first fixedColumnCount columns,
// the body the rest), painted by one delegate from the model's cell
// descriptions, with rows as high as the model says in both parts.
//
// Scroll bars are thin (0 hides them); the fixed parts cast a light shadow
// over the body once it is scrolled under them. The mouse drags the content
// as well as the bars move it; a drag is never a tap. Taps, double taps and
// long presses (500 ms) come as signals; a tap waits for the double-click
// interval only where the model answers double taps and a receiver is
// connected.
class FixedColumnTable : public QWidget {
    Q_OBJECT
public:
    explicit FixedColumnTable(QWidget* parent = nullptr);
    ~FixedColumnTable() override;

    // The model is not owned; it must outlive its use here or be set to null.
    void setModel(CellTableModel* model);
    CellTableModel* model() const { return m_model; }
    void setFixedColumnCount(int count);
    int fixedColumnCount() const { return m_fixedColumns; }

    // Thickness of the scroll bars in pixels; 0 hides them (dragging and the
    // wheel still scroll). The handles' corner radius is half the thickness
    // unless given.
    void setScrollBarThickness(int pixels, int cornerRadius = -1);
    int scrollBarThickness() const { return m_barThickness; }
    // The width at which every column shows without scrolling sideways: the
    // columns and, where it can show, the vertical bar.
    int fullWidth() const;
    // A line under every row, drawn over the cells' backgrounds (none by default).
    void setRowSeparator(const QColor& color, int width = 1);
    // Tint over the cells of selected rows and cells (none by default: the
    // models colour their selection themselves).
    void setSelectionColor(const QColor& color);

    // x: the body's sideways position, y: both parts' vertical position.
    QPoint scrollPosition() const;
    void setScrollPosition(QPoint position);
    // Scrolls the least needed to show the cell (a fixed column's cell only vertically).
    void scrollTo(int row, int column);

    QItemSelectionModel* selectionModel() const;
    QTableView* fixedPart() const;
    QTableView* body() const;
    // The part that shows `column`, and the cell's rectangle in its viewport.
    QTableView* partFor(int column) const;
    QRect cellRect(int row, int column) const;
    // The header viewport that shows `column`, and the cell's rectangle in it
    // (below the band, where the model has one).
    QWidget* headerViewportFor(int column) const;
    QRect headerRect(int column) const;

signals:
    void cellTapped(int row, int column);
    // The same tap with where in the cell it hit (for a control inside a cell).
    void cellTappedAt(int row, int column, QPoint inCell);
    void cellDoubleTapped(int row, int column);
    // A tap on a body cell has begun to wait for the double-click interval.
    void cellTapWaiting(int row, int column);
    // The waiting tap became none (a double tap or a long press came).
    void cellTapDropped();
    void cellLongPressed(int row, int column);
    void headerTapped(int column);
    void headerDoubleTapped(int column);
    // The pointer entered or left a body cell (not a header cell); moving
    // from one cell to the next leaves the first before entering the second.
    void cellEntered(int row, int column);
    void cellLeft(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Target {
        int row = -2; // -1: the header row
        int column = -1;
        bool valid() const { return column >= 0 && row >= -1; }
        bool operator==(const Target&) const = default;
    };
    Target targetAt(QObject* watched, QPoint pos) const;
    bool isConnected(const QMetaMethod& signal) const;
    void applySizes();
    void applyScrollBars();
    void dragBy(QPointF delta);
    void hoverTo(const Target& target);

    CellDelegate* m_delegate;
    TablePart* m_fixed;
    TablePart* m_body;
    PressGesture* m_gesture;
    QPointer<CellTableModel> m_model;
    int m_fixedColumns = 1;
    int m_barThickness = 6;
    int m_barRadius = -1;
    Target m_pressTarget;
    Target m_tapTarget;
    QPoint m_pressInCell;
    QPoint m_tapInCell;
    Target m_hoverTarget;
    bool m_dragVertical = true;
};

} // namespace kobrix
