// window-run [OUTPUT_FOLDER] [MOUNT_PATH]: one real Quick run through the run model and the main
// window (on the display when there is one, e.g. under xvfb-run, else offscreen), with settings, data and caches in a
// temp folder. Prints the longest stall of the main thread's event loop (how late a 5 ms timer
// fires) and the median time from an engine event to the repaint that shows it, and saves the
// window in progress and after the run as PNGs in OUTPUT_FOLDER (default build/snapshots).
// MOUNT_PATH (default "/") is the listed volume to run; "/" runs in the temp caches folder.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/DisplayCheck.h"
#include "app/PlovermarchApp.h"
#include "data/NumberText.h"
#include "data/VolumeStore.h"
#include "shell/model/BenchmarkViewModel.h"
#include "shell/theme/ApplicationPalette.h"

namespace plovermarch {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// When each engine event was sent (any thread), and when the main loop had applied it.
class EventTimes {
public:
    void sent() {
        std::lock_guard lock(mutex_);
        sentAt_.push_back(Clock::now());
    }
    // Main thread: the oldest sent event is now applied and waits for a repaint.
    void applied() {
        std::lock_guard lock(mutex_);
        if (sentAt_.empty()) return;
        awaitingPaint_.push_back(sentAt_.front());
        sentAt_.pop_front();
    }
    // Main thread: a repaint shows every applied event.
    void painted() {
        const auto now = Clock::now();
        for (const auto sent : awaitingPaint_) latencies_.push_back(millisecondsBetween(sent, now));
        awaitingPaint_.clear();
    }
    std::vector<double> latencies() const { return latencies_; }

private:
    std::mutex mutex_;
    std::deque<Clock::time_point> sentAt_;  // guarded by mutex_
    std::vector<Clock::time_point> awaitingPaint_;
    std::vector<double> latencies_;
};

// The real runner, with each event timed on its way to the model.
class TimedRunner final : public BenchmarkRunner {
public:
    TimedRunner(std::unique_ptr<BenchmarkRunner> inner, std::shared_ptr<EventTimes> times,
                QObject* mainThread)
        : inner_(std::move(inner)), times_(std::move(times)), mainThread_(mainThread) {}

    void run(BenchmarkEventSink sink, const std::string& volumeMountPath, const RunBudget& budget,
             int iterations, const std::string& runMode) override {
        auto timed = [sink = std::move(sink), times = times_,
                      target = mainThread_](BenchmarkProgress event) {
            times->sent();
            sink(std::move(event));
            // Queued behind the model's own application of the event.
            QMetaObject::invokeMethod(target, [times] { times->applied(); }, Qt::QueuedConnection);
        };
        inner_->run(std::move(timed), volumeMountPath, budget, iterations, runMode);
    }
    void cancel() override { inner_->cancel(); }

private:
    std::unique_ptr<BenchmarkRunner> inner_;
    std::shared_ptr<EventTimes> times_;
    QObject* mainThread_;
};

// Every repaint of a widget of the window counts as showing what was applied before it.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& window, EventTimes& times) : window_(window), times_(times) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            (watched == &window_ || window_.isAncestorOf(static_cast<QWidget*>(watched)))) {
            times_.painted();
        }
        return false;
    }

private:
    QWidget& window_;
    EventTimes& times_;
};

// How late a 5 ms timer fires, at most, from start() on.
class StallWatch : public QObject {
public:
    StallWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const auto now = Clock::now();
            longest_ = std::max(longest_, millisecondsBetween(last_, now) - intervalMs);
            last_ = now;
        });
    }
    void start() {
        last_ = Clock::now();
        timer_.start(intervalMs);
    }
    double longestMs() const { return longest_; }
    // The bench's own work (saving a screenshot) is no stall of the application.
    void skipSince(Clock::time_point start) { last_ += Clock::now() - start; }

