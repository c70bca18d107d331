#pragma once

// The bell-schedule editor: one row per lesson or break of the open box
// "stundentafelbox", each with its number, kind, begin and end. Every edit is
// written to the box at once, at the row's position: the weekly timetable
// keys its slots by that position, so rows keep their positions when edited
// and later rows move up one when a row is deleted. The back arrow restores
// the schedule as it was when the view was created.

#include "models/records/stundentafel_eintrag.h"
#include "wisp/wisp_impl.h"

#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kobrix {

class StundentafelZeile;

class EditStundenschemaCpy : public QWidget {
    Q_OBJECT
public:
    // Takes the open box "stundentafelbox" of `store` and a copy of its rows.
    explicit EditStundenschemaCpy(QWidget* parent = nullptr, wisp::WispImpl& store = wisp::Wisp());
    ~EditStundenschemaCpy() override;

    // The window height the row height follows (the window the dialog lies
    // over); without one, the height of the window this view lies in.
    void setWindowHeight(int height);
    // max(window height / 26, 21).
    int rowHeight() const;

    // The highlighted row; none before anything was touched, -1 once cleared.
    std::optional<int> highlightedPosition() const { return m_highlight; }
    // The rows as they were when the view was created.
    const QList<StundentafelEintrag>& copy() const { return m_copy; }

    // "+": adds the row that follows the last one and highlights it.
    void addRow();
    // Back arrow: puts the rows of the copy back (under new keys) and asks to close.
    void restoreAndClose();

signals:
    // The back arrow or "Speichern" was pressed; the dialog closes.
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void setHighlight(int position);
    std::shared_ptr<StundentafelEintrag> editableRow(int position) const;
    void writeRow(int position, const std::shared_ptr<StundentafelEintrag>& row);
    void pickBegin(int position);
    void pickEnd(int position);
    void setArt(int position, int value);
    void setNummer(int position, int value);
    void deleteRow(int position);

    wisp::Box<StundentafelEintrag> m_box;
    QList<StundentafelEintrag> m_copy;
    std::optional<int> m_highlight;
    std::optional<int> m_windowHeight;
    QLabel* m_emptyHint;
    QScrollArea* m_list;
    QVBoxLayout* m_rowsLayout;
    std::vector<StundentafelZeile*> m_rows;
};

} // namespace kobrix
