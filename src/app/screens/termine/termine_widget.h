#pragma once

// The teacher's reminder column beside the timetable: all appointments
// ("Denk daran:") or this week's ("Diese Woche"), today's in light red and
// those of the class taught now in its colour. A tap opens the form, a
// swipe sideways deletes the appointment as done, "+" adds one. It follows
// terminbox, so appointments written elsewhere (the register's follow-ups)
// show at once.

#include "screens/termine/termine_model.h"
#include "wisp/wisp_impl.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kobrix {

class SwipeToDismiss;

class TermineWidget : public QWidget {
    Q_OBJECT
public:
    // Reads the open year boxes terminbox, settingsbox, klassenbox,
    // stundenplanbox and stundentafelbox.
    explicit TermineWidget(QWidget* parent = nullptr, wisp::WispImpl& store = wisp::Wisp());
    ~TermineWidget() override;

    // Reads the boxes and the clock anew; the scroll position stays.
    void refresh();

    // The rows shown now, and their views (in the same order).
    const QList<TerminZeile>& zeilen() const { return m_zeilen; }
    const std::vector<SwipeToDismiss*>& rowViews() const { return m_rows; }
    QComboBox* modeChoice() const { return m_mode; }

    // The header choice: true "Diese Woche", false "Denk daran:".
    void chooseMode(bool dieseWoche);
    void openNew();
    void openRow(int index);
    // Deletes the row's appointment under its box key.
    void dismissRow(int index);

private:
    QWidget* build(QWidget* current);

    wisp::WispImpl& m_store;
    wisp::Box<TerminData> m_termine;
    wisp::Box<wisp::Value> m_settings;
    wisp::Box<KlasseData> m_klassen;
    wisp::Box<StundenplanData> m_plan;
    wisp::Box<StundentafelEintrag> m_tafel;
    QComboBox* m_mode;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QLabel* m_leer = nullptr;
    QList<TerminZeile> m_zeilen;
    std::vector<SwipeToDismiss*> m_rows;
};

} // namespace kobrix
