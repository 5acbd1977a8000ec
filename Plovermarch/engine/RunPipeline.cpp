#include "engine/RunPipeline.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <vector>

#include "data/Aggregation.h"
#include "data/ByteCountText.h"
#include "data/NumberText.h"
#include "engine/FiniteResult.h"
#include "engine/InterfaceSpeedInfo.h"
#include "engine/MountLookup.h"
#include "engine/ProfileCatalogue.h"
#include "engine/ProfileRunner.h"
#include "engine/ResultDump.h"
#include "engine/RunFailureMessages.h"
#include "engine/SpacePreflight.h"
#include "engine/SustainedPhase.h"
#include "engine/TestFile.h"
#include "engine/TestFilePreparation.h"
#include "engine/VolumeNaming.h"
#include "engine/VolumeWatch.h"
#include "engine/WorkerPool.h"

namespace plovermarch {

namespace {
constexpr char kTestFileName[] = "benchmark.bin";
constexpr char kDurabilitySentence[] =
    "This volume rejected fsync; write durability was verified with fdatasync only (weaker "
    "guarantees, typical of network volumes).";
constexpr std::int64_t kHealthMinimumSegments = 4;

// The type of the file system that holds the path, as the mount table names it.
std::string filesystemType(const std::filesystem::path& path) {
    const auto mount = mountHolding(path.string());
    return mount && !mount->fsType.empty() ? mount->fsType : "unknown";
}

progress::Status status(BenchmarkPhase phase, std::string message, double fraction) {
    return progress::Status{phase, std::move(message), fraction};
}

// One run's measurement. Each step returns the run's last event when the run ends there.
class Pipeline {
public:
    Pipeline(const AcquiredWorkspace& workspace, const RunRequest& request, RunControl& control,
             Env& env, const BenchmarkEventSink& emit)
        : request_(request),
          control_(control),
          env_(env),
          emit_(emit),
          folder_(workspace.directoryURL()),
          folderFd_(workspace.folderFd()),
          device_(workspace.device()),
          volumeName_(plovermarch::volumeName(request.mountPath)) {}

    BenchmarkProgress measure();
    // Closes the test file once it is open; the close's result is ignored.
    void closeTestFile();
    const std::string& volumeName() const { return volumeName_; }

private:
    std::optional<BenchmarkProgress> checkSpace();
    std::optional<BenchmarkProgress> openFile();
    std::optional<BenchmarkProgress> measureProfiles();
    std::optional<BenchmarkProgress> measureSweep();
    std::optional<BenchmarkProgress> measureSustained();
    ProfileMeasurement measure(const ProfileSpec& profile);
    BenchmarkResult assemble() const;

