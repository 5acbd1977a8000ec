#pragma once
// Run-model services driven by the test: an engine that records its calls and emits what the
// test tells it to, a settable clock, recorders for the log and the saved histories, and
// leftover hooks (run on the model's worker thread) that a test can hold at a gate.

#include <QCoreApplication>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "shell/model/RunModelServices.h"

namespace plovermarch::scripted {

struct LogLine {
    std::string message;
    DiagnosticLogger::Fields fields;
    bool operator==(const LogLine&) const = default;
};

struct EngineCall {
    std::string volumeMountPath;
    RunBudget budget;
    int iterations = 0;
    std::string runMode;
};

// Worker threads wait in pass() while the gate is closed.
class Gate {
public:
    void close();
    void open();
    void pass();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
};

class ScriptedRunServices {
public:
    // Main-thread side: set before, read after the calls of the model.
    std::vector<BenchmarkProgress> emittedDuringRun;  // synchronously, from inside run()
    History storedHistory;
    Timestamp clock = Timestamp{} + std::chrono::hours(24 * 365 * 55);
    std::function<RunBudget(const RunBudget&)> overrides = [](const RunBudget& b) { return b; };
    std::vector<EngineCall> engineCalls;
    int cancelCalls = 0;
    std::vector<LogLine> logLines;
    std::vector<History> savedHistories;

    // Worker-thread side.
    Gate scanGate;
    void setLeftovers(std::vector<std::filesystem::path> folders, LeftoverRemoval removal);
    int scanCount() const;
    std::vector<std::filesystem::path> removalRequest() const;

    // Hands an event to the model through the latest engine's sink, as an engine thread would.
    void send(BenchmarkProgress event) const { sink_(std::move(event)); }
    BenchmarkEventSink sink() const { return sink_; }

    void advanceClock(double seconds);
    std::vector<std::string> logMessages() const;

    // The services handed to the model; they refer to this object, which must outlive them.
    RunModelServices services();

private:
    class Runner;

    BenchmarkEventSink sink_;
    mutable std::mutex mutex_;
    std::vector<std::filesystem::path> leftovers_;
    LeftoverRemoval removal_;
    int scanCount_ = 0;
    std::vector<std::filesystem::path> removalRequest_;
};

// Applies every event posted to the main thread so far.
inline void deliverPostedEvents() { QCoreApplication::sendPostedEvents(); }

}  // namespace plovermarch::scripted
