#pragma once
// Drives a feedback form the way a user does: typing into its named fields and clicking its
// buttons. Shared by the form tests and the snapshots.

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "FeedbackView.h"
#include "TwoLineLabel.h"

namespace murmurline::test {

template <typename Widget>
Widget* field(const QWidget& view, const char* name) {
    return view.findChild<Widget*>(QString::fromLatin1(name));
}

inline void typeLine(const QWidget& view, const char* name, const QString& text) {
    QTest::keyClicks(field<QLineEdit>(view, name), text);
}

// Any text at the cursor, as a paste puts it there (typing sends emoji in halves).
inline void pasteLine(const QWidget& view, const char* name, const QString& text) {
    field<QLineEdit>(view, name)->insert(text);
}

// ASCII text; each "\n" is a press of Return.
inline void typeDescription(const QWidget& view, const QString& text) {
    QPlainTextEdit* editor = field<QPlainTextEdit>(view, "body");
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, lines[i]);
    }
}

// Clicks near the left end, where a check box has its box.
inline void click(const QWidget& view, const char* name) {
    QAbstractButton* button = field<QAbstractButton>(view, name);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(std::min(10, button->width() / 2), button->height() / 2));
}

inline QString footerText(const QWidget& view) {
    return field<TwoLineLabel>(view, "message")->fullText();
}

// Title, description and consent: a draft the form will send.
inline void fillSendable(const QWidget& view) {
    typeLine(view, "title", "Crash after the sustained test");
    typeDescription(view, "The window closed while the write curve was drawn.");
    click(view, "consent");
}

}  // namespace murmurline::test
