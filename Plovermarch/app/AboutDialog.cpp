/*
 * Builds one column of labels and a Close button in the constructor, and afterwards only recolours
 * the labels. The version and build are read once, from dynamic properties of the application
 * object, so they must be set before the dialog is made. refresh() gives the labels their first
 * colours and runs again on each palette change.
 */
#include "app/AboutDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/controls/PaneText.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/TextColor.h"

namespace plovermarch {

namespace {

constexpr int kIconSize = 64;

// Tests the type instead of converting: the number 45 would convert to text, yet gives "?" here,
// as do an unset property and an empty string.
QString textOrUnknown(const QVariant& value) {
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
    return text.isEmpty() ? QStringLiteral("?") : text;
}

}  // namespace

QString AboutDialog::versionText(const QVariant& version, const QVariant& build) {
    return "Version " + textOrUnknown(version) + " (" + textOrUnknown(build) + ")";
}

AboutDialog::AboutDialog(QWidget* window) : QDialog(window) {
    // The dialog frees itself, so it has to be made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle("About Plovermarch");
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(28, 24, 28, 16);
    stack->setSpacing(8);
    icon_ = new QLabel(this);
    // Rendered for the window's scale at this moment: at a ratio of 2, 64 logical pixels are 128
    // real ones.
    icon_->setPixmap(QApplication::windowIcon().pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
    icon_->setVisible(!icon_->pixmap().isNull());
    stack->addWidget(icon_, 0, Qt::AlignHCenter);
    name_ = PaneText::line(Fonts::system(17, QFont::DemiBold), "Plovermarch", this);
    const QCoreApplication* app = QCoreApplication::instance();
    version_ = PaneText::line(PaneText::callout(),
                              versionText(app->property("applicationVersion"), app->property("applicationBuild")),
                              this);
    summary_ = PaneText::line(PaneText::callout(),
                              "Measures how fast a drive really reads and writes, and says what it is good for.",
                              this);
    for (QLabel* text : {name_, version_, summary_}) stack->addWidget(text, 0, Qt::AlignHCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    stack->addSpacing(8);
    stack->addWidget(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    refresh();
}

void AboutDialog::refresh() {
    const Palette palette = Palette::current();
    setTextColor(*name_, palette.textPrimary());
    setTextColor(*version_, palette.textSecondary());
    setTextColor(*summary_, palette.textSecondary());
}

void AboutDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refresh();
}

}  // namespace plovermarch
