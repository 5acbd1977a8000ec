/*
 * Shows the explainer or the title in one slot, above an optional note and a prompt. The setters
 * store their input and call refresh(), which derives the content from the volume, the note and
 * the stored flag. Dismissal stores the flag and then runs a cross-fade. While fade_ is set,
 * refresh() leaves the visibility of explainer and title alone, and the end of the fade calls it
 * once more to settle them.
 */
#include "shell/run/IdlePane.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "shell/controls/CentredRow.h"
#include "shell/controls/PaneText.h"
#include "shell/model/Preferences.h"
#include "shell/run/FirstRunExplainer.h"
#include "shell/run/IdlePaneContent.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/TextColor.h"

namespace plovermarch {

namespace {

constexpr int kExplainerMaximumWidth = 460;
constexpr int kFadeMilliseconds = 200;

// Puts an opacity effect on the widget and returns an animation of it, not yet started. The widget
// owns the effect and the parent owns the animation. The curve is symmetrical, so a fade from 1 to
// 0 and one from 0 to 1 both pass 0.5 after 100 of the 200 milliseconds.
QPropertyAnimation* fade(QWidget* widget, double from, double to, QObject* parent) {
    auto* opacity = new QGraphicsOpacityEffect(widget);
    opacity->setOpacity(from);
    widget->setGraphicsEffect(opacity);
    auto* animation = new QPropertyAnimation(opacity, "opacity", parent);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(kFadeMilliseconds);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    return animation;
}

}  // namespace

IdlePane::IdlePane(std::optional<VolumeInfo> volume, std::optional<std::string> note,
                   Preferences& preferences, QWidget* parent)
    : QWidget(parent), volume_(std::move(volume)), note_(std::move(note)), preferences_(preferences) {
    auto* stack = new QVBoxLayout(this);
    stack->setSpacing(12);
    stack->addStretch(1);
    stack->addWidget(makeIntroSlot());
    noteLabel_ = PaneText::line(PaneText::callout(), QString(), this);
    // Wraps rather than running off the pane with a long volume name.
    prompt_ = PaneText::paragraph(PaneText::callout(), QString(), this);
    noteLabel_->setObjectName("note");
    prompt_->setObjectName("prompt");
    stack->addWidget(noteLabel_, 0, Qt::AlignHCenter);
    stack->addWidget(prompt_);
    stack->addStretch(1);
    refresh();
}

// The explainer and the title share one place, so that while one fades out the other fades
// in over it.
QWidget* IdlePane::makeIntroSlot() {
    auto* slot = new QWidget(this);
    auto* place = new QGridLayout(slot);
    place->setContentsMargins(0, 0, 0, 0);
    // A widget around the explainer lets its centring row and bottom margin of 8 disappear
    // together with it.
    explainerSlot_ = new QWidget(slot);
    auto* explainer = new FirstRunExplainer([this] { dismissExplainer(); }, explainerSlot_);
    auto* explainerRow = centredRow(explainer, kExplainerMaximumWidth);
    explainerRow->setContentsMargins(0, 0, 0, 8);
    explainerSlot_->setLayout(explainerRow);
    title_ = PaneText::line(Fonts::system(28, QFont::Light), "Plovermarch", slot);
    title_->setObjectName("title");
    place->addWidget(explainerSlot_, 0, 0);
    place->addWidget(title_, 0, 0, Qt::AlignCenter);
    return slot;
}

void IdlePane::setVolume(std::optional<VolumeInfo> volume) {
    volume_ = std::move(volume);
    refresh();
}

void IdlePane::setNote(std::optional<std::string> note) {
    note_ = std::move(note);
    refresh();
}

void IdlePane::refresh() {
    const IdlePaneContent content = idlePaneContent(volume_, note_, preferences_.hasSeenIntro());
    // Both widgets must stay visible during a fade. The flag is already stored by then, so
    // explainerDue is false and these lines would hide the explainer at once.
    if (fade_ == nullptr) {
        explainerSlot_->setVisible(content.explainerDue);
        title_->setVisible(!content.explainerDue);
    }
    noteLabel_->setVisible(content.note.has_value());
    noteLabel_->setText(QString::fromStdString(content.note.value_or("")));
    prompt_->setText(QString::fromStdString(content.prompt));
    const Palette palette = Palette::current();
    for (QWidget* label : std::initializer_list<QWidget*>{title_, noteLabel_, prompt_}) {
        setTextColor(*label, palette.textSecondary());
    }
    update();
}

void IdlePane::dismissExplainer() {
    preferences_.setHasSeenIntro(true);
    // A second click within the 200 milliseconds must not start another group over the running
    // one.
    if (fade_ != nullptr) return;
    // refresh() had hidden the title. The fade below sets its opacity to 0 within this same call,
    // before the event loop can repaint it at full strength.
    title_->show();
    fade_ = new QParallelAnimationGroup(this);
    fade_->addAnimation(fade(explainerSlot_, 1, 0, fade_));
    fade_->addAnimation(fade(title_, 0, 1, fade_));
    connect(fade_, &QAbstractAnimation::finished, this, [this] {
        // Setting a null effect deletes the old one, so both widgets are drawn directly again.
        explainerSlot_->setGraphicsEffect(nullptr);
        title_->setGraphicsEffect(nullptr);
        // The group is still emitting finished() here, hence deleteLater(). fade_ must be null
        // before refresh(), or the explainer, now without its effect, would stay on show.
        fade_->deleteLater();
        fade_ = nullptr;
        refresh();
    });
    fade_->start();
}

void IdlePane::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Palette::current().surface()); }

void IdlePane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refresh();
}

}  // namespace plovermarch
