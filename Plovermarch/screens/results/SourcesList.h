#pragma once
// The sources of a verdict, as shown in its popover: a "SOURCES" header and one row per
// citation. A citation with a web address opens it in the browser when clicked; any other
// (a relative documentation path) is plain text. Only labels are shown, never addresses.

#include <QWidget>
#include <optional>
#include <vector>

#include <QUrl>

#include "verdicts/Citation.h"

class QLabel;

namespace plovermarch {

class SymbolLabel;

// One citation: a link symbol and the label in the accent colour for a web link, a document
// symbol and the label in the secondary colour otherwise.
class SourceRow : public QWidget {
public:
    explicit SourceRow(const Citation& citation, QWidget* parent = nullptr);

    bool isLink() const { return link_.has_value(); }
    QLabel* label() const { return label_; }
    SymbolLabel* symbol() const { return symbol_; }

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();

    std::optional<QUrl> link_;
    SymbolLabel* symbol_;
    QLabel* label_;
};

class SourcesList : public QWidget {
public:
    explicit SourcesList(const std::vector<Citation>& citations, QWidget* parent = nullptr);

    QLabel* header() const { return header_; }
    const std::vector<SourceRow*>& rows() const { return rows_; }

    // The list is of fixed width: its height is the one its wrapped labels take at it.
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QLabel* header_;
    std::vector<SourceRow*> rows_;
};

}  // namespace plovermarch
