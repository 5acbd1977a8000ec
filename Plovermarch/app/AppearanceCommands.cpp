/*
 * Fills a menu with two exclusive groups of checkable rows and turns a click into a stored
 * preference and, for a real change, a signal. One template builds both groups; the type of the
 * row's value picks the choose() overload.
 */
#include "app/AppearanceCommands.h"

#include <QActionGroup>
#include <QMenu>

#include "shell/model/Preferences.h"

namespace plovermarch {

AppearanceCommands::AppearanceCommands(Preferences& preferences, QMenu& menu)
    : QObject(&menu), preferences_(preferences) {
    appearanceRows_ = addRows(menu, preferences_.appearancePreference());
    menu.addSeparator();
    menu.addSection("App Icon");
    iconRows_ = addRows(menu, preferences_.iconPreference());
}

template <MatchingSystemPreference P>
QActionGroup* AppearanceCommands::addRows(QMenu& menu, P stored) {
    auto* rows = new QActionGroup(this);
    rows->setExclusive(true);
    for (const P preference : allCases<P>()) {
        QAction* row = menu.addAction(label(preference));
        row->setCheckable(true);
        row->setChecked(preference == stored);
        rows->addAction(row);
        // Setting the check mark above doesn't emit triggered, so filling the menu stores nothing.
        connect(row, &QAction::triggered, this, [this, preference] { choose(preference); });
    }
    return rows;
}

void AppearanceCommands::choose(AppearancePreference preference) {
    // Compared before storing, because the setter replaces the value compared with. Clicking the
    // checked row again stores it but emits nothing.
    const bool changed = preference != preferences_.appearancePreference();
    preferences_.setAppearancePreference(preference);
    if (changed) emit appearanceChosen(preference);
}

void AppearanceCommands::choose(IconPreference preference) {
    const bool changed = preference != preferences_.iconPreference();
    preferences_.setIconPreference(preference);
    if (changed) emit iconPreferenceChosen(preference);
}

}  // namespace plovermarch
