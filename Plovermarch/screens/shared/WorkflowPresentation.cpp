/*
 * Maps each workflow and each grade to fixed wording. The three workflow functions share one
 * lookup, wordsOf, and each returns a single field of the row it finds, so the words of one
 * workflow are edited in one place. The two grade functions switch on their own. The views refer
 * to string literals, so callers may keep them for the life of the program.
 */
#include "screens/shared/WorkflowPresentation.h"

namespace plovermarch {

namespace {

struct WorkflowWords {
    std::string_view title;
    std::string_view icon;
    std::string_view description;
};

WorkflowWords wordsOf(Workflow workflow) {
    switch (workflow) {
        case Workflow::softwareDevelopment:
            return {"Software Development", "hammer",
                    "node_modules, git, Docker, IDE caches — small files & metadata"};
        case Workflow::photoLightroom:
            return {"Photo / Lightroom", "camera",
                    "Catalog, previews & Camera Raw cache responsiveness"};
        case Workflow::videoEditing:
            return {"Video Editing", "film", "Sustained playback & ingest of high-bitrate codecs"};
        case Workflow::audioDAW:
            return {"Audio / DAW", "waveform", "Sample-library streaming & voice count"};
        case Workflow::audioRecording:
            return {"Audio Recording", "record.circle",
                    "Multitrack recording & scratch — sustained write, track count"};
        case Workflow::virtualMachines:
            return {"VM / Containers", "shippingbox",
                    "Parallels/UTM VMs, Docker — small random mixed read+write to the disk image"};
        case Workflow::databases:
            return {"Databases", "cylinder.split.1x2",
                    "Local Postgres / MySQL / SQLite — durability-bound OLTP commits"};
        case Workflow::fileMediaServer:
            return {"File / Media Server", "externaldrive.connected.to.line.below",
                    "Plex / Time Machine / NAS / backups — large sequential throughput"};
    }
    // Reached for a value that matches no case, and gives three empty views. The switch has no
    // default, so a compiler that checks enum switches can point out a new workflow that has no
    // words yet.
    return {};
}

}  // namespace

std::string_view displayTitle(Workflow workflow) { return wordsOf(workflow).title; }
std::string_view iconName(Workflow workflow) { return wordsOf(workflow).icon; }
std::string_view cardDescription(Workflow workflow) { return wordsOf(workflow).description; }

std::string_view label(Suitability suitability) {
    switch (suitability) {
        case Suitability::suitable:
            return "Well suited";
        case Suitability::marginal:
            return "Usable, with caveats";
        case Suitability::unsuitable:
            return "Not well suited";
        case Suitability::unknown:
            return "Couldn't tell";
    }
    return "";
}

// Two hex digits per channel: "#FF9F0A" is red 255, green 159, blue 10.
std::string_view colorHex(Suitability suitability) {
    switch (suitability) {
        case Suitability::suitable:
            return "#34C759";
        case Suitability::marginal:
            return "#FF9F0A";
        case Suitability::unsuitable:
            return "#FF3B30";
        case Suitability::unknown:
            return "#8E8E93";
    }
    // An unlisted grade gives an empty text, not the "#RRGGBB" form, so a parser of the result
    // must cope with that.
    return "";
}

}  // namespace plovermarch
