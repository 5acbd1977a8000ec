#pragma once
// The buttons of the panes, drawn without the style's chrome, each with the window's key for
// its role: the default action ("Got it", "Try Again") is filled with the accent and answers
// Return and Enter; the cancel action ("Cancel") is a faint tint outlined by a hairline and
// answers Escape. A key works only while its button is shown and enabled. Main thread only.

#include <QAbstractButton>

namespace plovermarch {

class ActionButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Role { defaultAction, cancel };

    ActionButton(const QString& text, Role role, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addShortcut(Qt::Key key);

    Role role_;
};

}  // namespace plovermarch
