#pragma once

#include <QString>

class QWidget;

namespace kobrix {

// The make-up date of assessment `lnwID`: a date box (a tap opens the date
// picker, 2020 to 2040) starting at the stored make-up date or the
// assessment's date, "Speichern" and a back arrow. Saving stores the date in
// the assessment and gives it to the entries marked nachschrift; the back
// arrow or a click beside the dialog writes nothing. Returns when it closes;
// a store that refuses the save keeps it open with the error in red.
void datumNachschriftWidget(QWidget* context, const QString& lnwID);

} // namespace kobrix
