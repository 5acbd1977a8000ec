#pragma once
// The results screen's share button: a pull-down menu through which one run leaves the
// application as a copied summary, a share-card PNG, a JSON export, or the summary handed to
// the mail client. Save dialogs open without blocking anything (QFileDialog::open), each with
// its own bytes; every failure on these paths is silent. Built once from its values and never
// changed. Main thread only.

#include <QByteArray>
#include <QMenu>
#include <QToolButton>
#include <vector>

#include "data/BenchmarkResult.h"
#include "verdicts/WorkflowVerdict.h"

class QFileDialog;
class QStyleOptionToolButton;

namespace plovermarch {

class ResultsShareControl : public QToolButton {
    Q_OBJECT
public:
    ResultsShareControl(BenchmarkResult result, std::vector<WorkflowVerdict> verdicts,
                        QWidget* parent = nullptr);

    QMenu& shareMenu() { return menu_; }

    // Puts the summary on the clipboard as its only content.
    void copySummary();
    // Renders the card at the screen's scale and asks where to save it as PNG.
    void saveImage();
    // Encodes the record and asks where to save it as JSON; nothing opens when it cannot be encoded.
    void exportJSON();
    // Opens a new mail with the summary as its body, or copies it when no mail client answers.
    void shareText();

protected:
    void initStyleOption(QStyleOptionToolButton* option) const override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void addEntry(const char* symbol, const QString& title, void (ResultsShareControl::*action)());

    BenchmarkResult result_;
    std::vector<WorkflowVerdict> verdicts_;
    QMenu menu_;
};

// The dialog's completion: writes `bytes` to the chosen file when it was accepted with one.
void writeExport(int response, const QFileDialog& dialog, const QByteArray& bytes);

}  // namespace plovermarch
