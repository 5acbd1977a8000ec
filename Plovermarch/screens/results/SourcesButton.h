#pragma once
// The small "Sources" button of an expanded verdict card. A click opens the card's sources in
// a popover under the button; a click outside (or on the button again) closes it.

#include <vector>

#include "screens/shared/PlainButton.h"
#include "verdicts/Citation.h"

namespace plovermarch {

class SourcesList;

class SourcesButton : public PlainButton {
    Q_OBJECT
public:
    explicit SourcesButton(std::vector<Citation> citations, QWidget* parent = nullptr);

    // Whether the popover is shown.
    bool showsSources() const { return showSources_; }
    // The open popover, or nullptr.
    QWidget* popover() const;

signals:
    void showSourcesChanged(bool shown);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setShowSources(bool show);
    void openPopover();
    void refresh();

    std::vector<Citation> citations_;
    bool showSources_ = false;
    class Popover;
    Popover* popover_ = nullptr;
};

}  // namespace plovermarch
