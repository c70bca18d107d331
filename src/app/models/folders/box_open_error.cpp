/*
 * Sorts the failures of the store into the kinds of BoxOpenError and words them for the user and
 * for the log. While a box is being opened, boxOpenError classifies the exception by its type and,
 * for unreadable content, searches the file for the key of the entry. When a read from an open box
 * fails, foreignValueError goes through the open boxes to find the value that caused it. Both give
 * an error that carries file, cause and, where known, key.
 */
#include "models/folders/box_open_error.h"

#include "models/folders/box_sets.h"
#include "models/records/stored_text.h"
#include "platform/app_logger.h"
#include "wisp/backend/frame_salvage.h"
#include "wisp/binary/value_text.h"
#include "wisp/box/type_error.h"
#include "wisp/io/file_error.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace kobrix {

namespace {

QString keyText(const wisp::Key& key)
{
    return fromStoredUtf8(wisp::keyToString(key));
}

// The key of the entry whose content the opening of `file` could not decode.
std::optional<QString> undecodableKey(const QString& file, const wisp::TypeRegistryImpl& registry)
{
    // The lookup is only an extra: if the file can't be opened here, the error goes out without a
    // key.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = in.readAll();
    const auto frame = wisp::findUndecodableFrame(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                  std::size_t(bytes.size()), registry);
    // A frame may be found without its key being known; that counts as no result too.
    if (!frame || !frame->key)
        return std::nullopt;
    return keyText(*frame->key);
}

QString boxFile(const std::string& folder, const std::string& name)
{
    std::string base = folder;
    // Trailing separators are cut so that the path has a single one: folder "/d/x//" and box
    // "Pupilbox" give "/d/x/pupilbox.wisp". The size check keeps a folder of just "/" from
    // becoming empty.
    while (base.size() > 1 && (base.back() == '/' || base.back() == '\\'))
        base.pop_back();
    return QString::fromStdString(base + "/" + wisp::WispImpl::lowerCase(name) + ".wisp");
}

// The kind of a failure of the store while it opened `file`.
BoxOpenError classify(std::exception_ptr error, const QString& file)
{
    try {
        // Rethrowing is the way to get at the type behind an exception_ptr. The handlers are tried
        // from top to bottom, so the special types must stay above std::exception.
        std::rethrow_exception(error);
    } catch (const BoxOpenError& e) {
        // Already classified, so it keeps its own kind, file and key.
        return e;
    } catch (const wisp::FileError& e) {
        const int code = e.code().value();
        // The two codes may be the same number or different ones depending on the platform, so
        // both are tested. Any other code of a FileError becomes Dateifehler.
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

} // namespace

// The base class is initialised first, so the message is built from file and cause before they are
// moved into the members.
BoxOpenError::BoxOpenError(Art art, QString file, QString cause, std::optional<QString> key)
    : std::runtime_error(QString(file + QStringLiteral(": ") + cause).toStdString()), m_art(art),
      m_file(std::move(file)), m_cause(std::move(cause)), m_key(std::move(key))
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
        // With a key the message names the damaged entry; without one it speaks of the file as a
        // whole. The two-argument arg() replaces both places in one pass, so a "%2" inside the
        // file name stays as it is.
        if (m_key)
            return QStringLiteral("Die Datei „%1“ ist beschädigt: Der Eintrag unter dem Schlüssel „%2“ konnte "
                                  "nicht gelesen werden. Sie wurde nicht verändert; es wurde nichts gespeichert.")
                .arg(file, *m_key);
        return QStringLiteral("Die Datei „%1“ ist beschädigt und konnte nicht gelesen werden. Sie wurde nicht "
                              "verändert; es wurde nichts gespeichert.")
            .arg(file);
    case Art::FremderWert:
        return QStringLiteral("In der Datei „%1“ steht unter dem Schlüssel „%2“ ein Wert, der dort nicht hingehört; "
                              "die Daten konnten nicht gelesen werden. Die Datei wurde nicht verändert.")
            .arg(file, m_key.value_or(QString()));
    // Leaves the switch for the general text below, which doesn't name a cause.
    case Art::Dateifehler:
        break;
    }
    return QStringLiteral("Die Datei „%1“ konnte nicht geöffnet werden. Es wurde nichts gespeichert.").arg(file);
}

BoxOpenError boxOpenError(std::exception_ptr error, const std::string& folder, const std::string& name,
                          const wisp::TypeRegistryImpl* registry)
{
    BoxOpenError found = classify(std::move(error), boxFile(folder, name));
    // Only undecodable content is worth reading the whole file a second time. For other kinds, or
    // without a registry, the first result stands.
    if (found.art() != BoxOpenError::Art::Unlesbar || !registry)
        return found;
    // The fields have no setters, so adding the key means building a new error from the parts of
    // the first.
    return BoxOpenError(found.art(), found.file(), found.cause(), undecodableKey(found.file(), *registry));
}

// The TypeError is used only for its text; box and key are found by checking the stored values
// again. Other exceptions are swallowed here and give nullopt, so the caller must still hold
// `error` to handle them.
std::optional<BoxOpenError> foreignValueError(std::exception_ptr error, const wisp::WispImpl& store)
{
    QString cause;
    try {
        std::rethrow_exception(error);
    } catch (const wisp::TypeError& e) {
        cause = QString::fromUtf8(e.what());
    } catch (...) {
        return std::nullopt;
    }
    for (const std::string& name : store.openBoxNames()) {
        const auto box = store.getBoxWithoutCheckInternal(name);
        if (!box)
            continue;
        // The search ends at the first hit, so further foreign values, in this box or later ones,
        // are not reported.
        if (const std::optional<wisp::Key> key = boxsets::firstForeignValue(store, name))
            return BoxOpenError(BoxOpenError::Art::FremderWert, QString::fromStdString(box->path()), cause,
                                keyText(*key));
    }
    return std::nullopt;
}

QString schuljahrFailureText(const QString& key, const QString& reason)
{
    // `reason` is appended after arg() has run, so a "%1" in it, say from a file path, is not
    // replaced.
    return QStringLiteral("Das Schuljahr „%1“ konnte nicht geöffnet werden. ").arg(key) + reason;
}

QString klassenFailureText(const QString& name, const QString& reason)
{
    return QStringLiteral("Die Klasse „%1“ konnte nicht geöffnet werden. ").arg(name) + reason;
}

void logBoxOpenError(const BoxOpenError& error)
{
    // Stays empty without a key, so the line then runs straight from file to cause.
    const QString key = error.key() ? QStringLiteral(": key ") + *error.key() : QString();
    appLogger().severe((error.art() == BoxOpenError::Art::FremderWert ? QStringLiteral("Box could not be read: ")
                                                                      : QStringLiteral("Box could not be opened: ")) +
                       error.file() + key + QStringLiteral(": ") + error.cause());
}

} // namespace kobrix
