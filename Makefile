# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
FUZZ := build/fuzz
# The test command's fuzz run is fixed in seed and length, so it gives the same verdict each time;
# `make fuzz FUZZ_SECONDS=3600 FUZZ_RUNS=-1` explores for an hour.
FUZZ_SECONDS ?= 120
FUZZ_RUNS ?= 20000

.PHONY: run test deps build bench fuzz install uninstall format deb speech-test

run: build
	$(RELEASE)/kelvadro

test:
	tools/install-deps.sh
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	$(MAKE) --no-print-directory fuzz
	ctest --preset asan -j $(JOBS)

# The release preset builds in $(RELEASE).
build:
	tools/install-deps.sh --run-only
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

fuzz:
	fuzz/run.sh $(FUZZ) $(FUZZ_SECONDS) -seed=20261220 -runs=$(FUZZ_RUNS)

# Four whole games under the Orca screen reader, played as a person who listens to each answer
# to its end, decided from its speech alone; ten to thirteen minutes, so not part of `test`.
speech-test:
	tools/install-deps.sh --speech
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS) --target kelvadro
	tests/orca/speech_test.sh build/test/kelvadro build/speech-test

bench:
	tools/install-deps.sh --bench
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVADRO_BENCHMARKS=ON
	cmake --build build/bench -j $(JOBS)
	build/bench/bench/kelvadro_bench
	QT_QPA_PLATFORM=offscreen build/bench/bench/kelvadro_refill_bench

install: build
	cmake --install $(RELEASE)

# Removes exactly what the last `make install` installed, as its manifest lists it.
uninstall:
	cmake -DMANIFEST=$(RELEASE)/install_manifest.txt -P cmake/Uninstall.cmake

# The Debian package build/kelvadro_<version>_<arch>.deb, checked with lintian and started from a
# scratch root by an ordinary user.
deb:
	tools/install-deps.sh --deb
	JOBS=$(JOBS) tools/deb/build.sh build

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
