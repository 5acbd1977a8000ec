#pragma once
// The one conversion from a hexadecimal colour text ("#E68033") into a colour.

#include <QColor>
#include <string_view>

namespace plovermarch::Color {

// One leading "#" is dropped and the rest read as an unsigned 64-bit hexadecimal number
// (optional "+"; "-" only before all-zero digits); bits 16-23, 8-15 and 0-7 are red, green and
// blue. Anything unreadable gives opaque black. Never fails.
QColor fromHex(std::string_view text);

}  // namespace plovermarch::Color
