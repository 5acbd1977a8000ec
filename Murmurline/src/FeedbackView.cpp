#include "FeedbackView.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ConsentToggle.h"
#include "EndpointPolicy.h"
#include "FeedbackStyle.h"
#include "FeedbackSymbol.h"
#include "FeedbackTypePicker.h"
#include "ProminentButton.h"
#include "TwoLineLabel.h"

namespace murmurline {
namespace {

constexpr int messageSymbolSize = 12;

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(FeedbackStyle::caption());
    label->setForegroundRole(FeedbackStyle::secondaryTextRole);
    return label;
}

// A caption above its field, 4 px apart.
QWidget* labelled(const QString& caption, QWidget* field, QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(captionLabel(caption, column));
    layout->addWidget(field, 1);
    return column;
}

// The description editor inside a rounded 1 px frame in the faintest line colour.
class FramedEditor : public QWidget {
public:
    FramedEditor(QPlainTextEdit* editor, QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(editor);
        editor->setFrameShape(QFrame::NoFrame);
        setMinimumHeight(130);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(FeedbackStyle::faintLine(palette()), 1));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), FeedbackStyle::faintLine(palette()));
    }
};

QColor toneColor(FooterMessage::Tone tone, const QColor& accent, const QPalette& palette) {
    switch (tone) {
        case FooterMessage::Tone::failure:
            return FeedbackStyle::failureRed();
        case FooterMessage::Tone::accent:
            return accent;
        case FooterMessage::Tone::secondary:
            return FeedbackStyle::secondaryText(palette);
    }
    return {};
}

}  // namespace

FeedbackView::FeedbackView(FeedbackConfig config, FeedbackEnvironment environment,
                           std::function<void()> onClose, std::chrono::milliseconds transferTimeout,
                           QWidget* parent)
    : QWidget(parent),
      config_(std::move(config)),
      environment_(std::move(environment)),
      onClose_(std::move(onClose)),
      transferTimeout_(transferTimeout),
      endpointRefusal_(endpointRefusal(config_.endpoint)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(new Divider(this));
    pages_ = new QStackedWidget(this);
    pages_->addWidget(makeForm());
    pages_->addWidget(makeSentScreen());
    layout->addWidget(pages_, 1);
    // The accent tints focus frames and selections; setting it refreshes the view.
    QPalette tinted = palette();
    tinted.setColor(QPalette::Highlight, config_.accent);
    setPalette(tinted);
    refresh();
}

QWidget* FeedbackView::makeHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 16, 16, 16);
    auto* heading = new QLabel(QStringLiteral("Send Feedback"), header);
    heading->setFont(FeedbackStyle::headline());
    row->addWidget(heading);
    row->addStretch(1);
    row->addWidget(captionLabel(
        "v" + environment_.versionLabel() + " · Linux " + environment_.osVersion, header));
    return header;
}

QWidget* FeedbackView::makeForm() {
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    column->addWidget(new FeedbackTypePicker(
        config_.accent, [this](FeedbackType type) { edit([&](auto& d) { d.type = type; }); },
        form));
    column->addWidget(labelled(
        QStringLiteral("Title"),
        textField("title", QStringLiteral("A short summary"), &FeedbackDraft::title, form), form));
    column->addWidget(labelled(QStringLiteral("Description"), makeDescription(form), form), 1);

    auto* people = new QHBoxLayout;
    people->setSpacing(10);
    people->addWidget(
        labelled(QStringLiteral("Name (optional)"),
                 textField("reporter", QStringLiteral("Anonymous"), &FeedbackDraft::reporter, form),
                 form),
        1);
    people->addWidget(
        labelled(QStringLiteral("Email (optional)"),
                 textField("email", QStringLiteral("so I can reply"), &FeedbackDraft::email, form),
                 form),
        1);
    column->addLayout(people);

    if (config_.logProvider) {
        auto* attachLog = new QCheckBox(QStringLiteral("Attach recent diagnostic log"), form);
        attachLog->setObjectName(QStringLiteral("attachLog"));
        attachLog->setFont(FeedbackStyle::body());
        connect(attachLog, &QCheckBox::toggled, this, &FeedbackView::attachLogChanged);
        column->addWidget(attachLog);
    }

    consent_ = new ConsentToggle(
        QStringLiteral("This may be listed publicly on the feedback board."), config_.accent, form);
    consent_->checkBox()->setObjectName(QStringLiteral("consent"));
    connect(consent_->checkBox(), &QCheckBox::toggled, this,
            [this](bool on) { edit([&](auto& d) { d.consent = on; }); });
    column->addWidget(consent_);
    column->addWidget(makeFooter());
    return form;
}

QLineEdit* FeedbackView::textField(const char* name, const QString& placeholder,
                                   QString FeedbackDraft::*text, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(placeholder);
    edit->setFont(FeedbackStyle::body());
    connect(edit, &QLineEdit::textChanged, this, [this, text](const QString& typed) {
        this->edit([&](FeedbackDraft& d) { d.*text = typed; });
    });
    return edit;
}

