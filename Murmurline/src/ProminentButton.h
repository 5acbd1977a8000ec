#pragma once
// A filled push button in the accent colour with white text: the form's Send and Done.

#include <QPushButton>

namespace murmurline {

class ProminentButton : public QPushButton {
    Q_OBJECT
public:
    ProminentButton(const QString& text, const QColor& accent, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor accent_;
};

}  // namespace murmurline
