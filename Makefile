# The two entry points: `make demo` runs hostsim on an example, `make test`
# builds with sanitizers and runs every test.
JOBS ?= $(shell nproc)
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: demo test build-demo build-release build-test build-fuzz bench fuzz clean

# The replies, then the drawings of the example documents in build/release/demo.
demo: build-demo
	examples/run-demo build/release build/release/demo

# Only what the demo runs, quietly: the log shows when the build fails.
build-demo:
	@scripts/setup
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS) --target hostsim zavik_plugin >build/release/demo-build.log 2>&1 \
	  || { cat build/release/demo-build.log; exit 1; }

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

# libFuzzer targets with clang, ASan and UBSan; fails on a finding.
build-fuzz:
	scripts/setup
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DZAVIK_SANITIZE=ON -DZAVIK_FUZZ=ON -DBUILD_TESTING=OFF -DZAVIK_BENCH=OFF >/dev/null
	cmake --build build/fuzz -j $(JOBS) --target command_fuzz document_fuzz tag_search_fuzz resolution_patch_fuzz placed_file_fuzz

fuzz: build-fuzz
	scripts/run-fuzz build/fuzz $(FUZZ_SECONDS)

# Every benchmark program the build lists; stops at the first that fails.
# css-select is installed first for the tag search's library side; without
# npm (or the registry) that side is skipped.
bench: build-release
	@[ -d bench/css-select/node_modules ] || ! command -v npm >/dev/null || \
		npm ci --prefix bench/css-select --no-audit --no-fund || echo "css-select not installed: its side is skipped"
	while read -r program; do build/release/bench/$$program || exit 1; done < build/release/bench/programs

clean:
	rm -rf build
