#pragma once
// Keeps a split view's divider position in the preferences under a name: restored when made,
// saved whenever the user moves the divider. The owner of the split view saves once more before
// its columns go (a window resize moves the divider without a move signal). Main thread only.

#include <QObject>
#include <QString>

class QSplitter;

namespace plovermarch {

class Preferences;

class SplitViewAutosave : public QObject {
    Q_OBJECT
public:
    // REQUIRES: the preferences outlive the split view.
    SplitViewAutosave(QSplitter& splitView, Preferences& preferences, QString autosaveName);

public slots:
    void save();

private:
    QSplitter& splitView_;
    Preferences& preferences_;
    QString autosaveName_;
};

}  // namespace plovermarch
