# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run run-planner test bench build build-asan test-asan build-fuzz test-fuzz setup package clean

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
# run of each fuzz target.
test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset default
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz

# Benchmarks against their baselines, headless; not part of test (bench/README.md).
bench: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target paarung_bench paarung_patterns_bench paarung_season_bench \
		paarung_planner_bench
	@QT_QPA_PLATFORM=offscreen build/bin/paarung_bench
	@build/bin/paarung_patterns_bench
	@build/bin/paarung_season_bench
	@QT_QPA_PLATFORM=offscreen build/bin/paarung_planner_bench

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

clean:
	rm -rf build build-*
