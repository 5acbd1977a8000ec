#pragma once
// The content of the feedback window: the header with the versions, the form that edits one
// draft with validation as the user types, the footer with the one message that matters now and
// Cancel and Send, and the thank-you screen once the report went out. It holds the draft and the
// phase and repaints from refresh(). Main thread only.

#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

#include "FeedbackDraft.h"
#include "FeedbackEnvironment.h"
#include "FeedbackError.h"
#include "FeedbackFormRules.h"
#include "FeedbackSubmitter.h"
#include "murmurline/FeedbackConfig.h"

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace murmurline {

class ConsentToggle;
class ProminentButton;
class TwoLineLabel;

class FeedbackView : public QWidget {
    Q_OBJECT
public:
    // `onClose` runs for Cancel and Done; without one they close the view's window.
    FeedbackView(FeedbackConfig config, FeedbackEnvironment environment,
                 std::function<void()> onClose,
                 std::chrono::milliseconds transferTimeout = defaultTransferTimeout,
                 QWidget* parent = nullptr);

    const FeedbackDraft& draft() const { return draft_; }
    const FeedbackPhase& phase() const { return phase_; }

    void close();
    // Sends the draft as it is now, when the form allows it.
    void send();
    void attachLogChanged(bool attach);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeForm();
    // A line edit bound to one text of the draft.
    QLineEdit* textField(const char* name, const QString& placeholder, QString FeedbackDraft::*text,
                         QWidget* parent);
    QWidget* makeDescription(QWidget* parent);
    QWidget* makeFooter();
    QWidget* makeSentScreen();
    void edit(const std::function<void(FeedbackDraft&)>& change);
    void finishSending(const std::optional<FeedbackError>& outcome);
    void refresh();

    const FeedbackConfig config_;
    const FeedbackEnvironment environment_;
    const std::function<void()> onClose_;
    const std::chrono::milliseconds transferTimeout_;
    const std::optional<FeedbackError> endpointRefusal_;
    FeedbackDraft draft_;
    FeedbackPhase phase_;

    QStackedWidget* pages_ = nullptr;
    ConsentToggle* consent_ = nullptr;
    QLabel* messageSymbol_ = nullptr;
    TwoLineLabel* message_ = nullptr;
    ProminentButton* send_ = nullptr;
    QLabel* thanks_ = nullptr;
    ProminentButton* done_ = nullptr;
};

}  // namespace murmurline
