#pragma once
// Which verdict cards are expanded, and the expand-all / collapse-all rule. Pure.

#include <set>
#include <string>
#include <vector>

#include "verdicts/WorkflowVerdict.h"

namespace plovermarch {

using ExpandedIDs = std::set<std::string, std::less<>>;

// True when there are verdicts and every one of them is expanded.
bool allExpanded(const ExpandedIDs& expanded, const std::vector<WorkflowVerdict>& verdicts);

// Collapse all when all are expanded, else expand all.
ExpandedIDs toggledAll(const ExpandedIDs& expanded, const std::vector<WorkflowVerdict>& verdicts);

// The scroll offset that shows the span [top, bottom) of the content in a viewport of the given
// height by moving the least from `offset`: unchanged when the span is already in view, its top
// when it is taller than the viewport.
int leastScrollToShow(int offset, int viewportHeight, int top, int bottom);

}  // namespace plovermarch
