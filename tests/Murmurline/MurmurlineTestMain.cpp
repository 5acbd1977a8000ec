#include <gmock/gmock.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>

// The module's own test main: an offscreen widget application made once on the main thread,
// settings, data and caches in a folder of this run's own, and the locale of the environment
// (the tests run under a German one), so a text that depends on the locale shows up as a failure.
// The machine's proxy variables are dropped: the tests talk to their own loopback servers.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        qputenv(name, (home.path() + "/" + name).toUtf8());
    }
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
