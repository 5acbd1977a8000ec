#pragma once
// A verdict's detail line split into its status mark and its text. Pure.

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "shell/theme/Palette.h"

namespace plovermarch {

struct MarkedLine {
    std::optional<std::string> symbol;  // symbol name of the mark; none for an unmarked line
    QColor color;                       // the symbol's colour; transparent without one
    QString text;
    bool muted = false;                 // drawn in the tertiary text colour
};

// "✓" gives a green "checkmark", "△" an orange "exclamationmark.triangle", "✗" a muted grey
// "xmark"; the mark is dropped and the rest trimmed of spaces and tabs. Any other line is kept
// whole, untrimmed. Colours are taken from `palette`.
MarkedLine parseMarkedLine(std::string_view line, const Palette& palette);

}  // namespace plovermarch
