# The two commands a user needs: `make test` and `make run`.
# Both install missing Debian packages, configure and build first.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
RELEASE_DIR ?= build-release
PACKAGE_TEST_DIR ?= build-package-test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR := $(if $(CI),ON,OFF)

SANITIZE_DIR ?= build-sanitize
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
CROSS_DIR ?= build-cross
CROSS_ARCHES ?= aarch64 s390x riscv64
WINDOWS_DIR ?= build-windows
WINDOWS_BENCH_DIR ?= build-windows-bench

.PHONY: all deps configure build test run release install uninstall package test-package screenshot \
	test-sanitize test-cross windows test-windows bench-windows bench fuzz valgrind clean

all: build

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DPLOREX_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

# With HOME and TMPDIR at empty folders of the build's own, which the suite
# must leave empty (scripts/test-in-empty-folders).
test: build
	scripts/test-in-empty-folders $(BUILD_DIR) --output-on-failure --parallel $(JOBS)

run: build
	$(BUILD_DIR)/window/plorex

# The release tree that install and package ship: the program alone, built
# with the distribution's flags (dpkg-buildflags, every hardening feature)
# and its commands logged in $(RELEASE_DIR)/build.log.
release: deps
	JOBS=$(JOBS) scripts/release-build $(RELEASE_DIR) -DPLOREX_WERROR=$(WERROR)

# Installs under PREFIX; uninstall removes exactly the files and folders that
# the installs from the release tree put there.
install: release
	scripts/install-tree install $(RELEASE_DIR) $(PREFIX)

uninstall:
	scripts/install-tree uninstall $(RELEASE_DIR)

package: deps
	JOBS=$(JOBS) scripts/release-build --package $(RELEASE_DIR) -DPLOREX_WERROR=$(WERROR)

# The package built twice from copies of the source, by other users, at other
# times, in other folders, locales, umasks and time zones, must be the same
# bytes; the first build's log passes blhc and its package lintian -I.
test-package: deps
	scripts/install-deps package
	JOBS=$(JOBS) packaging/check-reproducible.sh --keep $(PACKAGE_TEST_DIR) -DPLOREX_WERROR=$(WERROR)
	packaging/check-hardening.sh $(PACKAGE_TEST_DIR)/a/plorex/build-release

# Takes packaging/screenshot.png from the real window under Xvfb.
screenshot: build
	packaging/screenshot.sh take $(BUILD_DIR)/window/plorex packaging/screenshot.png

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	scripts/install-deps sanitize
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DPLOREX_WERROR=$(WERROR) -DPLOREX_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) --parallel $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
		ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS) -LE packaging

# The toolkit-free core and its tests cross-built for each of CROSS_ARCHES with
# Debian's cross compilers and run under qemu-user (ctest label cross).
test-cross:
	scripts/install-deps cross
	set -e; for arch in $(CROSS_ARCHES); do \
		cmake -S . -B $(CROSS_DIR)/$$arch --toolchain $(CURDIR)/cmake/toolchains/$$arch-linux-gnu.cmake \
			-DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DPLOREX_WERROR=$(WERROR) -DPLOREX_CORE_ONLY=ON; \
		cmake --build $(CROSS_DIR)/$$arch --parallel $(JOBS); \
		ctest --test-dir $(CROSS_DIR)/$$arch --output-on-failure --parallel $(JOBS) -L cross; \
	done

