#include "FioJob.h"

#include <cassert>

#include "data/NumberText.h"

namespace plovermarch::bench {

namespace {

std::string option(const std::string& name, const std::string& value) {
    return "--" + name + "=" + value;
}

// Each of our workers reads blocks i, i + QD, i + 2 QD, ... and starts over at block i, which
// is fio's sequential pattern with a hole of QD - 1 blocks after each request, started one
// block further per job.
std::string readWriteMode(const ProfileShape& shape, bool interleaved) {
    if (shape.randomOffsets) {
        switch (shape.access) {
            case ProfileShape::Access::read:
                return "randread";
            case ProfileShape::Access::write:
                return "randwrite";
            case ProfileShape::Access::mixed:
                return "randrw";
        }
    }
    std::string mode = shape.access == ProfileShape::Access::write ? "write" : "read";
    if (interleaved) {
        mode += ":" + formatInteger((shape.queueDepth - 1) * shape.blockSize);
    }
    return mode;
}

}  // namespace

std::vector<std::string> fioArguments(const ProfileShape& shape, FioEngine engine,
                                      const std::string& filePath, std::int64_t fileBytes,
                                      const std::string& reportPath) {
    const bool peer = engine == FioEngine::psync;
    const bool interleaved = peer && !shape.randomOffsets && shape.queueDepth > 1;
    const std::int64_t jobs = peer ? shape.queueDepth : 1;

    std::vector<std::string> args = {
        option("name", shape.id),
        option("filename", filePath),
        "--allow_file_create=0",
        "--direct=1",
        option("ioengine", peer ? "psync" : "io_uring"),
        "--thread",
        option("numjobs", formatInteger(jobs)),
        option("iodepth", formatInteger(peer ? 1 : shape.queueDepth)),
        "--group_reporting",
        "--unified_rw_reporting=mixed",
        "--clocksource=clock_gettime",
        option("bs", formatInteger(shape.blockSize)),
        option("rw", readWriteMode(shape, interleaved)),
    };
    if (interleaved) {
        args.push_back(option("offset_increment", formatInteger(shape.blockSize)));
        // A job that meets the end of its region part-way through a row of blocks takes it for
        // the end of a pass, and flushes, closes and reopens the file there (end_fsync) before
        // going round again, which our workers never do. Each region here ends right after its
        // job's last block, so every job wraps straight back to its first.
        const std::int64_t row = shape.queueDepth * shape.blockSize;
        assert(fileBytes >= row);
        const std::int64_t region =
            fileBytes / row * row - (shape.queueDepth - 1) * shape.blockSize;
        args.push_back(option("size", formatInteger(region)));
    }
    if (shape.randomOffsets) {
        args.push_back("--norandommap");
        args.push_back("--randrepeat=0");
    }
    if (shape.access == ProfileShape::Access::mixed) {
        args.push_back(
            option("rwmixread", formatInteger(roundHalfAwayFromZero(shape.readFraction * 100))));
    }
    if (shape.writes()) {
        args.push_back("--end_fsync=1");
        // Our workers write the random contents their buffer got when the pass began; fio
        // would otherwise alter its buffer before every write, which costs it CPU time and
        // writes other data.
        args.push_back("--scramble_buffers=0");
    }
    if (shape.seconds > 0) {
        args.push_back("--time_based");
        args.push_back(
            option("runtime", formatInteger(roundHalfAwayFromZero(shape.seconds * 1000)) + "ms"));
    } else {
        // number_ios counts per job; the single io_uring job does the work of all our workers.
        const std::int64_t perJob = shape.opsPerWorker * (peer ? 1 : shape.queueDepth);
        args.push_back(option("number_ios", formatInteger(perJob)));
    }
    args.push_back("--output-format=json");
    args.push_back(option("output", reportPath));
    return args;
}

}  // namespace plovermarch::bench
