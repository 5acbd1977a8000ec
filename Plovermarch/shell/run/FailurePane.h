#pragma once
// The detail pane after a failed run: a warning symbol, "Benchmark failed", the run's sentence
// and, when a retry is offered, "Try Again" (also Return). Main thread only.

#include <QLabel>
#include <QWidget>
#include <functional>
#include <string>

namespace plovermarch {

class ActionButton;
class ParagraphLabel;

class FailurePane : public QWidget {
    Q_OBJECT
public:
    FailurePane(std::string message, bool canRetry, std::function<void()> onRetry,
                QWidget* parent = nullptr);

public slots:
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* symbol_ = nullptr;
    QLabel* title_ = nullptr;
    ParagraphLabel* message_ = nullptr;
    ActionButton* tryAgain_ = nullptr;
};

}  // namespace plovermarch