    const RunRequest& request_;
    RunControl& control_;
    Env& env_;
    const BenchmarkEventSink& emit_;
    const std::filesystem::path folder_;
    const int folderFd_;
    const std::uint64_t device_;
    const std::string volumeName_;
    std::string fsType_;
    std::int64_t fileBytes_ = 0;
    InterfaceSpeedSnapshot link_;
    std::optional<int> fd_;
    Timestamp startedAt_;
    std::vector<AggregatedProfile> profiles_;
    std::vector<AggregatedProfile> qdSweep_;
    SustainedResult write_;
    SustainedResult read_;
};

BenchmarkProgress Pipeline::measure() {
    fsType_ = filesystemType(folder_);
    if (auto end = checkSpace()) return *end;
    if (control_.isCancelled()) return progress::Cancelled{};
    link_ = InterfaceSpeedInfo::probe(request_.mountPath).snapshot();
    if (auto end = openFile()) return *end;
    startedAt_ = std::chrono::system_clock::now();
    emit_(status(BenchmarkPhase::preparing,
                 "Preparing test file (" + decimalByteCount(fileBytes_) + ")\u2026", 0.05));
    if (auto end = prepareTestFile(*fd_, fileBytes_, volumeName_, control_, env_, emit_)) {
        return *end;
    }
    if (auto end = measureProfiles()) return *end;
    if (auto end = measureSweep()) return *end;
    if (auto end = measureSustained()) return *end;
    // The volume watch looks only now and then; the last phase may have ended in between. A
    // cancel that came during the last segment comes too late: only a failure stops here.
    if (const auto error = volumeFailure(request_.mountPath, device_)) control_.failWith(*error);
    if (control_.failure()) return progress::Cancelled{};  // made the failure by runPipeline

    emit_(status(BenchmarkPhase::aggregating, "Finalising\u2026", 0.97));
    BenchmarkResult result = assemble();
    emit_(status(BenchmarkPhase::done, "Done", 1.0));
    dumpResultIfRequested(result, std::cout);
    return progress::Completed{std::move(result)};
}

std::optional<BenchmarkProgress> Pipeline::checkSpace() {
    const SpacePreflight space = preflightSpace(
        folderFd_, request_.mountPath, request_.budget.sustainedBytes, kMinimumTestFileBytes);
    switch (space.kind) {
        case SpacePreflight::Kind::refused:
            return progress::Failed{space.message};
        case SpacePreflight::Kind::scaled:
            emit_(status(BenchmarkPhase::acquiring, space.message, 0.02));
            break;
        case SpacePreflight::Kind::proceed:
            break;
    }
    fileBytes_ = space.bytes;
    return std::nullopt;
}

std::optional<BenchmarkProgress> Pipeline::openFile() {
    auto opened = createTestFile(folderFd_, kTestFileName, fileBytes_, env_);
    if (!opened.ok()) {
        return progress::Failed{ioFailureMessage(opened.error().errnoValue, volumeName_)};
    }
    fd_ = opened.value();
    return std::nullopt;
}

void Pipeline::closeTestFile() {
    if (fd_) (void)env_.close(*fd_);
    fd_.reset();
}

ProfileMeasurement Pipeline::measure(const ProfileSpec& profile) {
    WorkerPool pool(env_);
    ActivePoolRegistration registration(control_, pool);
    ProfileMeasurement measured = runProfile(profile, *fd_, fileBytes_, pool);
    control_.failIfNothingSucceeded(measured.ioErrors, measured.latency.count, pool.firstError());
    return measured;
}

std::optional<BenchmarkProgress> Pipeline::measureProfiles() {
    const std::vector<ProfileSpec> catalogue = ProfileSpec::standardProfiles(request_.budget);
    const std::int64_t iterations = request_.iterations;
    const double total =
        static_cast<double>(std::max<std::int64_t>(catalogue.size() * iterations, 1));
    std::vector<ProfileMeasurement> measurements;
    for (std::int64_t i = 1; i <= iterations; ++i) {
        for (const ProfileSpec& profile : catalogue) {
            if (control_.isCancelled()) return progress::Cancelled{};
            const double done = static_cast<double>(measurements.size());
            emit_(status(
                BenchmarkPhase::profiles,
                profile.label + " \u2014 run " + formatInteger(i) + "/" + formatInteger(iterations),
                0.10 + done / total * 0.45));
            measurements.push_back(measure(profile));
        }
    }
    profiles_ = aggregateMeasurements(measurements);
    return std::nullopt;
}

std::optional<BenchmarkProgress> Pipeline::measureSweep() {
    std::vector<ProfileMeasurement> measurements;
    for (const ProfileSpec& step : ProfileSpec::qdSweepProfiles(request_.budget)) {
        if (control_.isCancelled()) return progress::Cancelled{};
        emit_(status(BenchmarkPhase::sweep, step.label, 0.58));
        measurements.push_back(measure(step));
    }
    qdSweep_ = aggregateMeasurements(measurements);
    return std::nullopt;
}

std::optional<BenchmarkProgress> Pipeline::measureSustained() {
    if (control_.isCancelled()) return progress::Cancelled{};
    write_ = runSustainedPhase(SustainedKind::write, *fd_, fileBytes_, request_.budget, control_,
                               env_, emit_);
    if (write_.cancelled) return progress::Cancelled{};
    read_ = runSustainedPhase(SustainedKind::read, *fd_, fileBytes_, request_.budget, control_,
                              env_, emit_);
    if (read_.cancelled) return progress::Cancelled{};
    return std::nullopt;
}

BenchmarkResult Pipeline::assemble() const {
    BenchmarkResult result;
    result.volumeName = plovermarch::volumeName(request_.mountPath);
    result.volumeMountPath = request_.mountPath;
    result.fsType = fsType_;
    result.interfaceSpeed = link_;
    result.testFileBytes = fileBytes_;
    result.iterations = request_.iterations;
    result.runMode = request_.runMode;
    result.startedAt = startedAt_;
    result.finishedAt = std::chrono::system_clock::now();
    result.profiles = profiles_;
    result.qdSweep = qdSweep_;
    result.writeCliff = write_;
    result.readThermal = read_;
    zeroNonFiniteNumbers(result);
    result.inferredHealth = SustainedReadHealth::infer(*result.readThermal, kHealthMinimumSegments);
    result.durabilityNote = durabilityNote(result);
    return result;
}

BenchmarkProgress failureOfThrow(const std::string& vol, const char* what) {
    return progress::Failed{
        ioFailureMessage(0, vol, "The benchmark on " + vol + " stopped unexpectedly.", what)};
}
}  // namespace

std::optional<std::string> durabilityNote(const BenchmarkResult& result) {
    const auto fallback = [](const AggregatedProfile& p) {
        return p.durability == "fsyncFallback";
    };
    const bool anyFallback =
        std::any_of(result.profiles.begin(), result.profiles.end(), fallback) ||
        std::any_of(result.qdSweep.begin(), result.qdSweep.end(), fallback) ||
        (result.writeCliff && result.writeCliff->durability == "fsyncFallback");
    if (!anyFallback) return std::nullopt;
    return std::string(kDurabilitySentence);
}

void runPipeline(std::shared_ptr<AcquiredWorkspace> workspace, const RunRequest& request,
                 RunControl& control, Env& env, const BenchmarkEventSink& emit) {
    std::optional<BenchmarkProgress> last;
    std::optional<Pipeline> pipeline;
    try {
        pipeline.emplace(*workspace, request, control, env, emit);
        const VolumeWatch watch(request.mountPath, workspace->device(), control);
        last = pipeline->measure();
    } catch (const std::exception& error) {
        last = failureOfThrow(pipeline ? pipeline->volumeName() : request.mountPath, error.what());
    } catch (...) {
        last = failureOfThrow(pipeline ? pipeline->volumeName() : request.mountPath, "unknown");
    }
    // A volume that failed under the run ends it as failed, whatever the steps after made of
    // the stop: no result, no cancel, of a measurement that went on without its volume.
    if (const auto error = control.failure();
        error && !std::holds_alternative<progress::Failed>(*last)) {
        last =
            progress::Failed{ioFailureMessage(*error, plovermarch::volumeName(request.mountPath))};
    }
    if (pipeline) pipeline->closeTestFile();
    workspace->release();
    try {
        emit(std::move(*last));
    } catch (...) {
        // The sink is the only way to report; a sink that throws has nobody left to tell.
    }
}

}  // namespace plovermarch
