#pragma once

#include <QUrl>
#include <optional>
#include <string_view>

namespace plovermarch {

// The web address a source opens, when its url begins with exactly "http://" or "https://" and
// parses as a whole; none for anything else (another scheme, a relative documentation path),
// which is then shown as plain text.
std::optional<QUrl> citationLink(std::string_view url);

}  // namespace plovermarch
