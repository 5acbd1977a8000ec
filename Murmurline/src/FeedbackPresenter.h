#pragma once
// Opens the feedback form in a fixed-size window titled "Send Feedback": as a sheet (a
// window-modal dialog) on the active window when there is one, else as a centred window of its
// own. At most one form exists; closing it forgets it, so the next one starts empty. Main
// thread only.

#include <QDialog>
#include <QPointer>

#include "murmurline/FeedbackConfig.h"

namespace murmurline {

class FeedbackPresenter {
public:
    static FeedbackPresenter& shared();

    // Opens a new form, or brings an open free window forward; a sheet already up stays as it
    // is. An open form keeps the configuration it was opened with.
    void show(const FeedbackConfig& config);
    // Ends the sheet or closes the window; nothing when no form is open.
    void closeWindow();

    // The open form's window, if any.
    QDialog* window() const { return window_; }

private:
    FeedbackPresenter() = default;

    QPointer<QDialog> window_;
};

}  // namespace murmurline
