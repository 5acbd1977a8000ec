#pragma once
// The consent check box on a rounded panel that fades in, tinted with the accent, while
// consent is the one thing the draft still lacks.

#include <QVariantAnimation>
#include <QWidget>

class QCheckBox;

namespace murmurline {

class ConsentToggle : public QWidget {
    Q_OBJECT
public:
    ConsentToggle(const QString& text, const QColor& accent, QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return checkBox_; }
    // Fades the highlight in or out over 0.15 s.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // 0 (none) to 1 (fully shown), as drawn now.
    double highlightLevel() const { return level_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCheckBox* checkBox_;
    QColor accent_;
    QVariantAnimation fade_;
    bool highlighted_ = false;
    double level_ = 0;
};

}  // namespace murmurline
