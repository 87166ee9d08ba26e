# Two commands set everything up: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test test-fast bench deps build build-test

play: deps build
	./build/velmire

# ctest runs each test in a process of its own; the whole binary then runs once more in one process,
# in a shuffled order, so that a test leaving state behind fails at once. The seed is printed to replay it.
test: deps build-test
	cd build-test && ctest --output-on-failure -j$(JOBS)
	@seed=$$(( $$(date +%s) % 99999 + 1 )); \
	echo "All tests in one process: velmire_tests --gtest_shuffle --gtest_random_seed=$$seed"; \
	cd build-test && ./velmire_tests --gtest_shuffle --gtest_random_seed=$$seed --gtest_brief=1

# The edit-compile-test loop: an optimised build without sanitizers, its tests in a few seconds.
test-fast:
	cmake -S . -B build-fast -DCMAKE_BUILD_TYPE=Release
	cmake --build build-fast -j$(JOBS)
	cd build-fast && ctest --output-on-failure -j$(JOBS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELMIRE_TESTS=OFF -DVELMIRE_BENCH=ON -DVELMIRE_LTO=ON
	cmake --build build-bench -j$(JOBS)
	@for b in build-bench/*_bench; do echo "== $$b"; $$b || exit 1; done

deps:
	@sh tools/install-deps

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMIRE_TESTS=OFF -DVELMIRE_LTO=ON
	cmake --build build -j$(JOBS)

build-test:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELMIRE_SANITIZE=ON
	cmake --build build-test -j$(JOBS)
