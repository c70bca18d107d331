#pragma once

// The timetable slot dialog: links one slot of the weekly timetable (a
// weekday and a row of the bell schedule) to a class of the school year or
// to one of the three duties, or leaves both open for a free entry, and sets
// the label the grid shows and the room. Only "Speichern" writes.

#include "screens/stundenplan/edit_stundenplan_model.h"
#include "ui/backdrop_dialog.h"
#include "wisp/wisp_impl.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace kobrix {

class FormTextField;

namespace edit_stundenplan {

class SlotTileButton;

// The dialog's content: the hint, the class and duty tiles, the label and
// room fields, the back arrow and "Speichern". Reads the open boxes
// stundenplanbox and klassenbox.
class ContentClass : public QWidget {
    Q_OBJECT
public:
    ContentClass(int weekday, int row, QWidget* parent = nullptr, wisp::WispImpl& store = wisp::Wisp());

    // The class linked at the moment, or null.
    const std::shared_ptr<KlasseData>& klasse() const { return m_form.klasse(); }
    const SlotForm& form() const { return m_form; }
    int key() const { return stundenplanKey(m_weekday, m_row); }

    // A tap on tile `tile`, the clear button, "Speichern" (the texts of the two fields are stored).
    void tapTile(int tile);
    void clear();
    void save();

signals:
    // "Speichern" stored the slot (true) or the back arrow was pressed (false).
    void closeRequested(bool saved);

private:
    void fillFields();
    void showTiles();

    int m_weekday;
    int m_row;
    wisp::Box<StundenplanData> m_plan;
    SlotForm m_form;
    std::vector<SlotTileButton*> m_tiles;
    FormTextField* m_label;
    FormTextField* m_room;
    QLabel* m_prefix = nullptr;
    QLabel* m_error;
};

} // namespace edit_stundenplan

// The dialog around the content: the title bar and the content in a 440 x
// 440 area that scrolls both ways in a small window. A click beside it or
// Escape closes it without saving.
class EditStundenplanDialog : public BackdropDialog {
    Q_OBJECT
public:
    EditStundenplanDialog(int row, int weekday, const QString& name, QWidget* parent = nullptr,
                          wisp::WispImpl& store = wisp::Wisp());

    edit_stundenplan::ContentClass* content() const { return m_content; }

private:
    edit_stundenplan::ContentClass* m_content;
};

// Shows the dialog for row `row` (its position in stundentafelbox) on
// `weekday` (1 Monday ... 5 Friday) named `name` over the window of
// `context`, and returns when it has closed.
void EditStudenplan(QWidget* context, int row, int weekday, const QString& name, wisp::WispImpl& store = wisp::Wisp());

} // namespace kobrix
