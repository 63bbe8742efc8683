# make run: install what is missing, build, start the calculator.
# make test: install what is missing, build, run every test, then the unit tests
#            again under the address and undefined-behaviour sanitizers, and
#            a random run of 2,000 actions on the window under them.

PACKAGES := cmake g++ make libgtest-dev libbenchmark-dev libwxgtk3.2-dev libgtk-3-dev \
            libedit-dev libpng-dev xvfb xauth x11-utils openbox fonts-dejavu-core locales \
            dpkg-dev desktop-file-utils appstream mandoc
JOBS := $(shell nproc 2>/dev/null || echo 2)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build run test test-asan test-gui-asan clean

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

clean:
	rm -rf build build-asan build-gui-asan
