BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test snapshots bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Installs what is missing, builds and starts the application. Without a desktop:
# xvfb-run -a make run
run: build
	@$(BUILD)/Plovermarch/plovermarch

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# Every view rendered to PNG (light and dark) in $(BUILD)/snapshots, for looking at.
snapshots: build
	@$(BUILD)/tests/plovermarch_snapshots $(BUILD)/snapshots $(SNAPSHOT_FILTER)

# Our engine against fio on this machine (ENGINE_VS_FIO_ARGS, e.g. "--quick --runs 1"), then
# every Google Benchmark executable in bench/.
bench:
	@scripts/install-deps --bench
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@$(BUILD)/bench/engine-vs-fio $(ENGINE_VS_FIO_ARGS)
	@for b in $(BUILD)/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ] && { ldd "$$b" 2>/dev/null | grep -q libbenchmark || \
	      grep -q benchmark_filter "$$b"; }; then "$$b" || exit 1; fi; \
	done

clean:
	rm -rf $(BUILD)
