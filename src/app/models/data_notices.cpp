/*
 * Holds the waiting notices and one listener in function-local statics, which are created on first
 * use and shared by adding, taking and registering.
 */
#include "models/data_notices.h"

namespace kobrix {

namespace {

QStringList& queue()
{
    static QStringList notices;
    return notices;
}

std::function<void()>& listener()
{
    static std::function<void()> call;
    return call;
}

} // namespace

void addDataNotice(const QString& text)
{
    if (!queue().contains(text))
        queue().append(text);
    // Runs even when the text was already waiting, so the listener can't take a call as proof of a
    // new notice.
    if (listener())
        listener()();
}

QStringList takeDataNotices()
{
    QStringList out;
    out.swap(queue());
    return out;
}

void setDataNoticeListener(std::function<void()> call)
{
    listener() = std::move(call);
}

} // namespace kobrix
