#pragma once
// A screen that puts items into the window's one toolbar while it is shown. The main window asks
// for the widget when the screen appears, adds it to its QToolBar, and takes it out again when
// the screen is hidden or destroyed; the screen keeps owning the widget.

class QWidget;

namespace plovermarch {

class ToolbarItemsProvider {
public:
    virtual ~ToolbarItemsProvider() = default;
    // The group of toolbar items of this screen, or nullptr for none.
    virtual QWidget* toolbarItems() = 0;
};

}  // namespace plovermarch
