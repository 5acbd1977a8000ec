#pragma once
// A one-message strip of the Details tab: a warning (orange) or a note (quiet), its text shown
// unchanged and wrapped onto as many lines as it needs, the symbol at the top of the first line.
// Main thread only.

#include <QString>
#include <QWidget>

#include "screens/details/DashboardContent.h"

namespace plovermarch {

class ParagraphLabel;
class SymbolLabel;

class WarningBox : public QWidget {
public:
    WarningBox(WarningKind kind, const QString& text, QWidget* parent = nullptr);

    WarningKind kind() const { return kind_; }
    const ParagraphLabel* text() const { return text_; }
    const SymbolLabel* symbol() const { return symbol_; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    WarningKind kind_;
    SymbolLabel* symbol_;
    ParagraphLabel* text_;
};

}  // namespace plovermarch
