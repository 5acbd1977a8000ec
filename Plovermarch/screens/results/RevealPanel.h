#pragma once
// Shows or hides one child by growing or shrinking its height, clipping the child meanwhile.
// open() and close() animate (ease-in-out) and emit `finished` when the panel has settled;
// a zero duration settles at once, before returning.

#include <QVariantAnimation>
#include <QWidget>

namespace plovermarch {

class RevealPanel : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `content`. Starts closed.
    explicit RevealPanel(QWidget* content, QWidget* parent = nullptr);

    void setOpen(bool open, int durationMs);
    bool isOpen() const { return open_; }
    // 0 closed, 1 open; in between while animating.
    double fraction() const { return fraction_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void finished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFraction(double fraction);
    int contentHeight(int width) const;

    QWidget* content_;
    QVariantAnimation animation_;
    bool open_ = false;
    double fraction_ = 0;
};

}  // namespace plovermarch
