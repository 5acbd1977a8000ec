/*
 * Offers one finished run through a pull-down menu whose entries each call one method of the
 * control. The two saving paths first produce the complete bytes, then open a dialog that carries
 * them, and writeExport stores them once the dialog is accepted. The two text paths share one
 * summary, and the mail path falls back to the clipboard. Icons are drawn in theme colours, so
 * refresh rebuilds them when the palette changes.
 */
#include "screens/share/ResultsShareControl.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QScreen>
#include <QStyleOptionToolButton>
#include <QUrl>

#include "screens/share/ExportFile.h"
#include "screens/share/ShareCardView.h"
#include "screens/share/ShareText.h"
#include "shell/theme/Palette.h"
#include "shell/theme/Symbols.h"

namespace plovermarch {

namespace {

constexpr int kSymbolPixels = 13;
constexpr const char* kShareSymbol = "square.and.arrow.up";

// Returns an empty array for a null image or a failed encoding, which saveImage takes as the sign
// to open no dialog.
QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

// A mail body's line breaks are CR LF, and everything but unreserved characters is escaped,
// so a "+" or "&" of the summary reaches the mail client as written.
QUrl mailtoUrl(const QString& body) {
    QString lines = body;
    // Must come before the escaping, which leaves no plain line break to find. "a+b", a line break
    // and "c" end up as "a%2Bb%0D%0Ac".
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(lines), QUrl::StrictMode);
}

// A dialog of its own, not a sheet of the window: the application stays usable while it is
// open, and a second one may open beside it.
void openSaveDialog(const QString& nameFilter, const QString& suffix, const std::string& name,
                    QByteArray bytes) {
    // Has no parent, so it can outlive the control that opened it; the attribute below makes it
    // delete itself when done.
    auto* dialog = new QFileDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(nameFilter);
    dialog->setDefaultSuffix(suffix);
    dialog->selectFile(QString::fromStdString(name));
    // The handler owns its copy of the bytes and uses nothing of the control. With the dialog as
    // context, the connection ends together with the dialog.
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, bytes = std::move(bytes)](int response) { writeExport(response, *dialog, bytes); });
    dialog->open();
}

}  // namespace

// The entries have to be added before refresh runs, since refresh gives icons to the actions
// already in the menu. The menu is a member, and setMenu does not take ownership of it.
ResultsShareControl::ResultsShareControl(BenchmarkResult result, std::vector<WorkflowVerdict> verdicts,
                                         QWidget* parent)
    : QToolButton(parent), result_(std::move(result)), verdicts_(std::move(verdicts)) {
    setAutoRaise(true);
    // A press opens the menu directly; the button has no action of its own.
    setPopupMode(QToolButton::InstantPopup);
    setToolTip("Share or export this result");
    setIconSize(QSize(kSymbolPixels, kSymbolPixels));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addEntry("doc.on.doc", "Copy Summary", &ResultsShareControl::copySummary);
    addEntry("photo", "Save Image\u2026", &ResultsShareControl::saveImage);
    addEntry("curlybraces", "Export Data (JSON)\u2026", &ResultsShareControl::exportJSON);
    menu_.addSeparator();
    addEntry(kShareSymbol, "Share Text\u2026", &ResultsShareControl::shareText);
    setMenu(&menu_);
    refresh();
}

void ResultsShareControl::addEntry(const char* symbol, const QString& title,
                                   void (ResultsShareControl::*action)()) {
    QAction* entry = menu_.addAction(title, this, action);
    // Keeps the symbol's name with the action, so refresh can redraw the icon in new colours
    // without a separate table.
    entry->setData(QString::fromLatin1(symbol));
}

void ResultsShareControl::refresh() {
    const Palette palette = Palette::current();
    setIcon(Symbols::icon(kShareSymbol, palette.textSecondary()));
    for (QAction* entry : menu_.actions()) {
        // A separator carries no symbol name, so there is no icon to build for it.
        if (entry->isSeparator()) continue;
        entry->setIcon(Symbols::icon(entry->data().toString().toStdString(), palette.textPrimary()));
    }
}

void ResultsShareControl::copySummary() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(shareSummaryText(result_, verdicts_)));
}

void ResultsShareControl::saveImage() {
    const QWidget* keyWindow = QApplication::activeWindow();
    // Uses the screen of the active window, or the primary screen when no window of the
    // application is active. The pointer may still be null, which shareImageScale accepts.
    const QScreen* screen = keyWindow ? keyWindow->screen() : QGuiApplication::primaryScreen();
    QByteArray png = pngBytes(renderShareCard(result_, verdicts_, shareImageScale(screen)));
    if (png.isEmpty()) return;
    openSaveDialog("PNG image (*.png)", "png", exportFileName(result_, "png"), std::move(png));
}

void ResultsShareControl::exportJSON() {
    const auto json = exportJSONData(result_);
    if (!json) return;
    openSaveDialog("JSON (*.json)", "json", exportFileName(result_, "json"), QByteArray::fromStdString(*json));
}

void ResultsShareControl::shareText() {
    const QString summary = QString::fromStdString(shareSummaryText(result_, verdicts_));
    // openUrl returns false when the request could not be handed over, and the summary then goes
    // to the clipboard instead.
    if (!QDesktopServices::openUrl(mailtoUrl(summary))) copySummary();
}

void ResultsShareControl::initStyleOption(QStyleOptionToolButton* option) const {
    QToolButton::initStyleOption(option);
    // A pull-down shown as a plain symbol: no indicator arrow.
    option->features &= ~QStyleOptionToolButton::HasMenu;
}

void ResultsShareControl::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refresh();
}

// A cancelled dialog, or one accepted without a file name, ends here before anything is written.
void writeExport(int response, const QFileDialog& dialog, const QByteArray& bytes) {
    if (response != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return;
    // A failed write is dropped: the file stays as it was and nothing is shown.
    (void)writeExportFile(chosen.first(), bytes);
}

}  // namespace plovermarch
