# Two entry points: `make run` and `make test`. Both install what is missing,
# configure once, and rebuild only what changed.
BUILD    ?= build
GENERATOR = Ninja

.PHONY: all deps configure build run test
all: build

deps:
	@./tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Release

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
	    echo "kestrova is a desktop program and needs a display (DISPLAY or WAYLAND_DISPLAY is not set)."; \
	    echo "Without one, run it under a virtual X server:  xvfb-run -a -s '-screen 0 1280x1024x24' $(BUILD)/kestrova"; \
	    exit 1; \
	fi
	./$(BUILD)/kestrova

test: build
	cd $(BUILD) && ctest --output-on-failure --timeout 600
