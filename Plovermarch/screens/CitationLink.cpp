#include "screens/CitationLink.h"

#include <QString>

namespace plovermarch {

std::optional<QUrl> citationLink(std::string_view url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return std::nullopt;
    const QUrl link(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                    QUrl::StrictMode);
    if (!link.isValid()) return std::nullopt;
    return link;
}

}  // namespace plovermarch
