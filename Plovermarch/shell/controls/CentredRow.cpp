#include "shell/controls/CentredRow.h"

#include <QSpacerItem>

namespace plovermarch {

QHBoxLayout* centredRow(QWidget* content, int maximumWidth) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    content->setMaximumWidth(maximumWidth);
    content->setSizePolicy(QSizePolicy::Expanding, content->sizePolicy().verticalPolicy());
    // The content expands first; the two spacers only share what lies beyond its maximum.
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    row->addWidget(content);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum));
    return row;
}

}  // namespace plovermarch
