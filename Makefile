# Two entry points: `make run` and `make test`. Both install what is missing,
# configure once, and rebuild only what changed. `make run` installs only what
# building and running the program need; `make test` and the other checks
# install the test tools too, and configure again so that the tests are built.
BUILD    ?= build
GENERATOR = Ninja

.PHONY: all deps run-deps configure build test-build run test package
all: build

run-deps:
	@./tools/install-deps.sh run

deps:
	@./tools/install-deps.sh test

# Tests where GoogleTest is installed, until `make test` asks for them.
$(BUILD)/build.ninja: | run-deps
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKESTROVA_TESTS=AUTO

configure: run-deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

test-build: deps
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DKESTROVA_TESTS=ON
	cmake --build $(BUILD)

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
	    echo "kestrova is a desktop program and needs a display (DISPLAY or WAYLAND_DISPLAY is not set)."; \
	    echo "Without one, run it under a virtual X server:  xvfb-run -a -s '-screen 0 1280x1024x24' $(BUILD)/kestrova"; \
	    exit 1; \
	fi
	./$(BUILD)/kestrova

test: test-build
	cd $(BUILD) && ctest --output-on-failure --timeout 600

# The Debian package kestrova_<version>_<arch>.deb, in $(BUILD).
package: deps build
	cd $(BUILD) && cpack -G DEB

# Benchmarks, the sanitizer run and the fuzzers, each in a build folder of its own.
BENCH_BUILD ?= build-bench
ASAN_BUILD  ?= build-asan
FUZZ_BUILD  ?= build-fuzz
FUZZ_TARGETS = fuzz_build_time fuzz_convert fuzz_catalogue fuzz_orbit_file
FUZZ_SECONDS ?= 30

.PHONY: bench sanitize fuzz-build fuzz-smoke

# Release build of the benchmarks, then one run: every figure beside its floor.
$(BENCH_BUILD)/build.ninja: | deps
	cmake -S . -B $(BENCH_BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release

bench: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) --target kestrova_bench
	./$(BENCH_BUILD)/bench/kestrova_bench

# Every test under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
# Leaks inside third-party libraries are suppressed by tools/lsan.supp.
$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTROVA_SANITIZE=ON

sanitize: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && \
	    ASAN_OPTIONS=detect_leaks=1 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --output-on-failure --timeout 1800

# libFuzzer targets, built with clang; each runs FUZZ_SECONDS from its seed corpus
# (new inputs go to the build folder, the committed corpus is only read).
$(FUZZ_BUILD)/build.ninja:
	CC=clang-14 CXX=clang++-14 cmake -S fuzz -B $(FUZZ_BUILD) -G $(GENERATOR)

fuzz-build: $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD)

fuzz-smoke: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
	    echo "== $$t: $(FUZZ_SECONDS) s" && \
	    ./$(FUZZ_BUILD)/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	        -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done
