# Two entry points: `make run` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
ASAN_DIR := build/asan
XVFB := xvfb-run -a -s "-screen 0 1920x1080x24"

.PHONY: deps release run test bench clean

deps:
	@bash scripts/install-deps

release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORBIX_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	cd $(RELEASE_DIR) && ./zindral

test: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIX_SANITIZE=ON -DORBIX_BENCH=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && SDL_AUDIODRIVER=dummy $(XVFB) ctest --output-on-failure -j $(JOBS)

bench: release
	cd $(RELEASE_DIR) && for b in bench/bench_*; do [ -x "$$b" ] && $(XVFB) "$$b"; done

clean:
	rm -rf build
