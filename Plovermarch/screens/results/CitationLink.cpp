/*
 * Turns a source's url into a link only if it passes a case-sensitive scheme check and then Qt's
 * strict parse.
 */
#include "screens/results/CitationLink.h"

#include "screens/shared/TextStyle.h"

namespace plovermarch {

std::optional<QUrl> citationLink(std::string_view url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return std::nullopt;
    const QUrl link(textOf(url), QUrl::StrictMode);
    if (!link.isValid()) return std::nullopt;
    return link;
}

}  // namespace plovermarch
