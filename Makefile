# Ki Clash: `make play` to play, `make test` to build and run every test.
JOBS ?= $(shell nproc)
GCC_DIR := build/gcc
CLANG_DIR := build/clang-asan
CTEST_FLAGS := --output-on-failure -j $(JOBS)

.PHONY: play test bench deps build build-clang screenshots clean

deps:
	@scripts/deps --check >/dev/null || scripts/deps

build: deps
	@cmake -S . -B $(GCC_DIR) -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(GCC_DIR) -j $(JOBS)

build-clang: deps
	@cmake -S . -B $(CLANG_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DKICLASH_SANITIZE=ON >/dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS)

# Every suite twice: g++, then clang++ under AddressSanitizer + UndefinedBehaviorSanitizer.
test: build build-clang
	@echo "== g++ build =="
	@ctest --test-dir $(GCC_DIR) $(CTEST_FLAGS)
	@echo "== clang++ with AddressSanitizer + UndefinedBehaviorSanitizer =="
	@ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(CLANG_DIR) $(CTEST_FLAGS)

bench: build
	@for b in $(GCC_DIR)/bench_*; do echo "== $$b =="; $$b || exit 1; done

play: build
	@scripts/play $(GCC_DIR)/kiclash

clean:
	rm -rf build
