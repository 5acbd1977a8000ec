#include "FeedbackPresenter.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "FeedbackView.h"

namespace murmurline {
namespace {

constexpr QSize windowSize(460, 540);

QDialog* makeWindow(const FeedbackConfig& config, QWidget* sheetParent) {
    auto* dialog = new QDialog(sheetParent, Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setWindowTitle(QStringLiteral("Send Feedback"));
    dialog->setFixedSize(windowSize);
    dialog->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FeedbackView(
        config, FeedbackEnvironment::current(), [] { FeedbackPresenter::shared().closeWindow(); },
        defaultTransferTimeout, dialog));
    return dialog;
}

void centre(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

}  // namespace

FeedbackPresenter& FeedbackPresenter::shared() {
    static FeedbackPresenter presenter;
    return presenter;
}

void FeedbackPresenter::show(const FeedbackConfig& config) {
    if (window_) {
        if (!window_->parentWidget()) {
            window_->raise();
            window_->activateWindow();
        }
        return;
    }
    QWidget* keyWindow = QApplication::activeWindow();
    QDialog* dialog = makeWindow(config, keyWindow);
    window_ = dialog;
    // Ending the sheet, closing the window, Cancel, Done and Escape all finish the dialog.
    QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog] {
        if (window_ == dialog) window_ = nullptr;
        dialog->deleteLater();
    });
    if (keyWindow) {
        dialog->setWindowModality(Qt::WindowModal);
        dialog->open();
        return;
    }
    centre(dialog);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void FeedbackPresenter::closeWindow() {
    if (window_) window_->reject();
}

}  // namespace murmurline
