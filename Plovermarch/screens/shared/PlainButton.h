#pragma once
// A button that draws only its label: an optional symbol before or after one line of text, in
// one colour, with no bezel or background in any state (a focus ring when focused).

#include <QAbstractButton>
#include <string>

namespace plovermarch {

class PlainButton : public QAbstractButton {
public:
    enum class SymbolSide { leading, trailing };

    explicit PlainButton(QWidget* parent = nullptr);

    // An empty name shows no symbol.
    void setSymbol(std::string name, int size, SymbolSide side, int spacing);
    // Turns the symbol about its centre (a disclosure chevron points down when open).
    void setSymbolRotation(double degrees);
    void setColor(const QColor& color);
    // The symbol in another colour than the text; an invalid colour draws it in the text's.
    void setSymbolColor(const QColor& color);
    QColor color() const { return color_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    int symbolSize_ = 0;
    SymbolSide side_ = SymbolSide::leading;
    int spacing_ = 0;
    double rotation_ = 0;
    QColor color_;
    QColor symbolColor_;
};

}  // namespace plovermarch
