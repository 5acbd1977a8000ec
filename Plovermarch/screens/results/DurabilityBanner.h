#pragma once
// The strip above a run's results saying its write timings may be optimistic, because the
// volume could only be flushed without full sync. The sentence is fixed; the dashboard shows
// the run's own note.

#include <QWidget>

class QLabel;

namespace plovermarch {

class SymbolLabel;

class DurabilityBanner : public QWidget {
public:
    explicit DurabilityBanner(QWidget* parent = nullptr);

    QLabel* sentence() const { return sentence_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    SymbolLabel* symbol_;
    QLabel* sentence_;
};

}  // namespace plovermarch
