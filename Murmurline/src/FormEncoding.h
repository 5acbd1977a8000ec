#pragma once
// The application/x-www-form-urlencoded body of a report: letters, marks and numbers of any
// script and "-._~" stay as they are (as UTF-8), everything else becomes %XX in upper case.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace murmurline {

using FormField = std::pair<QString, QString>;

// One name or value; a text that is not valid UTF-16 (a lone surrogate) encodes as empty.
QByteArray formEncodeComponent(const QString& text);
// "name=value" pairs joined by "&" in the given order.
QByteArray formEncode(const QList<FormField>& fields);

}  // namespace murmurline
