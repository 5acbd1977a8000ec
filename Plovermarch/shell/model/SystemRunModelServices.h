#pragma once
// The run model's services on the real parts: a fresh BenchmarkEngine on a DirectTarget for
// every run, the given history store and diagnostic log, the system clock, the environment's
// budget overrides, the mounted volumes and the working-folder scan and clean-up.

#include "data/DiagnosticLogger.h"
#include "data/ResultStore.h"
#include "shell/model/RunModelServices.h"

namespace plovermarch {

// REQUIRES: store and logger outlive the services and every task they start.
RunModelServices systemRunModelServices(ResultStore& store, DiagnosticLogger& logger);

}  // namespace plovermarch
