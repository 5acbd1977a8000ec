/*
 * Builds the card once in the constructor and from then on only rewrites what it holds. The make
 * methods create the widgets and store the pointers that the refresh methods write through, so the
 * whole card has to exist before the first refresh. A change in the model, the accent or the
 * palette leads to the same full refresh, which reads the model again and passes its values
 * through the RunProgressContent functions. Rows that do not apply are hidden, not removed. The
 * one action going back to the model is the cancel button's click.
 */
#include "shell/run/RunProgressView.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/chart/CliffChart.h"
#include "shell/controls/ActionButton.h"
#include "shell/controls/CardShadow.h"
#include "shell/controls/CentredRow.h"
#include "shell/controls/ElidedLabel.h"
#include "shell/controls/FillBar.h"
#include "shell/controls/HairlineRule.h"
#include "shell/controls/PaneText.h"
#include "shell/controls/RollingNumberLabel.h"
#include "shell/controls/RoundedPanel.h"
#include "shell/controls/SymbolLabel.h"
#include "shell/run/RunProgressContent.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/TextColor.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

constexpr int kCardMaximumWidth = 520;
constexpr int kHeaderSymbolSize = 18;

QLabel* makeLabel(const QFont& font, QWidget* parent) { return PaneText::line(font, QString(), parent); }

// A layout constructed with a parent installs itself on that widget, so callers only add items to
// the row.
QHBoxLayout* makeRow(QWidget* parent, int spacing) {
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// Bottom-aligned texts of different sizes share one baseline when each is lifted by the
// difference between the deepest descent and its own.
void alignBaselines(std::initializer_list<QWidget*> texts) {
    // Descents of 8, 4 and 3 give bottom margins of 0, 4 and 5. The fonts are read once, at the
    // call, so each text needs its final font before it is passed in.
    int deepest = 0;
    for (QWidget* text : texts) deepest = std::max(deepest, text->fontMetrics().descent());
    for (QWidget* text : texts) {
        text->setContentsMargins(0, 0, 0, deepest - text->fontMetrics().descent());
        if (auto* label = qobject_cast<QLabel*>(text)) label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
}

// The scrolled column: at least 400 high, and never shorter than its content, so a short pane
// scrolls instead of squeezing the card.
class Column : public QWidget {
public:
    // The inherited hint carries the layout's minimum, and expandedTo keeps the larger value:
    // content 250 high gives 400, content 620 high stays 620. The resizable scroll area does not
    // shrink the column below this hint.
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo(QSize(0, 400)); }
};

}  // namespace

