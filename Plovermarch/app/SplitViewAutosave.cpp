#include "app/SplitViewAutosave.h"

#include <QSplitter>

#include "shell/model/Preferences.h"

namespace plovermarch {

SplitViewAutosave::SplitViewAutosave(QSplitter& splitView, Preferences& preferences,
                                     QString autosaveName)
    : QObject(&splitView),
      splitView_(splitView),
      preferences_(preferences),
      autosaveName_(std::move(autosaveName)) {
    const QVariant stored = preferences_.settings().value(autosaveName_);
    if (stored.typeId() == QMetaType::QByteArray) {
        // A state that does not fit this split view is refused and the default sizes stay.
        splitView_.restoreState(stored.toByteArray());
    }
    connect(&splitView_, &QSplitter::splitterMoved, this, &SplitViewAutosave::save);
}

void SplitViewAutosave::save() {
    preferences_.settings().setValue(autosaveName_, splitView_.saveState());
}

}  // namespace plovermarch
