#include "app/UpdateMessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace plovermarch {

void showUpdateMessageBox(const QString& message, std::function<void()> closed) {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Check for Updates"), message,
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)] { closed(); });
    box->open();
}

}  // namespace plovermarch
