# Two entry points: `make run` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
ASAN_DIR := build/asan
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 600
XVFB := xvfb-run -a -s "-screen 0 1920x1080x24"
# Where `make install` puts the game; DESTDIR stages it under another root (packaging).
PREFIX ?= /usr/local
DESTDIR ?=
# The build `make install` installs from: the release build, made first. Another build already
# made (GAME_BUILD=build/asan) is installed as it is, without building the release.
GAME_BUILD ?= $(RELEASE_DIR)

.PHONY: deps release run test bench soak fuzz docs clean install uninstall

deps:
	@bash scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBIX_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	cd $(RELEASE_DIR) && ./zindral

# The game with its media in $(PREFIX)/lib/zindral, `zindral` in $(PREFIX)/bin, the menu entry
# and the icons; `uninstall` removes exactly the files the last install from that build wrote.
install: $(if $(filter $(RELEASE_DIR),$(GAME_BUILD)),release)
	DESTDIR="$(DESTDIR)" cmake --install $(GAME_BUILD) --component zindral --prefix "$(PREFIX)"

uninstall:
	packaging/uninstall $(GAME_BUILD)/install_manifest_zindral.txt "$(DESTDIR)"

# Checks the format first; ends with the wall time of the build and of the tests.
test: deps
	@bash scripts/check-format || exit 1; \
	started=$$(date +%s); \
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIX_SANITIZE=ON -DORBIX_BENCH=OFF && \
	cmake --build $(ASAN_DIR) -j $(JOBS) || exit 1; \
	built=$$(date +%s); \
	(cd $(ASAN_DIR) && SDL_AUDIODRIVER=dummy $(XVFB) ctest --output-on-failure -j $(JOBS)); status=$$?; \
	ended=$$(date +%s); \
	echo "make test: build $$((built - started)) s, tests $$((ended - built)) s"; \
	exit $$status

bench: release
	cd $(RELEASE_DIR) && for b in bench/bench_*; do [ -x "$$b" ] && $(XVFB) "$$b"; done

# The game's autopilot flown for SOAK_MINUTES in a small window, one row a minute of what the
# process and the engine hold (also in build/release/soak.tsv); fails unless it stays level.
SOAK_MINUTES ?= 60
soak: release
	cd $(RELEASE_DIR)/bench && SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 640x360x24" \
		./soak_game --minutes $(SOAK_MINUTES) --table ../soak.tsv

# The command reference, written again from the public headers.
docs: release
	cp $(RELEASE_DIR)/docs/reference.md docs/reference.md

# The file-reader fuzz targets (clang), each run FUZZ_SECONDS; corpora are kept in $(FUZZ_DIR)/corpus.
fuzz: deps
	@bash scripts/install-deps clang libclang-rt-14-dev
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIX_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	fuzz/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf build
