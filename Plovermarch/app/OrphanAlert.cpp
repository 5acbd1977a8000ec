#include "app/OrphanAlert.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "app/ContentViewRules.h"
#include "shell/model/BenchmarkViewModel.h"

namespace plovermarch {
namespace {

// Folder names are the user's: a name that looks like markup is shown as written. The box's own
// text format does not reach its informative text, so each of its labels is set.
void showAsPlainText(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

}  // namespace

OrphanAlert::OrphanAlert(BenchmarkViewModel& model, QWidget& window)
    : QObject(&window), model_(model), window_(window) {
    connect(&model_, &BenchmarkViewModel::orphansChanged, this, &OrphanAlert::orphansChanged);
}

void OrphanAlert::orphansChanged() {
    if (!model_.orphans().empty() && box_ == nullptr) present();
}

void OrphanAlert::present() {
    box_ = new QMessageBox(&window_);
    box_->setAttribute(Qt::WA_DeleteOnClose);
    box_->setWindowModality(Qt::WindowModal);
    box_->setIcon(QMessageBox::Warning);
    box_->setWindowTitle("Leftover Temp Files Found");
    box_->setText("Leftover Temp Files Found");
    box_->setInformativeText(QString::fromStdString(orphanAlertMessage(model_.orphans())));
    showAsPlainText(*box_);
    cleanUpButton_ = box_->addButton("Clean Up", QMessageBox::AcceptRole);
    QPushButton* ignore = box_->addButton("Ignore", QMessageBox::RejectRole);
    box_->setDefaultButton(qobject_cast<QPushButton*>(cleanUpButton_));
    box_->setEscapeButton(ignore);
    // finished() comes for every way the box closes; clickedButton() is null unless a button did.
    connect(box_, &QMessageBox::finished, this, [this] { answer(box_->clickedButton()); });
    box_->open();
}

void OrphanAlert::answer(QAbstractButton* clicked) {
    if (clicked == cleanUpButton_) model_.cleanUpOrphans();
    model_.dismissOrphans();
}

}  // namespace plovermarch
