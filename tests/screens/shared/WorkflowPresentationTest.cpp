#include <gmock/gmock.h>

#include <QString>

#include "screens/shared/WorkflowPresentation.h"
#include "shell/theme/Color.h"

namespace plovermarch {
namespace {

TEST(WorkflowPresentation, EveryCaseHasItsWordsAndColour) {
    for (const Workflow workflow : allWorkflows) {
        EXPECT_FALSE(displayTitle(workflow).empty());
        EXPECT_FALSE(iconName(workflow).empty());
        EXPECT_FALSE(cardDescription(workflow).empty());
    }
    EXPECT_EQ(displayTitle(Workflow::virtualMachines), "VM / Containers");
    EXPECT_EQ(displayTitle(Workflow::audioDAW), "Audio / DAW");
    EXPECT_EQ(iconName(Workflow::fileMediaServer), "externaldrive.connected.to.line.below");
    // 75 characters, one of them the em dash.
    EXPECT_EQ(QString::fromUtf8(cardDescription(Workflow::virtualMachines).data()).size(), 75);

    EXPECT_EQ(label(Suitability::suitable), "Well suited");
    EXPECT_EQ(label(Suitability::marginal), "Usable, with caveats");
    EXPECT_EQ(label(Suitability::unsuitable), "Not well suited");
    EXPECT_EQ(label(Suitability::unknown), "Couldn't tell");
    EXPECT_EQ(colorHex(Suitability::suitable), "#34C759");
    EXPECT_EQ(colorHex(Suitability::marginal), "#FF9F0A");
    EXPECT_EQ(colorHex(Suitability::unsuitable), "#FF3B30");
    EXPECT_EQ(colorHex(Suitability::unknown), "#8E8E93");
    EXPECT_EQ(Color::fromHex(colorHex(Suitability::marginal)), QColor(255, 159, 10));
    EXPECT_EQ(Color::fromHex(colorHex(Suitability::unknown)), QColor(142, 142, 147));
}

}  // namespace
}  // namespace plovermarch
