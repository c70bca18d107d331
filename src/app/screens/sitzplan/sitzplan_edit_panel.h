#pragma once

// The edit panel of a seating plan in edit mode: templates, the tile
// sizes, the selection and its alignment, and the sources of new seats and
// of the desk.

#include "models/sitzplan/plan_editor.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QSlider;

namespace kobrix::sitzplan {

struct EditPanelState {
    bool mehrere = false;         // the multi-selection flag of the page
    bool alleAusgewaehlt = false; // "alle markieren"
};

class SitzplanEditPanel : public QWidget {
    Q_OBJECT
public:
    // `changed` rebuilds the page after an action.
    SitzplanEditPanel(const PlanSpec& plan, PlanEditor& editor, EditPanelState& state, std::function<void()> changed,
                      QWidget* parent = nullptr);

    QSlider* breite() const { return m_breite; }
    QSlider* hoehe() const { return m_hoehe; }
    QAbstractButton* vorlage() const { return m_vorlage; }
    QAbstractButton* alleMarkieren() const { return m_alle; }
    QAbstractButton* mehrereButton() const { return m_mehrere; }
    QAbstractButton* entfernen() const { return m_entfernen; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const PlanSpec& m_plan;
    QSlider* m_breite;
    QSlider* m_hoehe;
    QAbstractButton* m_vorlage;
    QAbstractButton* m_alle;
    QAbstractButton* m_mehrere = nullptr;
    QAbstractButton* m_entfernen = nullptr;
};

} // namespace kobrix::sitzplan
