# Front door of the build. `make` builds everything into build/, `make run` starts the
# program in data/, `make test` runs the whole test suite. All of them install missing
# Debian packages first.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all deps configure build run test bench pictures clean

all: build

deps:
	@sh tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	cd data && ../$(BUILD)/vortamelle $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	@$(BUILD)/bench/vortamelle_bench

# Regenerates the pictures of data/ from the project's own code.
pictures: build
	$(BUILD)/make_pictures data

clean:
	rm -rf $(BUILD) build-*
