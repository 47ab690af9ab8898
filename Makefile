# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run run-planner test bench build build-asan test-asan build-fuzz test-fuzz setup package clean
.PHONY: setup-windows build-windows test-windows windows-package windows-installer

setup:
	@scripts/setup

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	build/bin/paarungseditor

run-planner: build
	build/bin/saisonplaner

# Every test, then the whole suite again under AddressSanitizer and UBSan, then a short
# run of each fuzz target, then the Windows build's tests under Wine where Qt for Windows is
# at hand.
test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset default
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz
	@if scripts/windows-qt --available; then $(MAKE) --no-print-directory test-windows; \
	else echo "Windows-Stufe übersprungen: kein Qt für MinGW; scripts/windows-qt baut es (etwa eine Stunde)."; fi

# Benchmarks against their baselines, headless; not part of test (bench/README.md).
bench: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target paarung_bench paarung_patterns_bench paarung_season_bench \
		paarung_plan_reading_bench \
		paarung_planner_bench paarung_district_bench
	@QT_QPA_PLATFORM=offscreen build/bin/paarung_bench
	@build/bin/paarung_patterns_bench
	@build/bin/paarung_season_bench
	@build/bin/paarung_plan_reading_bench
	@QT_QPA_PLATFORM=offscreen build/bin/paarung_planner_bench
	@build/bin/paarung_district_bench

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

test-asan: build-asan
	@QT_QPA_PLATFORM=offscreen ctest --preset asan

build-fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

# About 15 seconds per target; tests/fuzz/README.md explains longer campaigns.
test-fuzz: build-fuzz
	@ctest --preset fuzz

# The Debian package build/paarungseditor_<version>-1_<arch>.deb, made from the default build.
package: build
	@scripts/setup package
	@cpack --preset deb

# Windows: the cross build in build-windows/ (Qt for MinGW from scripts/windows-qt), its
# tests under Wine, the zip and the installer in build-windows/.
setup-windows: setup
	@scripts/setup windows
	@scripts/windows-qt >/dev/null
	@scripts/windows-utf8proc >/dev/null

build-windows: setup-windows
	@cmake --preset windows >/dev/null
	@cmake --build --preset windows

test-windows: build-windows
	@scripts/windows-test

windows-package: build-windows
	@cpack --preset windows-zip

windows-installer: build-windows
	@cpack --preset windows-installer

clean:
	rm -rf build build-*
