# Ki Clash: `make play` to play, `make test` to build and run every test.
JOBS ?= $(shell nproc)
GCC_DIR := build/gcc
CLANG_DIR := build/clang-asan
TSAN_DIR := build/tsan
FUZZ_DIR := build/fuzz
CTEST_FLAGS := --output-on-failure -j $(JOBS)
FUZZERS := heroes bosses levels automation ads battle
FUZZ_SECONDS ?= 300
SAN_ENV := ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1

WEB_BUILD := build/web-build
WEB_SITE := build/web
HOST ?= 127.0.0.1
PORT ?= 8080
# Debian's emcc needs acorn from Debian's node modules when another node is first on PATH.
WEB_ENV := NODE_PATH=/usr/share/nodejs

.PHONY: play test test-web bench deps build web web-build build-clang build-tsan build-fuzz fuzz fuzz-smoke soak screenshots clean

deps:
	@scripts/deps --check >/dev/null || scripts/deps

build: deps
	@cmake -S . -B $(GCC_DIR) -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(GCC_DIR) -j $(JOBS)

build-clang: deps
	@cmake -S . -B $(CLANG_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DKICLASH_SANITIZE=ON >/dev/null
	@cmake --build $(CLANG_DIR) -j $(JOBS)

# The ad network reports from a worker thread: its suite also runs under ThreadSanitizer.
build-tsan: deps
	@cmake -S . -B $(TSAN_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target test_ads

build-fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKICLASH_FUZZ=ON \
		-DKICLASH_SANITIZE=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))

# Each fuzzer for FUZZ_SECONDS, all at once, under ASan + UBSan, seeded with the shipped catalogues.
fuzz: build-fuzz
	@scripts/fuzz $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZERS)

fuzz-smoke: build-fuzz
	@scripts/fuzz $(FUZZ_DIR) 20 $(FUZZERS)

# Every suite twice: g++, then clang++ under AddressSanitizer + UndefinedBehaviorSanitizer;
# then the ad suite under ThreadSanitizer and each fuzzer for 20 s.
test: build build-clang build-tsan
	@echo "== g++ build =="
	@ctest --test-dir $(GCC_DIR) $(CTEST_FLAGS)
	@echo "== clang++ with AddressSanitizer + UndefinedBehaviorSanitizer =="
	@$(SAN_ENV) ctest --test-dir $(CLANG_DIR) $(CTEST_FLAGS)
	@echo "== ad suite under ThreadSanitizer =="
	@TSAN_OPTIONS=halt_on_error=1 $(TSAN_DIR)/test_ads --gtest_brief=1
	@$(MAKE) --no-print-directory fuzz-smoke
	@$(MAKE) --no-print-directory test-web

# The browser build in headless Chromium, every press a real touch; screenshots in build/web-shots/.
test-web: web-build
	@echo "== the browser build in headless Chromium =="
	@ctest --test-dir $(WEB_BUILD) $(CTEST_FLAGS)

# The long soak: a million frames of the seeded monkey.
soak: build
	@SOAK_FRAMES=1000000 $(GCC_DIR)/test_soak --gtest_brief=1

bench: build
	@for b in $(GCC_DIR)/bench_*; do echo "== $$b =="; $$b || exit 1; done
	@if [ -f $(WEB_SITE)/kiclash.wasm ]; then echo "== bench/web_cpu.py =="; /usr/bin/python3 bench/web_cpu.py $(WEB_SITE); fi
	@if [ -f $(WEB_SITE)/kiclash.wasm ]; then echo "== bench/web_page.py =="; /usr/bin/python3 bench/web_page.py $(WEB_SITE); \
	echo "== bench/web_advert.py =="; /usr/bin/python3 bench/web_advert.py $(WEB_SITE); \
	else echo "(no browser build in $(WEB_SITE): make web-build to measure it too)"; fi

screenshots: build
	@scripts/screenshots $(GCC_DIR)/kiclash build/screenshots
	@$(GCC_DIR)/kiclash_cast_sheet build/screenshots/cast_sheet.png

# The browser build: the libraries once per machine (scripts/web-deps), the game into build/web/.
# A new recipe builds the libraries into a new folder: the configuration found in the old one goes.
web-build:
	@scripts/web-deps --check >/dev/null || scripts/web-deps
	@prefix=$$(scripts/web-deps --prefix); \
	if [ "$$(cat $(WEB_BUILD)/web-deps-prefix 2>/dev/null)" != "$$prefix" ]; then rm -f $(WEB_BUILD)/CMakeCache.txt; fi; \
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_PREFIX_PATH=$$prefix -DCMAKE_FIND_ROOT_PATH=$$prefix -DKICLASH_WEB_SITE=$(CURDIR)/$(WEB_SITE) >/dev/null && \
	echo "$$prefix" > $(WEB_BUILD)/web-deps-prefix
	@$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves build/web/ on HOST:PORT (HOST=0.0.0.0 to reach it from a phone on the same network).
web: web-build
	@scripts/web-serve $(WEB_SITE) $(HOST) $(PORT)

play: build
	@scripts/play $(GCC_DIR)/kiclash

clean:
	rm -rf build
