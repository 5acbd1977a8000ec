#pragma once
// A plain-text label that shows its text in at most two lines, eliding the rest with "…":
// a message that comes from a server can never turn into markup or push the form apart.

#include <QLabel>

namespace murmurline {

class TwoLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit TwoLineLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QString fullText_;
};

// The text laid out in at most `lines` lines of `width` pixels, the last one elided if needed.
QString elidedToLines(const QString& text, const QFont& font, int width, int lines);

}  // namespace murmurline
