#pragma once
// The first-run card: what the program does, the eight kinds of work it grades and what the
// verdict colours mean, with "Got it" (also Return) to dismiss it. Main thread only.

#include <QLabel>
#include <functional>
#include <vector>

#include "shell/controls/RoundedPanel.h"

namespace plovermarch {

class ParagraphLabel;

class FirstRunExplainer : public RoundedPanel {
    Q_OBJECT
public:
    explicit FirstRunExplainer(std::function<void()> onDismiss, QWidget* parent = nullptr);

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeLegend();

    QLabel* symbol_ = nullptr;
    QLabel* heading_ = nullptr;
    ParagraphLabel* summary_ = nullptr;
    QLabel* verdictLine_ = nullptr;
    ParagraphLabel* workflows_ = nullptr;
    std::vector<QLabel*> legendLabels_;
};

}  // namespace plovermarch
