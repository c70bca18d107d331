#include "models/records/stored_text.h"

#include <QStringDecoder>

namespace kobrix {

QString fromStoredUtf8(std::string_view utf8)
{
    // A stateless decoder treats every call as a whole text; ConvertInitialBom
    // turns a leading byte-order mark into the character instead of dropping it.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

} // namespace kobrix
