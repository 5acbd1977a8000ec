/*
 * Carries one appearance into both colour systems: the Palette that our own drawing reads and the
 * QPalette that Qt's standard widgets use. The accent comes from ThemeManager at the moment of the
 * call, so a new accent reaches Highlight and Link only when the palette is built and set again.
 */
#include "shell/theme/ApplicationPalette.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch::ApplicationPalette {

QPalette fusionPalette(Appearance appearance) {
    const Palette colors(appearance);
    QPalette palette;
    palette.setColor(QPalette::Window, colors.background());
    palette.setColor(QPalette::Base, colors.surface());
    palette.setColor(QPalette::AlternateBase, colors.surfaceRaised());
    palette.setColor(QPalette::Button, colors.surfaceRaised());
    palette.setColor(QPalette::WindowText, colors.textPrimary());
    palette.setColor(QPalette::Text, colors.textPrimary());
    palette.setColor(QPalette::ButtonText, colors.textPrimary());
    palette.setColor(QPalette::ToolTipBase, colors.surfaceRaised());
    palette.setColor(QPalette::ToolTipText, colors.textPrimary());
    palette.setColor(QPalette::PlaceholderText, colors.textTertiary());
    palette.setColor(QPalette::Mid, colors.hairline());
    palette.setColor(QPalette::Highlight, ThemeManager::shared().accentColor());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, ThemeManager::shared().accentColor());
    // These follow the settings above because setColor without a group writes the role for every
    // group; placed earlier, the disabled greys would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colors.textTertiary());
    palette.setColor(QPalette::Disabled, QPalette::Text, colors.textTertiary());
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, colors.textTertiary());
    return palette;
}

void apply(Appearance appearance) {
    // Must come before setPalette: widgets answer the palette change by reading
    // Palette::current(), and would otherwise pick up the previous appearance's colours.
    Palette::setCurrentAppearance(appearance);
    // Replacing the style makes Qt polish all widgets again, so it is done only when another style
    // is in use.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
    }
    QApplication::setPalette(fusionPalette(appearance));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->update();
    }
}

}  // namespace plovermarch::ApplicationPalette
