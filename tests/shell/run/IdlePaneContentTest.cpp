/*
 * Checks the idle pane's content as plain values, without making a widget. One function turns the
 * selected volume, the note and the intro flag into the prompt, the note and whether the explainer
 * is due; the other test covers the explainer's fixed texts and legend.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/run/IdlePaneContent.h"

namespace plovermarch {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

// The explainer is due only with no note and the intro unseen; the volume has no say in it. The
// volume decides the prompt alone, which names it by display name and not by mount path.
TEST(IdlePaneContent, ExplainerOnlyBeforeTheIntroWasSeenAndNeverBesideANote) {
    VolumeInfo backup;
    backup.mountURL = "/media/backup";
    backup.displayName = "Backup";
    struct Case {
        const char* name;
        std::optional<VolumeInfo> volume;
        std::optional<std::string> note;
        bool hasSeenIntro;
        bool explainerDue;
        const char* prompt;
    } cases[] = {
        {"fresh, nothing selected", std::nullopt, std::nullopt, false, true,
         "Select a volume in the sidebar to begin."},
        {"fresh, after a cancel", backup, "Run cancelled.", false, false,
         "Ready \u2014 press Run to benchmark Backup."},
        {"seen", backup, std::nullopt, true, false, "Ready \u2014 press Run to benchmark Backup."},
        {"seen, after a cancel", std::nullopt, "Run cancelled.", true, false,
         "Select a volume in the sidebar to begin."},
        {"fresh, volume selected", backup, std::nullopt, false, true,
         "Ready \u2014 press Run to benchmark Backup."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IdlePaneContent content = idlePaneContent(c.volume, c.note, c.hasSeenIntro);
        EXPECT_EQ(content.explainerDue, c.explainerDue);
        EXPECT_EQ(content.note, c.note);
        EXPECT_EQ(content.prompt, c.prompt);
    }
}

TEST(IdlePaneContent, ExplainerListsEveryWorkflowAndThreeGrades) {
    EXPECT_EQ(explainerWorkflowsText(),
              "Software Dev \u00B7 Photo \u00B7 Video \u00B7 Audio \u00B7 Recording \u00B7 VM "
              "\u00B7 Database \u00B7 Server");
    // The matcher fixes both the order and the number of entries. The unknown grade has an entry
    // of its own, looked up below, but is not part of this legend.
    EXPECT_THAT(explainerLegend(),
                ElementsAre(Field(&LegendEntry::label, "Well suited"),
                            Field(&LegendEntry::label, "Usable, with caveats"),
                            Field(&LegendEntry::label, "Not well suited")));
    EXPECT_EQ(legendEntry(Suitability::marginal).colorHex, "#FF9F0A");
    EXPECT_EQ(legendEntry(Suitability::unknown).label, "Couldn't tell");
}

}  // namespace
}  // namespace plovermarch
