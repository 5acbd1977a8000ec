#pragma once
// A toolbar button with the on/off look of FCPToolbarButtonStyle, labelled with a text or a
// symbol. It follows the shared accent and the applied palette, animates pressing (0.1 s
// ease-in-out) and switching on or off (a spring of response 0.3 s and damping 0.5). Main thread
// only.

#include <QSize>
#include <QToolButton>
#include <QVariantAnimation>
#include <string>

#include "shell/controls/FCPToolbarButtonStyle.h"

namespace plovermarch {

class ThemeManager;

class ToolbarButton : public QToolButton {
    Q_OBJECT
public:
    explicit ToolbarButton(QWidget* parent = nullptr);
    ToolbarButton(ThemeManager& theme, QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on);
    // Shows the named symbol in a frame of the given size instead of the text.
    void setSymbol(const std::string& name, QSize frame);
    const std::string& symbol() const { return symbol_; }

    // The look as drawn now (mid-animation values while animating).
    FCPToolbarButtonStyle::Look currentLook() const;
    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void animate(QVariantAnimation& animation, double target);
    QSize labelSize() const;

    ThemeManager& theme_;
    bool on_ = false;
    std::string symbol_;
    QSize symbolFrame_;
    QVariantAnimation onAnimation_;
    QVariantAnimation pressAnimation_;
};

}  // namespace plovermarch
