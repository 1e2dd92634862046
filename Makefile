# The two commands that do all set-up: `make run` and `make test`.
BUILD      ?= build
SANBUILD   ?= build-sanitize
FUZZBUILD  ?= build-fuzz
FUZZ_SECONDS ?= 30
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps run test test-sanitize fuzz fuzz-smoke bench clean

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

# The libFuzzer targets, built with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
$(FUZZBUILD)/CMakeCache.txt:
	cmake -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DWEX_FUZZ=ON $(CMAKE_ARGS)

fuzz: deps $(FUZZBUILD)/CMakeCache.txt
	cmake --build $(FUZZBUILD) -j $(JOBS) --target wex_fuzzers

# Each target for FUZZ_SECONDS from its seed corpus; any finding fails.
fuzz-smoke: fuzz
	scripts/fuzz-smoke.sh $(FUZZBUILD)/fuzz $(FUZZ_SECONDS)

bench: all
	$(BUILD)/bench/wexbench

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD)
