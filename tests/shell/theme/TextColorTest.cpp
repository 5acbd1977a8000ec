/*
 * Checks that a label given a translucent colour reports exactly that colour, alpha included, for
 * the role it draws text with, whichever of three background roles its parent has.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "shell/theme/TextColor.h"

namespace plovermarch {
namespace {

TEST(TextColor, HoldsOnAnyBackground) {
    for (QPalette::ColorRole background : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        SCOPED_TRACE(background);
        QWidget parent;
        parent.setBackgroundRole(background);
        auto* label = new QLabel("free", &parent);
        setTextColor(*label, QColor(255, 255, 255, 102));
        EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(255, 255, 255, 102));
    }
}

}  // namespace
}  // namespace plovermarch
