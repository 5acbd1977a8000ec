#pragma once
// Imposes an appearance on the whole application: our Palette and a matching Fusion QPalette.
// Setting the application palette sends every widget a QEvent::PaletteChange, on which views
// refresh. Main thread only; needs a QApplication.

#include <QPalette>

#include "shell/theme/Appearance.h"

namespace plovermarch::ApplicationPalette {

// The Fusion palette drawn from our Palette's colours for the appearance.
QPalette fusionPalette(Appearance appearance);

// Applies the appearance and repaints every window.
void apply(Appearance appearance);

}  // namespace plovermarch::ApplicationPalette
