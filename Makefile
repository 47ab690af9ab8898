# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run test bench build build-asan test-asan setup clean

setup:
	@scripts/setup

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	build/bin/paarungseditor

# Every test, then the whole suite again under AddressSanitizer and UBSan.
test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset default
	@$(MAKE) --no-print-directory test-asan

# Benchmarks against their baselines, headless; not part of test (bench/README.md).
bench: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default --target paarung_bench
	@QT_QPA_PLATFORM=offscreen build/bin/paarung_bench

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

test-asan: build-asan
	@QT_QPA_PLATFORM=offscreen ctest --preset asan

clean:
	rm -rf build build-*
