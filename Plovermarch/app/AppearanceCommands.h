#pragma once
// The "Appearance" menu: the appearance choice ("Match System", "Light", "Dark") and, below a
// separator, the "App Icon" choice with the same rows; the stored value of each is checked.
// Choosing a row stores it at once and, when it differs from the stored one, says so, so the
// application can apply it. Main thread only.

#include <QObject>

#include "shell/model/AppearancePreference.h"

class QActionGroup;
class QMenu;

namespace plovermarch {

class Preferences;

class AppearanceCommands : public QObject {
    Q_OBJECT
public:
    // Fills `menu`. REQUIRES: the preferences and the menu outlive this.
    AppearanceCommands(Preferences& preferences, QMenu& menu);

    QActionGroup& appearanceRows() { return *appearanceRows_; }
    QActionGroup& iconRows() { return *iconRows_; }

signals:
    void appearanceChosen(plovermarch::AppearancePreference preference);
    void iconPreferenceChosen(plovermarch::IconPreference preference);

private:
    template <MatchingSystemPreference P>
    QActionGroup* addRows(QMenu& menu, P stored);
    void choose(AppearancePreference preference);
    void choose(IconPreference preference);

    Preferences& preferences_;
    QActionGroup* appearanceRows_;
    QActionGroup* iconRows_;
};

}  // namespace plovermarch
