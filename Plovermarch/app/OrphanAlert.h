#pragma once
// The offer to remove working folders left by interrupted runs: a window-modal message box,
// opened without a nested event loop, while the run model holds leftover folders. "Clean Up"
// removes them; "Ignore", Escape and any other dismissal forget them. Main thread only.

#include <QMessageBox>
#include <QObject>
#include <QPointer>

namespace plovermarch {

class BenchmarkViewModel;

class OrphanAlert : public QObject {
    Q_OBJECT
public:
    // REQUIRES: the model outlives this; the alert is a child of `window`.
    OrphanAlert(BenchmarkViewModel& model, QWidget& window);

    // The open alert, or null.
    QMessageBox* box() const { return box_; }

private slots:
    void orphansChanged();

private:
    void present();
    void answer(QAbstractButton* clicked);

    BenchmarkViewModel& model_;
    QWidget& window_;
    QPointer<QMessageBox> box_;
    QAbstractButton* cleanUpButton_ = nullptr;
};

}  // namespace plovermarch
