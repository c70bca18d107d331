/*
 * Builds a calendar dialog on the stack, runs it modally and reads the selected day from the
 * calendar once it has been accepted. OK and activating a day in the calendar both accept; the
 * cancel button rejects, and then the selection is dropped.
 */
#include "ui/date_picker.h"

#include "ui/picker_placement.h"
#include "ui/shell/dialog_runner.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

std::optional<QDate> showDatePicker(QWidget* parent, const QDate& initial, const QDate& first, const QDate& last,
                                    const QWidget* anchor)
{
    QDialog dialog(parent ? parent->window() : nullptr);
    dialog.setObjectName(QStringLiteral("DatePicker"));
    dialog.setWindowTitle(QStringLiteral("Datum wählen"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setLocale(QLocale(QLocale::German));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setDateRange(first, last);
    // std::clamp needs `first` not to be after `last`. A day before the range becomes `first`, one
    // after it `last`, and an invalid date starts at `first` too.
    calendar->setSelectedDate(initial.isValid() ? std::clamp(initial, first, last) : first);
    layout->addWidget(calendar);

    // "Abbrechen" before "OK", as in the time picker, whatever the platform's order.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), &dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (anchor) {
        // The dialog hasn't been shown yet, so it is laid out here to give the placement its real
        // size.
        dialog.adjustSize();
        // An explicit move also keeps QDialog from centring itself over its parent when shown.
        dialog.move(pickerGeometry(dialog.size(), globalRect(anchor), globalRect(anchor->window())).topLeft());
    }

    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The calendar is a child of `dialog`, which still exists here, so it can be read after
    // closing.
    return calendar->selectedDate();
}

} // namespace kobrix
