/*
 * Redirects the logger while an object lives and reads the written file back for a test to check.
 */
#pragma once

#include "platform/app_logger.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Sends the log to app.log in a temporary folder, quietly, for one scope.
class LogCapture {
public:
    // The former log file is noted in the initialiser, before setupLogging switches to the new
    // folder.
    LogCapture() : m_previous(kobrix::logsink::logFile())
    {
        kobrix::setupLogging(m_dir.path());
        kobrix::logsink::setConsoleEnabled(false);
    }
    // This body runs before m_dir is destroyed, so the logger is pointed elsewhere before the
    // folder goes.
    ~LogCapture()
    {
        kobrix::logsink::setLogFile(m_previous);
        kobrix::logsink::setConsoleEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QString path() const { return m_dir.path() + QStringLiteral("/app.log"); }

    // Reads the file anew on each call; the text is empty when it cannot be opened.
    QString text() const
    {
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

    // The lines that contain needle.
    QStringList linesWith(const QString& needle) const
    {
        QStringList found;
        for (const QString& line : text().split(QLatin1Char('\n')))
            if (line.contains(needle))
                found.append(line);
        return found;
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
