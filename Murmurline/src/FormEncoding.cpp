#include "FormEncoding.h"

#include <QByteArrayList>
#include <QChar>
#include <QStringConverter>

namespace murmurline {
namespace {

bool staysUnescaped(char32_t codePoint) {
    if (codePoint == U'-' || codePoint == U'.' || codePoint == U'_' || codePoint == U'~')
        return true;
    const QChar::Category category = QChar::category(codePoint);
    return (category >= QChar::Mark_NonSpacing && category <= QChar::Number_Other) ||
           (category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other);
}

void appendEscaped(QByteArray& out, const QByteArray& utf8) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char byte : utf8) {
        const auto value = static_cast<unsigned char>(byte);
        out += '%';
        out += hex[value >> 4];
        out += hex[value & 0xF];
    }
}

bool isWellFormed(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (unit.isSurrogate()) {
            return false;
        }
    }
    return true;
}

}  // namespace

QByteArray formEncodeComponent(const QString& text) {
    if (!isWellFormed(text)) return {};
    QByteArray out;
    for (const char32_t codePoint : text.toUcs4()) {
        const QByteArray utf8 = QString::fromUcs4(&codePoint, 1).toUtf8();
        if (staysUnescaped(codePoint)) {
            out += utf8;
        } else {
            appendEscaped(out, utf8);
        }
    }
    return out;
}

QByteArray formEncode(const QList<FormField>& fields) {
    QByteArrayList pairs;
    for (const auto& [name, value] : fields) {
        pairs += formEncodeComponent(name) + '=' + formEncodeComponent(value);
    }
    return pairs.join('&');
}

}  // namespace murmurline
