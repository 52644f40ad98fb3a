# Two entry points do all set-up on a fresh Debian 12 machine:
#   make run   installs what is missing, builds both programs and starts zambrolix
#   make test  installs what is missing, builds and runs every test, twice
#              (a normal build and one under AddressSanitizer and UBSan), then
#              runs the fuzz target for a bounded time
# WERROR=ON (as CI sets it) makes every compiler warning an error in all builds.

JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZED := build/sanitize
FUZZ := build/fuzz
FUZZ_SECONDS ?= 30
WERROR ?= OFF
CONFIGURE := -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)

.PHONY: deps build run test test-release test-sanitize fuzz bench clean

deps:
	scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE) $(CONFIGURE) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	$(RELEASE)/bin/zambrolix

test: deps test-release test-sanitize fuzz

test-release:
	cmake -S . -B $(RELEASE) $(CONFIGURE) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(RELEASE) -j $(JOBS)
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(SANITIZED) $(CONFIGURE) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
	cmake --build $(SANITIZED) -j $(JOBS)
	cd $(SANITIZED) && ctest --output-on-failure -j $(JOBS)

fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) $(CONFIGURE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZERS=ON
	cmake --build $(FUZZ) -j $(JOBS) --target option_parser_fuzzer
	mkdir -p $(FUZZ)/corpus
	$(FUZZ)/bin/option_parser_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -dict=tests/fuzz/options.dict $(FUZZ)/corpus tests/fuzz/seeds

# Under Xvfb, since the drawing benchmark opens a window.
bench: build
	for b in $(RELEASE)/bin/bench_*; do xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" $$b; done

clean:
	rm -rf build
