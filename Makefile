# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run test build build-asan test-asan setup package clean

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

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

test-asan: build-asan
	@QT_QPA_PLATFORM=offscreen ctest --preset asan

# The Debian package build/paarungseditor_<version>-1_<arch>.deb, made from the default build.
package: build
	@scripts/setup package
	@cpack --preset deb

clean:
	rm -rf build build-*
