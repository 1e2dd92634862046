# The two commands that do all set-up: `make run` and `make test`.
BUILD      ?= build
SANBUILD   ?= build-sanitize
SOFTBUILD  ?= build-soft
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps run test test-sanitize test-soft bench clean

all: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

run: all
	$(BUILD)/bin/wexpro

test: all
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

$(SANBUILD)/CMakeCache.txt:
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DWEX_SANITIZE=ON $(CMAKE_ARGS)

test-sanitize: deps $(SANBUILD)/CMakeCache.txt
	cmake --build $(SANBUILD) -j $(JOBS)
	ctest --test-dir $(SANBUILD) --output-on-failure --no-tests=error -j $(JOBS) -LE nosanitize

# Every test again with the software extended real in place of the x87 unit.
$(SOFTBUILD)/CMakeCache.txt:
	cmake -S . -B $(SOFTBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEX_SOFT_EXTENDED=ON $(CMAKE_ARGS)

test-soft: deps $(SOFTBUILD)/CMakeCache.txt
	cmake --build $(SOFTBUILD) -j $(JOBS)
	ctest --test-dir $(SOFTBUILD) --output-on-failure --no-tests=error -j $(JOBS)

bench: all
	$(BUILD)/bench/wexbench

clean:
	rm -rf $(BUILD) $(SANBUILD) $(SOFTBUILD)
