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

.PHONY: all deps cross-deps run test test-sanitize test-soft test-aarch64 fuzz fuzz-smoke bench \
        install uninstall package clean

# Parallel jobs: with make -j[N] the build joins make's own job server (the recipes that
# build are marked "+" so that it reaches them) and the tests run N at once; without -j
# both use JOBS (every processor). MAKEFLAGS shows -j only inside recipes.
make_jobs   = $(firstword $(filter -j%,$(MAKEFLAGS)))
build_jobs  = $(if $(make_jobs),,-j $(JOBS))
test_jobs   = $(or $(patsubst -j%,%,$(make_jobs)),$(JOBS))

all: $(BUILD)/CMakeCache.txt
	+cmake --build $(BUILD) $(build_jobs)

# Set-up: the targets that run something (the programs, the tests, the benchmarks) first
# install the Debian packages that are missing; every configure waits for that step then
# (order-only, so that it never makes a configured tree stale). Building, installing and
# packaging never install anything: `make`, `make install`, `make uninstall`, `make package`.
SETUP_GOALS := run test test-sanitize test-soft test-aarch64 fuzz-smoke bench
setup := $(if $(filter $(SETUP_GOALS),$(MAKECMDGOALS)),deps)

deps:
	@scripts/install-deps.sh

cross-deps: | deps
	@scripts/install-cross-deps.sh

# A configure that fails leaves no cache behind, so the next make configures again.
define configure
	cmake -S . -B $(1) $(2) $(CMAKE_ARGS) || { rm -f $(1)/CMakeCache.txt; exit 1; }
endef

$(BUILD)/CMakeCache.txt: | $(setup)
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)

$(SANBUILD)/CMakeCache.txt: | $(setup)
	$(call configure,$(SANBUILD),-DCMAKE_BUILD_TYPE=Debug -DWEX_SANITIZE=ON)

# Only wexpro and its help file, not the tests and benchmarks.
run: $(BUILD)/CMakeCache.txt
	+cmake --build $(BUILD) $(build_jobs) --target wexpro wexil21e_hlp
	$(BUILD)/bin/wexpro

test: all
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(test_jobs)

test-sanitize: $(SANBUILD)/CMakeCache.txt
	+cmake --build $(SANBUILD) $(build_jobs)
	ctest --test-dir $(SANBUILD) --output-on-failure --no-tests=error -j $(test_jobs) -LE nosanitize

# Every test again with the software extended real in place of the x87 unit.
$(SOFTBUILD)/CMakeCache.txt: | $(setup)
	$(call configure,$(SOFTBUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEX_SOFT_EXTENDED=ON)

test-soft: $(SOFTBUILD)/CMakeCache.txt
	+cmake --build $(SOFTBUILD) $(build_jobs)
	ctest --test-dir $(SOFTBUILD) --output-on-failure --no-tests=error -j $(test_jobs)

# The programs for 64-bit ARM, built with Debian's cross compiler; the engine, erase, text
# edition and wexpro tests run under the emulator, and containers of both machines are
# compared byte for byte (scripts/interchange-aarch64.sh), also through wexpro's batch runs
# without a terminal. The tests that drive the batch program with forked helpers spin under
# the user-mode emulator and are left out; the interchange script runs that program instead.
$(CROSSBUILD)/CMakeCache.txt: | $(if $(setup),cross-deps)
	$(call configure,$(CROSSBUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake)

test-aarch64: all $(CROSSBUILD)/CMakeCache.txt
	+cmake --build $(CROSSBUILD) $(build_jobs)
	ctest --test-dir $(CROSSBUILD) --output-on-failure --no-tests=error -j $(test_jobs) -L '^(engine|erase|lite|pro)$$' -E '^(HeadlessProgram|NamesProgram|PipeRun)\.'
	scripts/interchange-aarch64.sh $(BUILD) $(CROSSBUILD)

# The libFuzzer targets, built with clang, AddressSanitizer and UndefinedBehaviorSanitizer.
$(FUZZBUILD)/CMakeCache.txt: | $(setup)
	$(call configure,$(FUZZBUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DWEX_FUZZ=ON)

fuzz: $(FUZZBUILD)/CMakeCache.txt
	+cmake --build $(FUZZBUILD) $(build_jobs) --target wex_fuzzers

# Each target for FUZZ_SECONDS from its seed corpus; any finding fails.
fuzz-smoke: fuzz
	scripts/fuzz-smoke.sh $(FUZZBUILD)/fuzz $(FUZZ_SECONDS)

bench: $(BUILD)/CMakeCache.txt
	+cmake --build $(BUILD) $(build_jobs) --target wexbench
	$(BUILD)/bench/wexbench

# The programs, the help file, the manual pages, the bash completion and the copyright and
# changelog under PREFIX (inside DESTDIR). installed_files.txt in the build tree lists
# them, DESTDIR included, for `make uninstall`.
install: $(BUILD)/CMakeCache.txt
	+cmake --build $(BUILD) $(build_jobs) --target wex_installed
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	awk -v destdir="$(DESTDIR)" '{ print destdir $$0 }' $(BUILD)/install_manifest.txt \
	    >$(BUILD)/installed_files.txt

# Removes exactly what the last `make install` of this build tree put in place.
uninstall:
	cmake -DMANIFEST="$(BUILD)/installed_files.txt" -P cmake/wex_uninstall.cmake

# The Debian package of the same files, in build/package/.
package: $(BUILD)/CMakeCache.txt
	+cmake --build $(BUILD) $(build_jobs) --target wex_installed
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANBUILD) $(SOFTBUILD) $(CROSSBUILD) $(FUZZBUILD)
