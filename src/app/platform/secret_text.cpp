/*
 * Overwrites secrets with OPENSSL_cleanse, whose writes the compiler does not drop as it may those
 * of a plain memset. The wipe functions overwrite first and let go of the memory afterwards.
 */
#include "platform/secret_text.h"

#include <QLineEdit>

#include <openssl/crypto.h>

namespace kobrix {

void overwriteSecret(QString& text)
{
    // Writing through data() would first copy a shared text.
    if (text.isDetached() && text.capacity() > 0)
        OPENSSL_cleanse(text.data(), size_t(text.capacity()) * sizeof(QChar));
}

void overwriteSecret(QByteArray& bytes)
{
    if (bytes.isDetached() && bytes.capacity() > 0)
        OPENSSL_cleanse(bytes.data(), size_t(bytes.capacity()));
}

void wipeSecret(QString& text)
{
    overwriteSecret(text);
    text = QString();
}

void wipeSecret(QByteArray& bytes)
{
    overwriteSecret(bytes);
    bytes = QByteArray();
}

void wipeSecret(std::optional<QString>& text)
{
    if (text)
        wipeSecret(*text);
    text.reset();
}

void clearSecretField(QLineEdit& field)
{
    // This copy shares the field's text. Emptying the field first drops its hold, since wipeSecret
    // overwrites nothing while the text is shared.
    QString text = field.text();
    field.setText(QString());
    wipeSecret(text);
}

QString unsharedCopy(const QString& text)
{
    // Pointer and length force a real copy; returning text would only share it.
    return QString(text.constData(), text.size());
}

} // namespace kobrix
