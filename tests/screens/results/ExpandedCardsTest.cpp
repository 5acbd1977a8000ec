/*
 * Tests the pure logic behind the expandable result cards: which card ids are expanded, what the
 * toggle-all action turns that set into, and how far to scroll to reveal a card.
 */
#include <gmock/gmock.h>

#include "screens/results/ExpandedCards.h"

namespace plovermarch {
namespace {

// Takes the first workflows in their fixed order; count must not exceed the size of allWorkflows.
std::vector<WorkflowVerdict> verdictsOf(std::size_t count) {
    std::vector<WorkflowVerdict> verdicts(count);
    for (std::size_t i = 0; i < count; ++i) verdicts[i].workflow = allWorkflows[i];
    return verdicts;
}

// Must list the ids of the eight workflows verdictsOf(8) yields, or the checks for a full set
// fail.
const ExpandedIDs allEight = {"dev", "photo", "video", "audio", "audio-rec", "vm", "db", "server"};

TEST(ExpandedCards, ToggleAllExpandsUnlessEveryCardIsExpanded) {
    const auto verdicts = verdictsOf(8);
    ExpandedIDs sevenOfEight = allEight;
    sevenOfEight.erase("db");
    EXPECT_FALSE(allExpanded(sevenOfEight, verdicts));
    EXPECT_EQ(toggledAll(sevenOfEight, verdicts), allEight);
    EXPECT_TRUE(allExpanded(allEight, verdicts));
    EXPECT_EQ(toggledAll(allEight, verdicts), ExpandedIDs{});
    EXPECT_EQ(toggledAll({}, verdicts), allEight);
}

// With no cards, "every card is expanded" would hold trivially, so the empty list is pinned to
// false.
TEST(ExpandedCards, AnEmptyListIsNeverAllExpanded) {
    EXPECT_FALSE(allExpanded({}, {}));
    EXPECT_EQ(toggledAll({}, {}), ExpandedIDs{});
}

TEST(ExpandedCards, LeastScrollMovesOnlyAsFarAsNeeded) {
    struct Case {
        const char* why;
        int offset, viewport, top, bottom, expected;
    };
    // Top and bottom are content coordinates. For the card at 400 to 700 in a 500-high view, 700 -
    // 500 gives offset 200; a card of height 700 cannot fit, so its top is used.
    const Case cases[] = {
        {"wholly in view", 100, 500, 150, 600, 100},
        {"exactly filling the view", 100, 500, 100, 600, 100},
        {"below: bottom edge to the view's bottom", 0, 500, 400, 700, 200},
        {"above: top edge to the view's top", 300, 500, 100, 250, 100},
        {"partly above", 300, 500, 250, 400, 250},
        {"taller than the view, below: its top", 0, 500, 300, 1000, 300},
        {"taller than the view, covering it: its top", 400, 500, 300, 1000, 300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leastScrollToShow(c.offset, c.viewport, c.top, c.bottom), c.expected) << c.why;
    }
}

}  // namespace
}  // namespace plovermarch
