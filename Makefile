# The two commands of the README. Each installs what the machine is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps test run build clean bench fuzz gallery

deps:
	@scripts/install-deps.sh

# The whole suite in the sanitizer build, every test case in its own process.
test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMORA_SANITIZE=ON -DLUMORA_UNITY=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 300

build: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_UNITY=ON
	cmake --build build/release -j $(JOBS)

# The client against the demo server started inside it; ARGS passes options (e.g. ARGS=--fresh-device).
run: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_UNITY=ON
	cmake --build build/release -j $(JOBS) --target lumora lumora-demo-server
	build/release/tools/lumora $(ARGS)

# Every benchmark program (bench/<name>.cpp is bench_<name>), built in Release with only what they
# need (the client program and the demo server for the program's own figures), then run in turn.
BENCHES := $(patsubst bench/%.cpp,bench_%,$(wildcard bench/*.cpp))
bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMORA_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target $(BENCHES) lumora lumora-demo-server
	@status=0; for b in $(BENCHES); do echo "== $$b"; build/bench/bench/$$b || status=1; done; exit $$status

# The gallery: every example script of the console (tools/lumora/scripts) run in its gallery mode,
# gathered into build/gallery/index.html: a picture of every screen reached with its storyboard
# identifier and the script line that reached it, and the registered screens no script reached.
# GALLERY_BUILD=test takes the sanitizer build instead of the release one.
GALLERY_BUILD ?= release
gallery:
	@scripts/install-deps.sh gallery
	@if [ "$(GALLERY_BUILD)" = test ]; then \
	  cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMORA_SANITIZE=ON; \
	else \
	  cmake -S . -B build/$(GALLERY_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi
	cmake --build build/$(GALLERY_BUILD) -j $(JOBS) --target lumora lumora-demo-server
	python3 scripts/gallery.py --lumora build/$(GALLERY_BUILD)/tools/lumora --jobs $(JOBS) build/gallery

# The reply fuzzers (clang's libFuzzer), one per area of the client (FUZZ_AREAS, all by default),
# each for FUZZ_SECONDS, one after the other. An area's fuzzer starts from fuzz/corpus/<area> and the
# hostile replies of fuzz/corpus/hostile; new inputs go to build/fuzz/corpus/<area>, a crashing one
# to build/fuzz/<area>/crash-*. Each runs inside build/fuzz/<area>, where its job writes its log
# (fuzz-0.log, whose last lines give the runs). Replays of every corpus run in `make test`.
# Assertions stay on (no NDEBUG) for the fuzzers to meet; -O1 runs fast enough and builds quickly.
FUZZ_SECONDS ?= 600
FUZZ_AREAS ?= login shared information interaction management organization personal activity study
fuzz:
	@scripts/install-deps.sh fuzz
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DLUMORA_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_reply_,$(FUZZ_AREAS))
	@for area in $(FUZZ_AREAS); do \
	  mkdir -p build/fuzz/corpus/$$area build/fuzz/$$area || exit 1; \
	  echo "fuzz: $$area for $(FUZZ_SECONDS) s"; \
	  (cd build/fuzz/$$area && ../fuzz_reply_$$area -max_total_time=$(FUZZ_SECONDS) -jobs=1 -workers=1 \
	    -max_len=65536 -artifact_prefix=./ ../corpus/$$area ../../../fuzz/corpus/$$area \
	    ../../../fuzz/corpus/hostile) || { tail -n 40 build/fuzz/$$area/fuzz-0.log; exit 1; }; \
	  tail -n 1 build/fuzz/$$area/fuzz-0.log; \
	done

clean:
	rm -rf build
