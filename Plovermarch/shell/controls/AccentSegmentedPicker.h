#pragma once
// A segmented choice among a few options: a row of ToolbarButtons 2 pixels apart, in the
// system font at 12 pixels medium. The button whose option equals the selection is on (the
// accent fill); when the selection equals no option all are off, and options equal to each
// other are on together. A click sets the selection to its option and emits selectionChanged,
// also when it was already selected. Options are QVariants (any type with operator==, e.g. an
// enum class); the typed helpers wrap them. Main thread only.
//
//   picker->setOptions(std::vector{BudgetChoice::quick, BudgetChoice::full}, budgetTitle);
//   picker->setSelection(QVariant::fromValue(model.budgetChoice()));
//   connect(picker, &AccentSegmentedPicker::selectionChanged, [&](const QVariant& v) {
//       model.setBudgetChoice(v.value<BudgetChoice>()); });

#include <QButtonGroup>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <vector>

namespace plovermarch {

class ToolbarButton;

class AccentSegmentedPicker : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QVariant value;
        QString title;  // shown verbatim
    };

    explicit AccentSegmentedPicker(QWidget* parent = nullptr);

    // Shows exactly these options, in order (the list may change at any time).
    void setOptions(std::vector<Option> options);
    template <typename T, typename TitleFunction>
    void setOptions(const std::vector<T>& options, TitleFunction title) {
        std::vector<Option> wrapped;
        for (const T& option : options) {
            wrapped.push_back({QVariant::fromValue(option), title(option)});
        }
        setOptions(std::move(wrapped));
    }
    const std::vector<Option>& options() const { return options_; }

    QVariant selection() const { return selection_; }
    void setSelection(const QVariant& selection);

    // The option buttons, in order (for tests and tooltips).
    std::vector<ToolbarButton*> buttons() const;

signals:
    // The user chose an option (possibly the one already selected).
    void selectionChanged(const QVariant& selection);

private:
    void choose(int index);
    void refresh();

    std::vector<Option> options_;
    QVariant selection_;
    QButtonGroup group_;
};

}  // namespace plovermarch