QWidget* FeedbackView::makeDescription(QWidget* parent) {
    auto* editor = new QPlainTextEdit(parent);
    editor->setObjectName(QStringLiteral("body"));
    editor->setFont(FeedbackStyle::body());
    editor->setTabChangesFocus(true);
    connect(editor, &QPlainTextEdit::textChanged, this,
            [this, editor] { edit([&](auto& d) { d.body = editor->toPlainText(); }); });
    return new FramedEditor(editor, parent);
}

QWidget* FeedbackView::makeFooter() {
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    messageSymbol_ = new QLabel(footer);
    messageSymbol_->setFixedSize(messageSymbolSize, messageSymbolSize);
    message_ = new TwoLineLabel(footer);
    message_->setFont(FeedbackStyle::caption());
    message_->setObjectName(QStringLiteral("message"));
    message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(messageSymbol_, 0, Qt::AlignVCenter);
    row->addWidget(message_, 1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), footer);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFont(FeedbackStyle::body());
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &FeedbackView::close);
    send_ = new ProminentButton(QStringLiteral("Send"), config_.accent, footer);
    send_->setAutoDefault(false);
    send_->setObjectName(QStringLiteral("send"));
    send_->setDefault(true);
    connect(send_, &QPushButton::clicked, this, &FeedbackView::send);
    row->addWidget(cancel);
    row->addWidget(send_);
    return footer;
}

QWidget* FeedbackView::makeSentScreen() {
    auto* screen = new QWidget(this);
    auto* column = new QVBoxLayout(screen);
    column->setSpacing(14);
    column->addStretch(1);
    auto* check = new QLabel(screen);
    check->setPixmap(feedbackSymbol(QStringLiteral("checkmark.circle.fill"), 44, config_.accent,
                                    devicePixelRatioF()));
    column->addWidget(check, 0, Qt::AlignHCenter);
    thanks_ = new QLabel(screen);
    thanks_->setTextFormat(Qt::PlainText);
    thanks_->setFont(FeedbackStyle::title3());
    thanks_->setObjectName(QStringLiteral("thanks"));
    column->addWidget(thanks_, 0, Qt::AlignHCenter);
    done_ = new ProminentButton(QStringLiteral("Done"), config_.accent, screen);
    done_->setAutoDefault(false);
    done_->setObjectName(QStringLiteral("done"));
    connect(done_, &QPushButton::clicked, this, &FeedbackView::close);
    column->addWidget(done_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return screen;
}

void FeedbackView::close() {
    if (onClose_) {
        onClose_();
    } else {
        window()->close();
    }
}

void FeedbackView::send() {
    if (!feedbackFormState(draft_, phase_, endpointRefusal_).sendEnabled) return;
    phase_ = {FeedbackPhase::Kind::sending, {}};
    refresh();
    FeedbackSubmitter(config_, environment_, transferTimeout_)
        .submit(draft_, this,
                [this](const std::optional<FeedbackError>& outcome) { finishSending(outcome); });
}

void FeedbackView::finishSending(const std::optional<FeedbackError>& outcome) {
    phase_ = outcome ? FeedbackPhase::failed(outcome->message)
                     : FeedbackPhase{FeedbackPhase::Kind::sent, {}};
    refresh();
}

void FeedbackView::attachLogChanged(bool attach) {
    edit([&](FeedbackDraft& d) {
        d.attachLog = attach;
        d.attachedLog = attach && config_.logProvider ? config_.logProvider() : std::nullopt;
    });
}

void FeedbackView::edit(const std::function<void(FeedbackDraft&)>& change) {
    change(draft_);
    refresh();
}

void FeedbackView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refresh();
}

void FeedbackView::refresh() {
    const FeedbackFormState state = feedbackFormState(draft_, phase_, endpointRefusal_);
    if (state.message) {
        const QColor color = toneColor(state.message->tone, config_.accent, palette());
        messageSymbol_->setPixmap(feedbackSymbol(state.message->symbolName, messageSymbolSize,
                                                 color, devicePixelRatioF()));
        QPalette palette = message_->palette();
        palette.setColor(QPalette::WindowText, color);
        message_->setPalette(palette);
        message_->setFullText(footerParagraph(state.message->text));
    } else {
        messageSymbol_->clear();
        message_->setFullText({});
    }
    send_->setText(state.sendTitle);
    send_->setEnabled(state.sendEnabled);
    consent_->setHighlighted(state.consentHighlighted);
    thanks_->setText(thanksText(draft_.type));
    pages_->setCurrentIndex(state.showsSentScreen ? 1 : 0);
    done_->setDefault(state.showsSentScreen);
    send_->setDefault(!state.showsSentScreen);
}

}  // namespace murmurline
