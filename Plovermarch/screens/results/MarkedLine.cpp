/*
 * Matches the start of a line against a small table of marks and returns the symbol, colour and
 * trimmed text, or the line as it stands. The table stores each colour as a function of the
 * palette, so one constant table serves every appearance.
 */
#include "screens/results/MarkedLine.h"

#include <QTextBoundaryFinder>
#include <array>

#include "screens/shared/TextStyle.h"

namespace plovermarch {

namespace {

struct Mark {
    std::string_view prefix;
    std::string_view symbol;
    QColor (*color)(const Palette&);
    bool muted;
};

const std::array marks = {
    Mark{"\u2713", "checkmark",
         [](const Palette& palette) { return palette.standardGreen(); }, false},
    Mark{"\u25B3", "exclamationmark.triangle",
         [](const Palette& palette) { return palette.standardOrange(); }, false},
    Mark{"\u2717", "xmark", [](const Palette& palette) { return palette.textTertiary(); }, true},
};

bool isSpaceOrTab(QChar c) { return c == u' ' || c == u'\t'; }

// The line without its first user-perceived character, trimmed of spaces and tabs only.
QString remainderAfterMark(const QString& line) {
    // Steps by grapheme and not by code unit, so a combining character or variation selector
    // attached to the mark is dropped with it.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    const qsizetype afterMark = graphemes.toNextBoundary();
    qsizetype begin = afterMark < 0 ? line.size() : afterMark;
    qsizetype end = line.size();
    while (begin < end && isSpaceOrTab(line[begin])) ++begin;
    while (end > begin && isSpaceOrTab(line[end - 1])) --end;
    // A mark, two spaces, "Fast" and one space give begin 3 and end 7, so "Fast". A mark alone
    // gives an empty text.
    return line.sliced(begin, end - begin);
}

}  // namespace

MarkedLine parseMarkedLine(std::string_view line, const Palette& palette) {
    const QString text = textOf(line);
    for (const Mark& mark : marks) {
        if (!line.starts_with(mark.prefix)) continue;
        return {std::string(mark.symbol), mark.color(palette), remainderAfterMark(text), mark.muted};
    }
    return {std::nullopt, QColor(Qt::transparent), text, false};
}

}  // namespace plovermarch
