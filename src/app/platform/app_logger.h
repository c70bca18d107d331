#pragma once

#include <QDateTime>
#include <QString>

namespace kobrix {

enum class LogLevel { Finest, Finer, Fine, Config, Info, Warning, Severe, Shout };

// "FINEST" … "SHOUT".
QString logLevelName(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    QDateTime time;
    QString loggerName;
    QString message;
    QString stackTrace; // empty when the record has none
};

// A named logger. Every record of every logger goes to the one sink: the log
// file (once setupLogging has named it) and the console.
class Logger {
public:
    explicit Logger(QString name) : m_name(std::move(name)) {}

    void log(LogLevel level, const QString& message, const QString& stackTrace = {}) const;
    void severe(const QString& message, const QString& stackTrace = {}) const
    {
        log(LogLevel::Severe, message, stackTrace);
    }
    void warning(const QString& message) const { log(LogLevel::Warning, message); }
    void info(const QString& message) const { log(LogLevel::Info, message); }
    void fine(const QString& message) const { log(LogLevel::Fine, message); }

    const QString& name() const { return m_name; }

private:
    QString m_name;
};

// The application's logger, "AppLogger".
const Logger& appLogger();

// The stack part of a log line: of the trace's lines that contain ":", the
// first two, each reduced to its source location (the text after the first
// "(" up to the next "(", without ")"; a line without "(" stays whole),
// joined by a line feed.
QString stackLocations(const QString& stackTrace);

// One record as one line: level name, local time "yyyy-MM-dd HH:mm:ss.zzz",
// logger name, stack locations and message, joined by ": ", ended by "\n".
QString formatLogLine(const LogRecord& record);

// Appends every record from now on to folder + "/app.log" (creating the
// folder when needed) as well as printing it. Safe to call again: the latest
// folder wins. Records before the first call only go to the console.
void setupLogging(const QString& folder);

// Where records go; thread-safe (Qt's messages arrive from any thread).
namespace logsink {
void publish(const LogRecord& record);
QString logFile();
void setLogFile(const QString& path); // empty: console only
void setConsoleEnabled(bool enabled);
} // namespace logsink

} // namespace kobrix
