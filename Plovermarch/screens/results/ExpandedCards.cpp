/*
 * Works on plain values: ids go in and a new set comes out, with the caller's set left untouched.
 */
#include "screens/results/ExpandedCards.h"

#include <algorithm>

namespace plovermarch {

bool allExpanded(const ExpandedIDs& expanded, const std::vector<WorkflowVerdict>& verdicts) {
    return !verdicts.empty() && expanded.size() == verdicts.size();
}

ExpandedIDs toggledAll(const ExpandedIDs& expanded, const std::vector<WorkflowVerdict>& verdicts) {
    if (allExpanded(expanded, verdicts)) return {};
    ExpandedIDs all;
    for (const auto& verdict : verdicts) all.emplace(verdict.id());
    return all;
}

int leastScrollToShow(int offset, int viewportHeight, int top, int bottom) {
    if (top < offset) return top;
    // In a 400 high viewport at offset 0, the span 300 to 500 gives min(100, 300) = 100, and the
    // taller span 300 to 900 gives min(500, 300) = 300.
    if (bottom > offset + viewportHeight) return std::min(bottom - viewportHeight, top);
    return offset;
}

}  // namespace plovermarch
