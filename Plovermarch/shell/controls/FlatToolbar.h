#pragma once
// The window toolbar: flat on the appearance's window background, with one hairline along its
// bottom edge where the content begins. Main thread only.

#include <QToolBar>

namespace plovermarch {

class FlatToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit FlatToolbar(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace plovermarch
