/*
 * Keeps a row of checkable buttons in step with a list of options and one selected value. Clicks
 * arrive through the button group as an index into the options, and refresh() derives every
 * button's state from the selection, whether it was set by code or by a click.
 */
#include "shell/controls/AccentSegmentedPicker.h"

#include <QHBoxLayout>

#include "shell/controls/ToolbarButton.h"
#include "shell/theme/Fonts.h"

namespace plovermarch {

AccentSegmentedPicker::AccentSegmentedPicker(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->setAlignment(Qt::AlignVCenter);
    setFont(Fonts::system(12, QFont::Medium));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Not exclusive: equal options are on together, and the selection decides, not the group.
    group_.setExclusive(false);
    connect(&group_, &QButtonGroup::idClicked, this, &AccentSegmentedPicker::choose);
}

void AccentSegmentedPicker::setOptions(std::vector<Option> options) {
    for (QAbstractButton* button : group_.buttons()) {
        group_.removeButton(button);
        delete button;
    }
    options_ = std::move(options);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        auto* button = new ToolbarButton(this);
        button->setText(options_[i].title);
        button->setCheckable(true);
        // The group id is the option's index; choose() and buttons() both rely on that to get from
        // button to option and back.
        group_.addButton(button, static_cast<int>(i));
        layout()->addWidget(button);
    }
    refresh();
}

void AccentSegmentedPicker::setSelection(const QVariant& selection) {
    selection_ = selection;
    refresh();
}

std::vector<ToolbarButton*> AccentSegmentedPicker::buttons() const {
    std::vector<ToolbarButton*> all;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        all.push_back(static_cast<ToolbarButton*>(group_.button(static_cast<int>(i))));
    }
    return all;
}

void AccentSegmentedPicker::choose(int index) {
    selection_ = options_.at(static_cast<std::size_t>(index)).value;
    // The buttons are updated before the signal, so a receiver already sees the new state.
    refresh();
    emit selectionChanged(selection_);
}

void AccentSegmentedPicker::refresh() {
    const std::vector<ToolbarButton*> all = buttons();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // An invalid QVariant, the state before a selection is set, turns every button off.
        const bool on = selection_.isValid() && options_[i].value == selection_;
        // A click toggles a checkable button by itself, so clicking the selected one would uncheck
        // it; this sets it back.
        all[i]->setChecked(on);
        all[i]->setOn(on);
    }
}

}  // namespace plovermarch
