#pragma once

// The per-class settings dialog, reached from the class hub of an open class.

#include "screens/klasse/settings_sitzplan_model.h"

#include <QWidget>

#include <array>

class QButtonGroup;

namespace kobrix {

class FormTextField;
class GewichtungRow;
class MySwitchFormField;

// The form of the dialog: weights and upper-school grading, the half-year
// starts (read only), the preset consequences and measures, the reminder
// switches and the date rule of oral grades. It writes the missing preset
// texts when it is made; everything else only on save().
class EditSettingsSitzplan : public QWidget {
    Q_OBJECT
public:
    explicit EditSettingsSitzplan(QWidget* parent = nullptr);

    // "Speichern": stores every value and asks to be closed; with weights
    // adding up to 0 it shows their message, stores nothing and stays.
    void save();
    // The values as the form shows them now.
    SettingsSitzplanWerte werte() const;

signals:
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildBands();

    SettingsSitzplanWerte m_start;
    GewichtungRow* m_gewichtung = nullptr;
    MySwitchFormField* m_oberstufe = nullptr;
    MySwitchFormField* m_zeigeDeaktivierte = nullptr;
    std::array<FormTextField*, 4> m_konsequenzen{};
    std::array<FormTextField*, 3> m_massnahmen{};
    MySwitchFormField* m_erinnerungHA = nullptr;
    MySwitchFormField* m_erinnerungKon = nullptr;
    MySwitchFormField* m_erinnerungMass = nullptr;
    QButtonGroup* m_datumRegel = nullptr;
};

// The size of the dialog's content in a window of `window`.
QSize settingsSitzplanSize(QSize window);

// Shows the dialog over the window of `context` and returns when it closes.
void createSettingsSitzplan(QWidget* context);

} // namespace kobrix
