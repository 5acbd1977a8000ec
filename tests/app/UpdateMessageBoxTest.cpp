#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "app/UpdateMessageBox.h"
#include "shell/model/Updater.h"

namespace plovermarch {
namespace {

TEST(UpdateCheck, TheApplicationsCheckOpensOneMessageSayingThePackageManagerUpdates) {
    UpdaterController controller(showUpdateMessageBox);
    controller.updater().checkForUpdates();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        }
        return box != nullptr;
    }));
    EXPECT_TRUE(box->text().contains("package manager"));
    EXPECT_FALSE(controller.updater().canCheckForUpdates());
    box->accept();
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.updater().canCheckForUpdates(); }));
}

}  // namespace
}  // namespace plovermarch
