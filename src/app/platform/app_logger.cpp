/*
 * Turns log calls into records, formats each as text and passes it to one sink shared by all
 * loggers. Logger::log stamps the local time and calls publish, which writes to the file if a path
 * is set and to the console if that is enabled. One mutex guards both settings and is held during
 * the writes, so records from several threads do not mix.
 */
#include "platform/app_logger.h"

#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace kobrix {

QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Finest:
        return QStringLiteral("FINEST");
    case LogLevel::Finer:
        return QStringLiteral("FINER");
    case LogLevel::Fine:
        return QStringLiteral("FINE");
    case LogLevel::Config:
        return QStringLiteral("CONFIG");
    case LogLevel::Info:
        return QStringLiteral("INFO");
    case LogLevel::Warning:
        return QStringLiteral("WARNING");
    case LogLevel::Severe:
        return QStringLiteral("SEVERE");
    case LogLevel::Shout:
        return QStringLiteral("SHOUT");
    }
    // Reached only by a value outside the enumeration, such as one made by a cast; it then counts
    // as INFO.
    return QStringLiteral("INFO");
}

void Logger::log(LogLevel level, const QString& message, const QString& stackTrace) const
{
    logsink::publish(LogRecord{level, QDateTime::currentDateTime(), m_name, message, stackTrace});
}

const Logger& appLogger()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const Logger logger(QStringLiteral("AppLogger"));
    return logger;
}

QString stackLocations(const QString& stackTrace)
{
    QStringList kept;
    const QStringList lines = stackTrace.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (kept.size() == 2)
            break;
        if (!line.contains(QLatin1Char(':')))
            continue;
        const QStringList pieces = line.split(QLatin1Char('('));
        // "#0 main (a.cpp:5)" splits into "#0 main " and "a.cpp:5)", which leaves "a.cpp:5". An
        // empty trace never gets here, as its single empty line has no colon.
        if (pieces.size() < 2)
            kept.append(line);
        else
            kept.append(QString(pieces.at(1)).remove(QLatin1Char(')')));
    }
    return kept.join(QLatin1Char('\n'));
}

QString formatLogLine(const LogRecord& r)
{
    const QString sep = QStringLiteral(": ");
    // Without a stack trace its field stays empty but keeps both separators, as in "AppLogger: :
    // started", so the number of fields does not change.
    return logLevelName(r.level) + sep + r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + sep +
           r.loggerName + sep + stackLocations(r.stackTrace) + sep + r.message + QLatin1Char('\n');
}

namespace logsink {
namespace {
QMutex& mutex()
{
    static QMutex m;
    return m;
}
QString g_logFile;
bool g_console = true;
} // namespace

void publish(const LogRecord& record)
{
    // Formatted before the lock is taken, so other threads wait only for the writing.
    const QByteArray line = formatLogLine(record).toUtf8();
    QMutexLocker lock(&mutex());
    if (!g_logFile.isEmpty()) {
        // Open, append, close for every record: the file is complete up to
        // the last record even when the process dies right after.
        QFile file(g_logFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append, kPrivateFile) || file.write(line) != line.size()) {
            // The record is lost for the file; say so on the console instead
            // of logging again (which would fail the same way).
            const QByteArray why = (QStringLiteral("Could not append to ") + g_logFile + QStringLiteral(": ") +
                                    file.errorString() + QLatin1Char('\n'))
                                       .toUtf8();
            std::fputs(why.constData(), stderr);
            return;
        }
    }
    if (g_console) {
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
    }
}

QString logFile()
{
    QMutexLocker lock(&mutex());
    // Copied while the lock is held, since another thread may be setting the path.
    return g_logFile;
}

void setLogFile(const QString& path)
{
    QMutexLocker lock(&mutex());
    g_logFile = path;
}

void setConsoleEnabled(bool enabled)
{
    QMutexLocker lock(&mutex());
    g_console = enabled;
}
} // namespace logsink

void setupLogging(const QString& folder)
{
    // The folder comes first: opening the log for append creates a missing file, but not a missing
    // folder.
    makePrivatePath(folder);
    logsink::setLogFile(folder + QStringLiteral("/app.log"));
}

} // namespace kobrix
