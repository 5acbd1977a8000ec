#pragma once
// The detail pane when there is neither a run nor a result to show: the product title, or the
// first-run explainer until the user dismisses it once ("hasSeenIntro"), an optional note
// ("Run cancelled.") and what to do next. Dismissing the explainer stores "hasSeenIntro" and
// fades the explainer out and the title in. Main thread only; the preferences must outlive it.

#include <QLabel>
#include <QWidget>
#include <optional>
#include <string>

#include "data/VolumeInfo.h"

class QParallelAnimationGroup;

namespace plovermarch {

class ParagraphLabel;
class Preferences;

class IdlePane : public QWidget {
    Q_OBJECT
public:
    IdlePane(std::optional<VolumeInfo> volume, std::optional<std::string> note,
             Preferences& preferences, QWidget* parent = nullptr);

    void setVolume(std::optional<VolumeInfo> volume);
    void setNote(std::optional<std::string> note);

public slots:
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeIntroSlot();
    void dismissExplainer();

    std::optional<VolumeInfo> volume_;
    std::optional<std::string> note_;
    Preferences& preferences_;
    QWidget* explainerSlot_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    ParagraphLabel* prompt_ = nullptr;
    QParallelAnimationGroup* fade_ = nullptr;
};

}  // namespace plovermarch
