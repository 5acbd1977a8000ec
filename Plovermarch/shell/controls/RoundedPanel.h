#pragma once
// A card: a rounded rectangle filled with a palette colour and outlined in the hairline colour,
// 1 pixel wide; its layout holds the content. Colours are read from the applied palette on
// every paint. Main thread only.

#include <QColor>
#include <QWidget>

#include "shell/theme/Palette.h"

namespace plovermarch {

class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    using Fill = QColor (Palette::*)() const;

    RoundedPanel(Fill fill, double cornerRadius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Fill fill_;
    double cornerRadius_;
};

}  // namespace plovermarch
