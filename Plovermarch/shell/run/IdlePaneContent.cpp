/*
 * Turns the volume, the note and the stored flag into what the idle pane displays, and enumeration
 * values into short names and coloured legend entries. Nothing is kept between calls.
 */
#include "shell/run/IdlePaneContent.h"

namespace plovermarch {

IdlePaneContent idlePaneContent(const std::optional<VolumeInfo>& volume,
                                const std::optional<std::string>& note, bool hasSeenIntro) {
    // A note wins over the explainer: with hasSeenIntro false and a note given, explainerDue is
    // false and the title shows.
    return {!hasSeenIntro && !note, note,
            volume ? "Ready \u2014 press Run to benchmark " + volume->displayName + "."
                   : "Select a volume in the sidebar to begin."};
}

std::string_view workflowShortName(Workflow workflow) {
    switch (workflow) {
        case Workflow::softwareDevelopment: return "Software Dev";
        case Workflow::photoLightroom: return "Photo";
        case Workflow::videoEditing: return "Video";
        case Workflow::audioDAW: return "Audio";
        case Workflow::audioRecording: return "Recording";
        case Workflow::virtualMachines: return "VM";
        case Workflow::databases: return "Database";
        case Workflow::fileMediaServer: return "Server";
    }
    // Reached by a value outside the listed cases. The switch has no default, which lets a
    // compiler warn when a new enumerator is not handled.
    return "";
}

std::string explainerWorkflowsText() {
    std::string text;
    for (Workflow workflow : allWorkflows) {
        // The separator goes in front of a name unless the text is still empty, so three names
        // would get two separators and none at either end.
        if (!text.empty()) text += " \u00B7 ";
        text += workflowShortName(workflow);
    }
    return text;
}

LegendEntry legendEntry(Suitability suitability) {
    switch (suitability) {
        case Suitability::suitable: return {suitability, "Well suited", "#34C759"};
        case Suitability::marginal: return {suitability, "Usable, with caveats", "#FF9F0A"};
        case Suitability::unsuitable: return {suitability, "Not well suited", "#FF3B30"};
        case Suitability::unknown: return {suitability, "Couldn't tell", "#8E8E93"};
    }
    return {suitability, "", ""};
}

std::vector<LegendEntry> explainerLegend() {
    return {legendEntry(Suitability::suitable), legendEntry(Suitability::marginal),
            legendEntry(Suitability::unsuitable)};
}

}  // namespace plovermarch
