/*
 * Reads a whole log, decodes it as UTF-8 and cuts it to its last lines, giving none when a step
 * fails.
 */
#include "app/DiagnosticLogTail.h"

#include <QFile>
#include <QStringDecoder>

namespace plovermarch {

std::optional<QString> diagnosticLogTail(const std::filesystem::path& log, int count) {
    QFile file(QString::fromStdString(log.string()));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    // readAll() does not report a failure itself, so the file's error state is checked afterwards.
    if (decoder.hasError() || file.error() != QFileDevice::NoError) return std::nullopt;
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return std::nullopt;
    if (lines.size() > count) lines = lines.mid(lines.size() - count);
    return lines.join(u'\n');
}

}  // namespace plovermarch