# The program for 64-bit Windows, cross-built with MinGW-w64 against a Qt made
# once from Debian's qt6-base source (scripts/build-qt-windows, cached outside
# the tree): $(WINDOWS_DIR)/plorex-<version>-win64.zip, a portable folder,
# and $(WINDOWS_DIR)/plorex-<version>-win64-setup.exe, its per-user installer
# (NSIS). The date of the changelog's newest entry (SOURCE_DATE_EPOCH) stands
# for the build's in the DLLs' and the program's headers (strip stamps
# them), in the files the resource compiler embeds in the program and in
# the zip, so that every build of the same sources gives the same zip and
# installer. cpack runs under umask 0022 and in UTC: it takes the zip's
# folders' modes from the umask, and a zip's times are local times.
windows:
	scripts/install-deps windows
	qt=$$(scripts/build-qt-windows) && \
	cmake -S . -B $(WINDOWS_DIR) --toolchain $(CURDIR)/cmake/toolchains/x86_64-w64-mingw32.cmake \
		-DCMAKE_BUILD_TYPE=Release -DPLOREX_WERROR=$(WERROR) -DPLOREX_QT_WINDOWS="$$qt"
	export SOURCE_DATE_EPOCH=$${SOURCE_DATE_EPOCH:-$$(date -d "$$(sed -n 's/^ -- .*  //p' packaging/changelog.in | head -n 1)" +%s)} && \
	cmake --build $(WINDOWS_DIR) --parallel $(JOBS) && \
	cd $(WINDOWS_DIR) && umask 0022 && TZ=UTC0 cpack -G ZIP -C Release >/dev/null
	cmake --build $(WINDOWS_DIR) --target plorex_installer >/dev/null
	@version=$$(sed -n 's/^project(plorex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt); \
		echo "$(WINDOWS_DIR)/plorex-$$version-win64.zip"; \
		echo "$(WINDOWS_DIR)/plorex-$$version-win64-setup.exe"

# The Windows build's tests under Wine: the core, the text mode, the widgets
# and the program from its zip on Xvfb with a window manager.
# A test that fails is run once more, and the first failure stays in the log:
# under heavy load a program under Wine has been seen, about once in some
# hundreds of runs, to hang at its end after all its checks had passed.
# Then the zip and the installer built again from a copy of the source, in
# other conditions, must be the same bytes.
test-windows: windows
	scripts/wine-run --prepare
	ctest --test-dir $(WINDOWS_DIR) --output-on-failure --parallel $(JOBS) --repeat until-pass:2
	scripts/install-deps package
	packaging/windows/check-reproducible.sh $(WINDOWS_DIR) $(WINDOWS_DIR)-second

# The Windows program's start-up under Wine against the plain Qt window built
# and deployed alike, read from outside (bench/windows_bench.sh); a benchmark,
# never part of `make test`.
bench-windows: windows
	scripts/install-deps bench
	bench/windows_bench.sh -B $(BENCH_DIR) -W $(WINDOWS_BENCH_DIR) \
		--zip $(WINDOWS_DIR)/plorex-$$(sed -n 's/^project(plorex VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)-win64.zip

# Benchmarks against their peers (bench/); never part of `make test`.
bench: build
	scripts/install-deps bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLOREX_WERROR=$(WERROR) -DPLOREX_BENCH=ON
	cmake --build $(BENCH_DIR) --parallel $(JOBS) --target plorex_number_text_bench plorex_calculation_bench
	bench/number_text_ratios.sh $(BENCH_DIR) 10
	$(BENCH_DIR)/bench/plorex_calculation_bench --benchmark_repetitions=10 \
		--benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true
	bench/keys_bench.sh -B $(BENCH_DIR)
	bench/text_mode_bench.sh $(BENCH_DIR)
	bench/outside_bench.sh -B $(BENCH_DIR) --program $(BUILD_DIR)/window/plorex

# The fuzz targets (fuzz/) with clang's libFuzzer, each run for FUZZ_SECONDS.
fuzz:
	scripts/install-deps fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLOREX_WERROR=$(WERROR) -DPLOREX_FUZZ=ON
	cmake --build $(FUZZ_DIR) --target plorex_fuzzers --parallel $(JOBS)
	fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The widget tests under valgrind's memcheck: any memory error or definite leak fails.
valgrind: build
	scripts/install-deps valgrind
	cd $(BUILD_DIR)/tests && QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LOCPATH=$$PWD/locales \
		valgrind --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
		--error-exitcode=1 --num-callers=30 ./plorex_ui_tests

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR) $(PACKAGE_TEST_DIR) $(SANITIZE_DIR) $(BENCH_DIR) $(FUZZ_DIR) $(CROSS_DIR) $(WINDOWS_DIR) $(WINDOWS_DIR)-second $(WINDOWS_BENCH_DIR)