RunProgressView::RunProgressView(BenchmarkViewModel& model, QWidget* parent)
    : QScrollArea(parent), model_(model) {
    setFrameShape(QFrame::NoFrame);
    // Lets the column grow with the viewport; without it the expanding spacers would have no spare
    // height to share and the card would not be centred.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new Column;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(0);
    // The card sits in the middle of a tall pane and scrolls in a short one.
    layout->addItem(new QSpacerItem(0, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    layout->addLayout(centredRow(makeCard(), kCardMaximumWidth));
    layout->addItem(new QSpacerItem(0, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    // The scroll area takes ownership of the column here, with its layout already filled.
    setWidget(column);
    observeModel();
    // Comes last because it writes through the widget pointers without null checks; they are set
    // while makeCard runs.
    refresh();
}

QWidget* RunProgressView::makeCard() {
    auto* card = new RoundedPanel(&Palette::surface, 12);
    card->setObjectName("card");
    // The fixed vertical policy leaves spare height to the spacers above and below instead of
    // stretching the card.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    card->setGraphicsEffect(new CardShadow(0.3, 15, QPointF(0, 8), card));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(24, 24, 24, 24);
    rows->setSpacing(16);
    // The rows are made without a parent; adding them to the card's layout makes them the card's
    // children, which it then deletes.
    rows->addWidget(makeHeader());
    status_ = new ElidedLabel(Qt::ElideRight, card);
    status_->setFont(Fonts::monospaced(12));
    status_->setObjectName("statusLine");
    rows->addWidget(status_);
    rows->addWidget(makeProgressRow());
    testFile_ = makeLabel(Fonts::monospaced(11), card);
    testFile_->setObjectName("testFile");
    rows->addWidget(testFile_);
    rows->addWidget(new HairlineRule(Qt::Horizontal, card));
    rows->addWidget(makeReadoutRow());
    rows->addWidget(makeChartRow());
    rows->addWidget(makeCancelRow());
    return card;
}

QWidget* RunProgressView::makeHeader() {
    auto* header = new QWidget;
    auto* row = makeRow(header, 10);
    symbol_ = new QLabel(header);
    // A fixed box keeps the title in place when phases have symbols of different widths.
    symbol_->setFixedSize(20, 20);
    symbol_->setAlignment(Qt::AlignCenter);
    title_ = makeLabel(Fonts::system(16, QFont::DemiBold), header);
    title_->setObjectName("phaseTitle");
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    row->addWidget(title_, 1, Qt::AlignVCenter);
    return header;
}

QWidget* RunProgressView::makeProgressRow() {
    auto* progress = new QWidget;
    progress->setObjectName("progressRow");
    auto* row = makeRow(progress, 12);
    bar_ = new FillBar(6, 3, 0, progress);
    percentage_ = makeLabel(Fonts::monospaced(14, QFont::DemiBold), progress);
    percentage_->setObjectName("percentage");
    // Reserves room so the bar does not change length whenever a short text such as "9%" grows to
    // "42%".
    percentage_->setMinimumWidth(40);
    percentage_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeLeft_ = makeLabel(Fonts::system(12), progress);
    timeLeft_->setObjectName("timeLeft");
    // 88 wide, and wider rather than cut where this font sets the text wider.
    timeLeft_->setMinimumWidth(88);
    timeLeft_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(bar_, 1, Qt::AlignVCenter);
    row->addWidget(percentage_, 0, Qt::AlignVCenter);
    row->addWidget(timeLeft_, 0, Qt::AlignVCenter);
    return progress;
}

// The number, unit and label share one widget, so refreshLive can hide or show them together.
QWidget* RunProgressView::makeReadoutRow() {
    readoutRow_ = new QWidget;
    readoutRow_->setObjectName("liveReadout");
    auto* row = makeRow(readoutRow_, 4);
    readoutNumber_ = new RollingNumberLabel(readoutRow_);
    readoutNumber_->setFont(Fonts::monospacedDigits(32, QFont::DemiBold));
    readoutUnit_ = makeLabel(Fonts::system(15), readoutRow_);
    readoutUnit_->setText("MB/s");
    QFont labelFont = Fonts::system(11, QFont::Medium);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    readoutLabel_ = makeLabel(labelFont, readoutRow_);
    readoutNumber_->setObjectName("readoutNumber");
    readoutLabel_->setObjectName("readoutLabel");
    // Has to follow the font settings above, since the margins are worked out from the font
    // metrics just this once.
    alignBaselines({readoutNumber_, readoutUnit_, readoutLabel_});
    row->addWidget(readoutNumber_, 0, Qt::AlignBottom);
    row->addWidget(readoutUnit_, 0, Qt::AlignBottom);
    // At least 12 between the unit and the label, the row's spacing included.
    row->addItem(new QSpacerItem(12 - row->spacing(), 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(readoutLabel_, 0, Qt::AlignBottom);
    return readoutRow_;
}

QWidget* RunProgressView::makeChartRow() {
    chartRow_ = new QWidget;
    chartRow_->setObjectName("liveCurve");
    auto* row = makeRow(chartRow_, 0);
    // Replaces the zero margins set by makeRow.
    row->setContentsMargins(4, 0, 4, 0);
    // Starts without samples; the first refreshLive supplies the series and the current accent.
    chart_ = new CliffChart({}, std::nullopt, ThemeManager::shared().accentColor(), chartRow_);
    row->addWidget(chart_);
    return chartRow_;
}

QWidget* RunProgressView::makeCancelRow() {
    auto* cancelRow = new QWidget;
    auto* row = makeRow(cancelRow, 0);
    cancel_ = new ActionButton("Cancel", ActionButton::Role::cancel, cancelRow);
    cancel_->setObjectName("cancel");
    // A disabled button emits no click, so this button reaches cancel() only while refresh has
    // left it enabled, that is, in the running state.
    connect(cancel_, &QAbstractButton::clicked, &model_, &BenchmarkViewModel::cancel);
    row->addStretch(1);
    row->addWidget(cancel_);
    return cancelRow;
}

void RunProgressView::observeModel() {
    // The loop needs all listed signals to have the same member pointer type; a signal with
    // different parameters must be connected separately.
    for (auto changed : {&BenchmarkViewModel::phaseChanged, &BenchmarkViewModel::statusMessageChanged,
                         &BenchmarkViewModel::fractionChanged, &BenchmarkViewModel::etaTextChanged,
                         &BenchmarkViewModel::budgetChoiceChanged, &BenchmarkViewModel::stateChanged,
                         &BenchmarkViewModel::liveWriteSegmentsChanged,
                         &BenchmarkViewModel::liveReadSegmentsChanged}) {
        // With this view as the receiver, Qt drops the connections when the view is destroyed.
        connect(&model_, changed, this, &RunProgressView::refresh);
    }
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, &RunProgressView::refresh);
}

void RunProgressView::refresh() {
    // Copies the viewport's palette and changes the Window colour alone. It is set on the
    // viewport, not on the view itself, whose own PaletteChange would lead back here through
    // changeEvent.
    QPalette background = viewport()->palette();
    background.setColor(QPalette::Window, Palette::current().background());
    viewport()->setPalette(background);
    // Makes Qt fill the viewport with the Window colour set above.
    viewport()->setAutoFillBackground(true);
    refreshHeader();
    refreshProgress();
    refreshLive();
    cancel_->setEnabled(cancelEnabled(model_.state()));
}

void RunProgressView::refreshHeader() {
    const Palette palette = Palette::current();
    const QColor accent = ThemeManager::shared().accentColor();
    const BenchmarkPhase phase = model_.phase();
    showSymbol(*symbol_, phaseSymbolName(phase), accent, kHeaderSymbolSize);
    title_->setText(QString::fromUtf8(phaseTitle(phase)));
    setTextColor(*title_, palette.textPrimary());
    status_->setText(QString::fromStdString(statusLineText(model_.statusMessage())));
    status_->setColor(palette.textSecondary());
}

void RunProgressView::refreshProgress() {
    const Palette palette = Palette::current();
    bar_->setFraction(model_.fraction());
    percentage_->setText(QString::fromStdString(percentageText(model_.fraction())));
    setTextColor(*percentage_, palette.textPrimary());
    timeLeft_->setText(QString::fromStdString(model_.etaText()));
    setTextColor(*timeLeft_, palette.textSecondary());
    testFile_->setText(QString::fromStdString(testFileText(model_.budgetChoice())));
    setTextColor(*testFile_, palette.textTertiary());
}

void RunProgressView::refreshLive() {
    const Palette palette = Palette::current();
    const QColor accent = ThemeManager::shared().accentColor();
    const BenchmarkPhase phase = model_.phase();
    // Chosen once per refresh, so the readout and the curve cannot come from different series.
    const LiveSeries series = liveSeries(phase, model_.liveWriteSegments(), model_.liveReadSegments());
    const auto readout = liveReadout(phase, series);
    readoutRow_->setVisible(readout.has_value());
    // While the row is hidden its old texts stay in place unseen; they are rewritten in the same
    // call that shows it again.
    if (readout) {
        readoutNumber_->setText(QString::fromStdString(readout->number));
        readoutNumber_->setColor(readout->hasSample ? accent : palette.textSecondary());
        setTextColor(*readoutUnit_, palette.textSecondary());
        readoutLabel_->setText(QString::fromStdString(readout->label));
        setTextColor(*readoutLabel_, palette.textTertiary());
    }
    chartRow_->setVisible(showsLiveCurve(phase, series));
    // Runs for a hidden row as well, so the chart is already current when it appears, and an empty
    // series replaces earlier points.
    chart_->setContent(series.segments, std::nullopt, accent);
}

void RunProgressView::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    // The colours were copied into the widgets at the last refresh, so a palette change has to
    // apply them again.
    if (event->type() == QEvent::PaletteChange) refresh();
}

}  // namespace plovermarch
