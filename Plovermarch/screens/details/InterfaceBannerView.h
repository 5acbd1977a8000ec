#pragma once
// The link banner of the Details tab: the drive symbol, the link's label and the run's subline
// (link rate, test size, iterations) on a rounded surface. Main thread only.

#include <QString>
#include <QWidget>

namespace plovermarch {

class OneLineLabel;
class SymbolLabel;

class InterfaceBannerView : public QWidget {
public:
    InterfaceBannerView(const QString& label, const QString& subline, QWidget* parent = nullptr);

    const OneLineLabel* label() const { return label_; }
    const OneLineLabel* subline() const { return subline_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    SymbolLabel* symbol_;
    OneLineLabel* label_;
    OneLineLabel* subline_;
};

}  // namespace plovermarch
