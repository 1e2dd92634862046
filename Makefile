# The two commands that do all set-up: `make run` and `make test`.
BUILD      ?= build
SANBUILD   ?= build-sanitize
FUZZBUILD  ?= build-fuzz
SOFTBUILD  ?= build-soft
CROSSBUILD ?= build-aarch64
FUZZ_SECONDS ?= 30
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
PREFIX     ?= /usr/local
DESTDIR    ?=

# The sub-makes of the CMake build say nothing about the directories they enter.
MAKEFLAGS += --no-print-directory

.PHONY: all deps run test test-sanitize test-soft test-aarch64 fuzz fuzz-smoke bench install package clean

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The packages are in place before anything is configured: every configure step waits for
# this one (order-only, so that it never makes a configured tree stale).
deps:
	@scripts/install-deps.sh

# A configure that fails leaves no cache behind, so the next make configures again.
define configure
	cmake -S . -B $(1) $(2) $(CMAKE_ARGS) || { rm -f $(1)/CMakeCache.txt; exit 1; }
endef

$(BUILD)/CMakeCache.txt: | deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)

$(SANBUILD)/CMakeCache.txt: | deps
	$(call configure,$(SANBUILD),-DCMAKE_BUILD_TYPE=Debug -DWEX_SANITIZE=ON)

# Only wexpro and its help file, not the tests and benchmarks.
run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target wexpro wexil21e_hlp
	$(BUILD)/bin/wexpro

test: all
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

test-sanitize: $(SANBUILD)/CMakeCache.txt
	cmake --build $(SANBUILD) -j $(JOBS)
	ctest --test-dir $(SANBUILD) --output-on-failure --no-tests=error -j $(JOBS) -LE nosanitize

# Every test again with the software extended real in place of the x87 unit.
$(SOFTBUILD)/CMakeCache.txt: | deps
	$(call configure,$(SOFTBUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEX_SOFT_EXTENDED=ON)

test-soft: $(SOFTBUILD)/CMakeCache.txt
	cmake --build $(SOFTBUILD) -j $(JOBS)
	ctest --test-dir $(SOFTBUILD) --output-on-failure --no-tests=error -j $(JOBS)

# The programs for 64-bit ARM, built with Debian's cross compiler; the engine, erase, text
# edition and wexpro tests run under the emulator, and containers of both machines are
# compared byte for byte (scripts/interchange-aarch64.sh), also through wexpro's batch runs
# without a terminal. The tests that drive the batch program with forked helpers spin under
# the user-mode emulator and are left out; the interchange script runs that program instead.
$(CROSSBUILD)/CMakeCache.txt: | deps
	@scripts/install-cross-deps.sh
	$(call configure,$(CROSSBUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)

test-aarch64: all $(CROSSBUILD)/CMakeCache.txt
	cmake --build $(CROSSBUILD) -j $(JOBS)
	ctest --test-dir $(CROSSBUILD) --output-on-failure --no-tests=error -j $(JOBS) -L '^(engine|erase|lite|pro)$$' -E '^(HeadlessProgram|PipeRun|NamesProgram)\.'
	scripts/interchange-aarch64.sh $(BUILD) $(CROSSBUILD)

# The libFuzzer targets, built with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
$(FUZZBUILD)/CMakeCache.txt: | deps
	$(call configure,$(FUZZBUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DWEX_FUZZ=ON)

fuzz: $(FUZZBUILD)/CMakeCache.txt
	cmake --build $(FUZZBUILD) -j $(JOBS) --target wex_fuzzers

# Each target for FUZZ_SECONDS from its seed corpus; any finding fails.
fuzz-smoke: fuzz
	scripts/fuzz-smoke.sh $(FUZZBUILD)/fuzz $(FUZZ_SECONDS)

bench: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target wexbench
	$(BUILD)/bench/wexbench

# The three programs, the help file and the manual pages under PREFIX (inside DESTDIR).
install: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target wex_installed
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package of the same files, in build/.
package: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target wex_installed
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANBUILD) $(SOFTBUILD) $(CROSSBUILD) $(FUZZBUILD)
