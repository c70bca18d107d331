#pragma once

// Messages about the data that the user is shown once, on the screen that
// comes next: damage found while a box was opened, a school year that could
// not be opened. Code below the screens only adds them; the root view shows
// them (each once) when a page is shown or soon after one was added.

#include <QString>
#include <QStringList>

#include <functional>

namespace kobrix {

// Queues `text` (an equal text already waiting is not queued twice) and
// calls the listener.
void addDataNotice(const QString& text);
// The waiting notices in the order they were added; the queue is empty
// afterwards.
QStringList takeDataNotices();
// Called after each addDataNotice; empty for none.
void setDataNoticeListener(std::function<void()> listener);

} // namespace kobrix