private:
    static constexpr int intervalMs = 5;
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool save(QWidget& window, const QDir& folder, const QString& name, StallWatch& stalls) {
    const auto start = Clock::now();
    const QString file = folder.filePath(name);
    const bool saved = window.grab().save(file, "PNG");
    stalls.skipSince(start);
    std::printf("%s %s\n", saved ? "saved" : "could not save", file.toLocal8Bit().constData());
    return saved;
}

const VolumeInfo* listedVolume(const VolumeStore& store, const std::string& mountPath) {
    for (const auto& volume : store.volumes()) {
        if (volume.mountURL == mountPath) return &volume;
    }
    return nullptr;
}

int runThroughWindow(const QDir& output, const std::string& mountPath) {
    auto times = std::make_shared<EventTimes>();
    ContentView::Services services = ContentView::systemServices();
    services.run.makeRunner = [inner = services.run.makeRunner, times] {
        return std::make_unique<TimedRunner>(inner(), times, qApp);
    };
    PlovermarchApp app(std::move(services));
    ContentView& window = app.window();
    const VolumeInfo* volume = listedVolume(window.volumeStore(), mountPath);
    if (volume == nullptr) {
        std::fprintf(stderr, "window-run: %s is not a listed volume\n", mountPath.c_str());
        return 2;
    }
    window.selectVolume(*volume);
    window.resize(1100, 800);
    window.show();
    PaintWatch paints(window, *times);
    qApp->installEventFilter(&paints);

    BenchmarkViewModel& model = window.model();
    StallWatch stalls;
    bool progressSaved = false;
    QObject::connect(&model, &BenchmarkViewModel::liveWriteSegmentsChanged, &window, [&] {
        if (!progressSaved && model.liveWriteSegments().size() == 4) {
            // Once the repaint of this segment has happened.
            QTimer::singleShot(50, &window, [&] { save(window, output, "main-window-run-progress.png", stalls); });
            progressSaved = true;
        }
    });
    QObject::connect(&model, &BenchmarkViewModel::stateChanged, &window, [&] {
        if (model.state() == BenchmarkViewModel::RunState::running) return;
        QTimer::singleShot(200, &window, [&] {
            save(window, output, "main-window-run-completed.png", stalls);
            QApplication::quit();
        });
    });

    QElapsedTimer elapsed;
    elapsed.start();
    // The window's first showing is over before the run starts; the run is what is measured.
    QTimer::singleShot(500, &window, [&] {
        stalls.start();
        QTimer::singleShot(0, &window, [&] { window.toggleRun(); });
    });
    QApplication::exec();

    const auto latencies = times->latencies();
    const double stallMs = stalls.longestMs();
    const double medianMs = median(latencies);
    std::printf("run %s of %s in %s s: %s\n",
                std::string(rawValue(model.budgetChoice())).c_str(), mountPath.c_str(),
                formatFixed(static_cast<double>(elapsed.elapsed()) / 1000, 1).c_str(),
                model.state() == BenchmarkViewModel::RunState::completed
                    ? "completed"
                    : model.errorMessage().value_or("did not complete").c_str());
    std::printf("longest main-thread stall: %s ms (goal: at most 50 ms) %s\n",
                formatFixed(stallMs, 1).c_str(), stallMs <= 50 ? "met" : "MISSED");
    std::printf("engine event to repaint: median %s ms over %s events (goal: under 16 ms) %s\n",
                formatFixed(medianMs, 2).c_str(),
                formatInteger(static_cast<std::int64_t>(latencies.size())).c_str(),
                medianMs < 16 ? "met" : "MISSED");
    return model.state() == BenchmarkViewModel::RunState::completed ? 0 : 1;
}

}  // namespace
}  // namespace plovermarch

int main(int argc, char** argv) {
    if (plovermarch::missingDisplaySentence(&plovermarch::processEnvironment, "window-run")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        qputenv(name, (home.path() + "/" + name).toUtf8());
    }
    QApplication app(argc, argv);
    plovermarch::ApplicationPalette::apply(plovermarch::Appearance::dark);
    const QDir output(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("build/snapshots"));
    QDir().mkpath(output.path());
    return plovermarch::runThroughWindow(output, argc > 2 ? argv[2] : "/");
}
