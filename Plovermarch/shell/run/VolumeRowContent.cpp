/*
 * Maps a volume's flags, byte counts and measurement time to the symbol name, fraction, texts and
 * background state of a row.
 */
#include "shell/run/VolumeRowContent.h"

#include "data/ByteCountText.h"
#include "data/RelativeDateText.h"

namespace plovermarch {

std::string_view volumeSymbolName(const VolumeInfo& volume) {
    if (volume.isNetwork) return "externaldrive.connected.to.line.below";
    if (volume.isRemovable) return "externaldrive";
    return "internaldrive";
}

double usedFraction(const VolumeInfo& volume) {
    // Ends the case of 0 bytes in total and 0 free before the division, and gives 0 when more is
    // free than the total. With 100 in total and 25 free, the result is 75 / 100 = 0.75.
    if (volume.totalBytes <= volume.freeBytes) return 0;
    return static_cast<double>(volume.totalBytes - volume.freeBytes) /
           static_cast<double>(volume.totalBytes);
}

std::string freeSpaceText(const VolumeInfo& volume) {
    return capacityByteCount(volume.freeBytes) + " free of " + capacityByteCount(volume.totalBytes);
}

std::optional<std::string> measuredText(const std::optional<Timestamp>& measured, Timestamp now) {
    if (!measured) return std::nullopt;
    return "Measured " + relativeDateText(*measured, now);
}

RowBackground rowBackground(bool selected, bool hovered) {
    if (selected) return RowBackground::selected;
    return hovered ? RowBackground::hovered : RowBackground::clear;
}

}  // namespace plovermarch
