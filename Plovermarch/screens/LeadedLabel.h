#pragma once
// A plain-text label that wraps at word boundaries (inside a word only when it is wider than the
// line) and sets its lines apart by extra leading: the given pixels between one line's bottom
// and the next one's top. Its height follows its width; the text, its font, colour (the
// palette's window text) and horizontal alignment are the label's own. Main thread only.

#include <QLabel>
#include <vector>

namespace plovermarch {

class LeadedLabel : public QLabel {
public:
    explicit LeadedLabel(double extraLeading, QWidget* parent = nullptr);

    double extraLeading() const { return extraLeading_; }
    // Where each line lies at a width, top to bottom.
    std::vector<QRectF> lineRects(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double extraLeading_;
};

}  // namespace plovermarch
