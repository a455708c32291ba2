# The two commands of the README: `make run` opens the app, `make test` runs
# every test. Both install what is missing and build first.
PRESET ?= release
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run run-headless test test-asan test-tsan bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake --preset $(PRESET) >/dev/null; fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/host/desktop/coloring $(ARGS)

run-headless: build
	$(BUILD_DIR)/host/desktop/coloring --headless --size 540x960 --screenshot out/headless.png $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --no-tests=error

test-asan:
	$(MAKE) test PRESET=asan

test-tsan:
	$(MAKE) test PRESET=tsan

bench: build
	$(BUILD_DIR)/bench/coloring_bench

clean:
	rm -rf build
