# The two commands a newcomer needs: `make run` and `make test`.
.PHONY: run test build setup clean

BUILD_DIR := build

setup:
	@scripts/setup

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default

run: build
	$(BUILD_DIR)/bin/paarungseditor

test: build
	@QT_QPA_PLATFORM=offscreen ctest --preset default

clean:
	rm -rf $(BUILD_DIR) build-*
