# The two commands of the README: `make run` opens the app in a window,
# `make test` runs every test. Both install what is missing and build first,
# so they work on a fresh Debian machine.
#
#   make run ARGS="--size 720x1280"     options are passed to the host
#   make run-headless                   no display: writes out/headless.png
#   make run-script SCRIPT=file.txt     a scripted run in a window
#   make test-asan                      the suite under ASan + UBSan
#   make test-tsan                      the suite under ThreadSanitizer
#   make test-fuzz                      the parsers under libFuzzer
#   make fuzz-long FUZZ_RUNS=1000000    each fuzz target for that many inputs
#   make soak SOAK_SECONDS=1800         simulated use of every screen (release, then ASan)
#   make bench                          the benchmarks
#   make install PREFIX=/usr/local      installs the app (host, library, pack, menu entry)
#   make package                        a Debian package in build/release
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
HOST := $(BUILD_DIR)/host/desktop/coloring

# ccache keys on paths relative to the checkout, so a second clone (CI) or a
# moved checkout reuses what was compiled before.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps configure build run run-headless run-script test test-asan test-tsan test-fuzz fuzz-long bench install package clean

all: build

deps:
	@bash scripts/install-deps.sh

# Configures once; later builds re-run CMake by themselves when it is needed.
configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake --preset $(PRESET); fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(HOST) $(ARGS)

run-headless: build
	$(HOST) --headless --size 540x960 --screenshot out/headless.png --stats $(ARGS)

run-script: build
	@if [ -z "$(SCRIPT)" ]; then echo "usage: make run-script SCRIPT=path/to/script.txt"; exit 2; fi
	$(HOST) --script $(SCRIPT) --stats $(ARGS)

# Sanitizer reports stop the run and carry a stack; harmless in other builds.
test: export ASAN_OPTIONS ?= detect_leaks=1:abort_on_error=0
test: export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --no-tests=error

test-asan:
	$(MAKE) test PRESET=asan

# The software GL driver's own threads are not instrumented: their
# suppressions reach every test program and every host the tests start.
test-tsan: export TSAN_OPTIONS ?= suppressions=$(CURDIR)/tests/tsan.supp
test-tsan:
	$(MAKE) test PRESET=tsan

# The parsers under libFuzzer (clang), each for a short fixed time.
test-fuzz:
	$(MAKE) test PRESET=fuzz

# Each fuzz target for FUZZ_RUNS inputs (one after the other, over its seeds
# and a scratch corpus in the build tree); the last lines of each report the
# count and the coverage. Stops at the first finding.
FUZZ_RUNS ?= 1000000
fuzz-long:
	$(MAKE) build PRESET=fuzz
	@set -e; for bin in build/fuzz/tests/fuzz/fuzz_*; do \
	  name=$${bin##*/fuzz_}; work=build/fuzz/tests/fuzz/corpus-$$name; mkdir -p $$work; \
	  echo "fuzz-long: $$name"; \
	  ASAN_OPTIONS=detect_leaks=1 $$bin -runs=$(FUZZ_RUNS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/ $$work tests/fuzz/corpus/$$name > $$work.log 2>&1 || { tail -40 $$work.log; exit 1; }; \
	  grep -E 'DONE|stat::number_of_executed_units' $$work.log; \
	done

# Half an hour of the app's time on every screen in the release build (its
# memory figures are the real ones), then ten minutes under the sanitizers;
# each prints frame statistics, peak memory, what the GL side holds and the
# disk used, and fails on a sanitizer report, a failed run, or a main menu
# that holds more than the first time it showed. 0 seconds skips a build.
SOAK_SECONDS ?= 1800
SOAK_ASAN_SECONDS ?= 600
soak:
	@if [ "$(SOAK_SECONDS)" != 0 ]; then $(MAKE) build && bash scripts/soak.sh build/release $(SOAK_SECONDS); fi
	@if [ "$(SOAK_ASAN_SECONDS)" != 0 ]; then $(MAKE) build PRESET=asan && bash scripts/soak.sh build/asan $(SOAK_ASAN_SECONDS); fi

bench: build
	$(BUILD_DIR)/bench/coloring_bench
	$(BUILD_DIR)/bench/camera_bench
	$(BUILD_DIR)/bench/movie_bench

PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf build
