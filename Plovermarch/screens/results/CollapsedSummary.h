#pragma once

#include <string>

#include "verdicts/WorkflowVerdict.h"

namespace plovermarch {

// The second line of a collapsed verdict card: the first stat's value and caption, else the
// measured value, else the workflow's card description.
std::string collapsedSummary(const WorkflowVerdict& verdict);

}  // namespace plovermarch
