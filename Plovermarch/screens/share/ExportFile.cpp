#include "screens/share/ExportFile.h"

#include <QSaveFile>

#include "screens/share/ShareText.h"

namespace plovermarch {

namespace {

// The longest file name Linux file systems take, in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;

// How many bytes of the separator that starts at `at`: one of the listed characters or an
// ASCII control character (1), a C1 control character (2, in UTF-8), or 0 for none.
std::size_t separatorLength(std::string_view name, std::size_t at) {
    constexpr std::string_view kSeparators = "/\\:?%*|\"<> ";
    const auto c = static_cast<unsigned char>(name[at]);
    if (c < 0x20 || c == 0x7f || kSeparators.find(name[at]) != std::string_view::npos) return 1;
    const bool c1Control = c == 0xC2 && at + 1 < name.size() &&
                           static_cast<unsigned char>(name[at + 1]) >= 0x80 &&
                           static_cast<unsigned char>(name[at + 1]) <= 0x9F;
    return c1Control ? 2 : 0;
}

std::string joinedPieces(std::string_view name) {
    std::string joined;
    std::string piece;
    const auto flush = [&] {
        if (piece.empty()) return;
        if (!joined.empty()) joined += '-';
        joined += piece;
        piece.clear();
    };
    for (std::size_t at = 0; at < name.size();) {
        if (const std::size_t length = separatorLength(name, at)) {
            flush();
            at += length;
        } else {
            piece += name[at++];
        }
    }
    flush();
    return joined;
}

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence or ending on a "-".
std::string cutToBytes(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    while (!text.empty() && text.back() == '-') text.pop_back();
    return text;
}

}  // namespace

std::string exportFileName(const BenchmarkResult& result, std::string_view extension) {
    const std::string prefix = "Plovermarch-";
    const std::string suffix = "-" + formatShareDate(result.finishedAt) + "." + std::string(extension);
    const std::size_t room = kMaxFileNameBytes - std::min(kMaxFileNameBytes, prefix.size() + suffix.size());
    std::string name = cutToBytes(joinedPieces(result.volumeName), room);
    if (name.empty()) name = "Volume";
    return prefix + name + suffix;
}

Result<std::string, JsonError> exportJSONData(const BenchmarkResult& result) {
    return result.jsonData();
}

Result<Done, ExportWriteError> writeExportFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return fail(ExportWriteError{file.errorString()});
    }
    return Done{};
}

}  // namespace plovermarch
