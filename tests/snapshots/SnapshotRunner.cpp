// Renders every registered view to PNG: plovermarch_snapshots OUTPUT_FOLDER [NAME_FILTER]

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdio>

#include "Snapshot.h"
#include "shell/theme/ApplicationPalette.h"

namespace plovermarch::snapshots {

std::vector<Snapshot>& registry() {
    static std::vector<Snapshot> snapshots;
    return snapshots;
}

namespace {

bool render(const Snapshot& snapshot, Appearance appearance, const QDir& folder) {
    ApplicationPalette::apply(appearance);
    std::unique_ptr<QWidget> view = snapshot.make();
    view->resize(snapshot.size.isValid() ? snapshot.size : view->sizeHint());
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get())) {
        return false;
    }
    // Let queued refreshes and layouts settle before the picture is taken.
    QTest::qWait(50);
    const QString file = folder.filePath(QString::fromStdString(snapshot.name) +
                                         (appearance == Appearance::light ? "-light.png" : "-dark.png"));
    return view->grab().save(file, "PNG");
}

}  // namespace
}  // namespace plovermarch::snapshots

int main(int argc, char** argv) {
    using namespace plovermarch;
    if (argc < 2) {
        std::fprintf(stderr, "usage: plovermarch_snapshots OUTPUT_FOLDER [NAME_FILTER]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pictures at a device pixel ratio of 2, as on a high-density screen, so details show.
    qputenv("QT_SCALE_FACTOR", "2");
    QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        qputenv(name, (home.path() + "/" + name).toUtf8());
    }
    QApplication app(argc, argv);
    std::setlocale(LC_ALL, "");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());
    const std::string filter = argc > 2 ? argv[2] : "";
    int failures = 0;
    int rendered = 0;
    for (const auto& snapshot : snapshots::registry()) {
        if (snapshot.name.find(filter) == std::string::npos) {
            continue;
        }
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            if (snapshots::render(snapshot, appearance, folder)) {
                ++rendered;
            } else {
                ++failures;
                std::fprintf(stderr, "could not render %s\n", snapshot.name.c_str());
            }
        }
    }
    std::printf("%d snapshots in %s\n", rendered, folder.absolutePath().toLocal8Bit().constData());
    return failures == 0 ? 0 : 1;
}
