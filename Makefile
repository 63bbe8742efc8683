# make run: install what is missing, build, start the calculator.
# make test: install what is missing, build, run every test, then the unit tests
#            again under the address and undefined-behaviour sanitizers, a random
#            run of 2,000 actions on the window under them, then each fuzz target
#            for a short while.
# make fuzz: run each fuzz target for FUZZ_SECONDS (default 600) seconds.

PACKAGES := cmake g++ make libgtest-dev libbenchmark-dev libwxgtk3.2-dev libgtk-3-dev \
            libedit-dev libpng-dev xvfb xauth x11-utils openbox fonts-dejavu-core locales \
            dpkg-dev desktop-file-utils appstream mandoc clang-14 libclang-rt-14-dev \
            libmuparser-dev
# The written LaTeX is checked by pdflatex and by KaTeX, which runs on node;
# the written web page by headless Chromium.
PACKAGES += nodejs texlive-latex-base chromium
# Copy is read back from the clipboard by xclip; the exported SVG drawn by librsvg.
PACKAGES += xclip librsvg2-bin
# The accessibility test reads the window through the screen readers' bus (libatspi),
# under a private session bus (dbus-run-session) and the accessibility bus.
PACKAGES += dbus dbus-daemon dbus-bin at-spi2-core libatspi2.0-dev
KATEX_DIR := tests/formats/katex
JOBS := $(shell nproc 2>/dev/null || echo 2)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

FUZZ_SECONDS ?= 600
FUZZ_TARGETS := session settings line_reader

.PHONY: all deps build run test test-asan test-gui-asan fuzz clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update && \
	    $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi
	@# the locale tests check that a German locale never changes how numbers are read or written
	@locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$$' || \
	    $(SUDO) localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "could not generate de_DE.UTF-8; its tests will be skipped"
	@# npm is looked for as a command: a node built elsewhere brings its own npm, which
	@# Debian's npm package would conflict with
	@command -v npm >/dev/null 2>&1 || \
	    { $(SUDO) apt-get update && \
	      $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm; } || \
	    echo "could not install npm; the KaTeX test will be skipped"
	@# KaTeX at the versions of its lock file, installed again only when the lock file changes
	@[ $(KATEX_DIR)/node_modules/.package-lock.json -nt $(KATEX_DIR)/package-lock.json ] || \
	    (cd $(KATEX_DIR) && npm ci --no-audit --no-fund) || \
	    echo "could not install KaTeX; its test will be skipped"

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $(JOBS)

# Without a display make stops with one line of its own ("Makefile:N: *** ...  Stop.")
# instead of the recipe failing, which would add make's "Error 1" line.
run: build
	$(if $(DISPLAY)$(WAYLAND_DISPLAY),,$(error no display found (DISPLAY and WAYLAND_DISPLAY are unset); build/quorvel-eval is the terminal version))
	@if [ -x build/quorvel ]; then ./build/quorvel; else echo "the window program is not built yet"; fi

test: build
	cd build && ctest --output-on-failure --timeout 900
	$(MAKE) test-asan
	$(MAKE) test-gui-asan
	$(MAKE) fuzz FUZZ_SECONDS=50

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_GUI=OFF -DQUORVEL_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure --timeout 900

# Only the random run's program is built with the window layer under the
# sanitizers; GTK and fontconfig keep memory to the end by design, so leaks
# are not reported (every other check stays on).
test-gui-asan: deps
	cmake -S . -B build-gui-asan -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF
	cmake --build build-gui-asan -j $(JOBS) --target quorvel_random_run
	cd build-gui-asan && ctest --output-on-failure -R '^random-run$$'

# Each target starts from its seeds in fuzz/corpus/<target> and keeps what it
# finds in build-fuzz/corpus/<target>; a fault stops the run and leaves its
# input in build-fuzz/ (crash-*, timeout-*, leak-*, oom-*).
fuzz: deps
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	      -DQUORVEL_FUZZ=ON -DQUORVEL_GUI=OFF -DQUORVEL_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p build-fuzz/corpus/$$t && \
	    echo "fuzz_$$t: $(FUZZ_SECONDS) s" && \
	    build-fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=1024 \
	        -print_final_stats=1 -artifact_prefix=build-fuzz/$$t- \
	        build-fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf build build-asan build-gui-asan build-fuzz
