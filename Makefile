# The two entry points: `make demo` runs hostsim on an example, `make test`
# builds with sanitizers and runs every test.
JOBS ?= $(shell nproc)

.PHONY: demo test build-release build-test bench clean

demo: build-release
	examples/run-demo build/release

test: build-test
	cd build/test && ctest --output-on-failure -j $(JOBS)

build-release:
	scripts/setup
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/release -j $(JOBS)

build-test:
	scripts/setup
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAVIK_SANITIZE=ON >/dev/null
	cmake --build build/test -j $(JOBS)

bench: build-release
	build/release/bench/zavik_bench

clean:
	rm -rf build
