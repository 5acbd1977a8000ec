#pragma once
// A row that gives its widget the whole width up to `maximumWidth` and centres it in any width
// beyond that: cards that fill a narrow pane and stay readable in a wide one.

#include <QHBoxLayout>
#include <QWidget>

namespace plovermarch {

QHBoxLayout* centredRow(QWidget* content, int maximumWidth);

}  // namespace plovermarch
