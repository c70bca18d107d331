#pragma once

#include <QtGlobal>

class QWidget;

namespace kobrix {

// Shows the pupil info panel of pupil sid in a dialog and returns when it
// closes: with the grades of the open class, or without them (noNoten, for
// the school year's weekly report, which opens no box). Deleting an entry
// closes the panel and opens it anew once this call has returned.
void createSchuelerInfo(QWidget* context, qint64 sid, bool noNoten = false);

} // namespace kobrix
