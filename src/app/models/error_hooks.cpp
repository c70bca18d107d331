/*
 * Brings errors from several sources into one log. Exceptions are turned into text by
 * exceptionText and logged severe, whether they come from an event handler, the guard of
 * runGuarded, a box listener or std::terminate. Qt's messages take another way and are published
 * as log records with level, category and place. The install functions each register one
 * process-wide hook, which covers only what happens after the call.
 */
#include "models/error_hooks.h"

#include "platform/app_logger.h"
#include "wisp/box/change_notifier.h"

#include <QtGlobal>

#include <cstdlib>

namespace kobrix {

QString exceptionText(std::exception_ptr error)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so it has to be answered before the
    // try.
    if (!error)
        return QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void reportToolkitError(std::exception_ptr error)
{
    appLogger().severe(QStringLiteral("Plume Error: ") + exceptionText(error));
}

void reportUnhandledError(std::exception_ptr error)
{
    appLogger().severe(QStringLiteral("Unhandled Async Error: ") + exceptionText(error));
}

// The result of body is passed through unchanged, so an exit code of 1 can also come from body
// itself.
int runGuarded(const std::function<int()>& body)
{
    try {
        return body();
    } catch (...) {
        reportUnhandledError(std::current_exception());
        return 1;
    }
}

namespace {

LogLevel levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return LogLevel::Fine;
    case QtInfoMsg:
        return LogLevel::Info;
    case QtWarningMsg:
        return LogLevel::Warning;
    case QtCriticalMsg:
        return LogLevel::Severe;
    case QtFatalMsg:
        return LogLevel::Shout;
    }
    return LogLevel::Info;
}

void forwardQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "default");
    QString stack;
    // Builds with message context carry the place of the message: written as
    // a stack line, the log keeps its "file:line".
    if (context.file)
        stack = QString::fromUtf8(context.function ? context.function : "?") + QStringLiteral(" (") +
                QString::fromUtf8(context.file) + QLatin1Char(':') + QString::number(context.line) + QLatin1Char(')');
    logsink::publish(LogRecord{levelOf(type), QDateTime::currentDateTime(),
                               category == QStringLiteral("default") ? QStringLiteral("Qt") : category, message,
                               stack});
}

// std::terminate also runs with no exception in flight, for instance when a joinable std::thread
// is destroyed, hence the second text. A terminate handler must not return, so it ends in abort().
void onTerminate()
{
    if (std::exception_ptr error = std::current_exception())
        reportUnhandledError(error);
    else
        appLogger().severe(QStringLiteral("Unhandled Async Error: terminate called without an exception"));
    std::abort();
}

} // namespace

QtMessageHandler installQtMessageHandler()
{
    return qInstallMessageHandler(forwardQtMessage);
}

void installTerminateHandler()
{
    std::set_terminate(onTerminate);
}

void installStoreErrorHandler()
{
    wisp::ChangeNotifier::setListenerErrorHandler(reportUnhandledError);
}

} // namespace kobrix
