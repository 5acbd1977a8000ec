#include <gmock/gmock.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

#include "app/FileManagerReveal.h"

namespace plovermarch {
namespace {

// A session bus of the test's own, so the user's file manager is never asked anything.
class PrivateSessionBus {
public:
    PrivateSessionBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (daemon_.waitForStarted() && daemon_.waitForReadyRead(5000)) {
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        }
    }
    ~PrivateSessionBus() {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        daemon_.kill();
        daemon_.waitForFinished();
    }
    bool started() const { return !address_.isEmpty(); }
    QDBusConnection connect(const QString& name) {
        names_.push_back(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;
public slots:
    void ShowItems(const QStringList& uris, const QString&) { shown += uris; }
};

class FileManagerRevealTest : public testing::Test {
protected:
    void SetUp() override {
        if (!bus.started()) GTEST_SKIP() << "dbus-daemon could not be started";
    }
    OpenFolder recordFolder() {
        return [this](const QUrl& folder) { openedFolders.push_back(folder.toString()); };
    }

    PrivateSessionBus bus;
    std::vector<QString> openedFolders;
};

TEST_F(FileManagerRevealTest, AsksTheFileManagerToShowTheFileSelected) {
    QDBusConnection service = bus.connect("file-manager");
    FakeFileManager fileManager;
    ASSERT_TRUE(service.registerObject("/org/freedesktop/FileManager1", &fileManager,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService("org.freedesktop.FileManager1"));

    revealInFileManager("/data/Plovermarch/diagnostic.log", bus.connect("app"), recordFolder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }));
    EXPECT_EQ(fileManager.shown, QStringList{"file:///data/Plovermarch/diagnostic.log"});
    EXPECT_TRUE(openedFolders.empty());
}

TEST_F(FileManagerRevealTest, OpensTheFolderWhenNoFileManagerAnswers) {
    revealInFileManager("/data/Plovermarch/diagnostic.log", bus.connect("app"), recordFolder());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !openedFolders.empty(); }));
    EXPECT_THAT(openedFolders, testing::ElementsAre("file:///data/Plovermarch"));

    openedFolders.clear();
    revealInFileManager("/data/Plovermarch/diagnostic.log", QDBusConnection("no bus"),
                        recordFolder());
    EXPECT_THAT(openedFolders, testing::ElementsAre("file:///data/Plovermarch"));
}

}  // namespace
}  // namespace plovermarch

#include "FileManagerRevealTest.moc"
