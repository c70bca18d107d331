#include "models/folders/box_open_error.h"

#include "platform/app_logger.h"
#include "wisp/box/type_error.h"
#include "wisp/io/file_error.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QDir>

#include <cerrno>

namespace kobrix {

BoxOpenError::BoxOpenError(Art art, QString file, QString cause)
    : std::runtime_error(QString(file + QStringLiteral(": ") + cause).toStdString()), m_art(art),
      m_file(std::move(file)), m_cause(std::move(cause))
{}

QString BoxOpenError::userText() const
{
    const QString file = QDir::toNativeSeparators(m_file);
    switch (m_art) {
    case Art::Gesperrt:
        return QStringLiteral("Das Programm ist zweimal geöffnet: Die Datei „%1“ wird schon von einem anderen "
                              "kobrix-Fenster benutzt. Schließe bitte eines der beiden Fenster und öffne die Daten "
                              "dann noch einmal.")
            .arg(file);
    case Art::Unlesbar:
        return QStringLiteral("Die Datei „%1“ ist beschädigt und konnte nicht gelesen werden. Sie wurde nicht "
                              "verändert; es wurde nichts gespeichert.")
            .arg(file);
    case Art::Dateifehler:
        break;
    }
    return QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden. Es wurde nichts gespeichert.").arg(file);
}

BoxOpenError boxOpenError(std::exception_ptr error, const std::string& folder, const std::string& name)
{
    std::string base = folder;
    while (base.size() > 1 && (base.back() == '/' || base.back() == '\\'))
        base.pop_back();
    const QString file = QString::fromStdString(base + "/" + wisp::WispImpl::lowerCase(name) + ".wisp");
    try {
        std::rethrow_exception(error);
    } catch (const BoxOpenError& e) {
        return e;
    } catch (const wisp::FileError& e) {
        const int code = e.code().value();
        const bool locked = code == EWOULDBLOCK || code == EAGAIN;
        return BoxOpenError(locked ? BoxOpenError::Art::Gesperrt : BoxOpenError::Art::Dateifehler, file,
                            QString::fromLocal8Bit(e.what()));
    } catch (const wisp::WispError& e) {
        return BoxOpenError(BoxOpenError::Art::Unlesbar, file, QString::fromUtf8(e.what()));
    } catch (const wisp::RangeError& e) {
        return BoxOpenError(BoxOpenError::Art::Unlesbar, file, QString::fromUtf8(e.what()));
    } catch (const wisp::TypeError& e) {
        return BoxOpenError(BoxOpenError::Art::Unlesbar, file, QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        return BoxOpenError(BoxOpenError::Art::Dateifehler, file, QString::fromUtf8(e.what()));
    } catch (...) {
        return BoxOpenError(BoxOpenError::Art::Dateifehler, file, QStringLiteral("unknown error"));
    }
}

QString schuljahrFailureText(const QString& key, const QString& reason)
{
    return QStringLiteral("Das Schuljahr „%1“ konnte nicht geöffnet werden. ").arg(key) + reason;
}

QString klassenFailureText(const QString& name, const QString& reason)
{
    return QStringLiteral("Die Klasse „%1“ konnte nicht geöffnet werden. ").arg(name) + reason;
}

void logBoxOpenError(const BoxOpenError& error)
{
    appLogger().severe(QStringLiteral("Box could not be opened: ") + error.file() + QStringLiteral(": ") +
                       error.cause());
}

} // namespace kobrix
