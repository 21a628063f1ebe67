# Front door of the build. `make test` is what CI runs.
JOBS ?= $(shell nproc)
TEST_DIR := build/test
BENCH_DIR := build/bench

# CI builds a fresh clone in another folder: let ccache match objects across
# checkouts by making paths relative to the tree.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# The tests' precompiled header can be cached only when ccache may ignore
# the time stamps it carries.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps configure build test bench format format-check clean

all: build

deps:
	@bash scripts/install-deps.sh

# -g1 keeps the file and line of every frame, which sanitizer reports and
# failures need, and compiles the tests a quarter faster than full debug
# information; configure a build of your own with -g to inspect variables.
$(TEST_DIR)/build.ninja: | deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DZENDREL_SANITIZE=ON -DZENDREL_TESTS=ON \
	  -DZENDREL_WERROR=ON

configure: deps $(TEST_DIR)/build.ninja

build: configure
	cmake --build $(TEST_DIR) -j $(JOBS)

test: format-check build
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

$(BENCH_DIR)/build.ninja: | deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DZENDREL_TESTS=OFF -DZENDREL_BENCH=ON

bench: deps $(BENCH_DIR)/build.ninja
	cmake --build $(BENCH_DIR) -j $(JOBS)
	$(BENCH_DIR)/zendrel_bench

SOURCES = git ls-files '*.h' '*.cpp'

format: deps
	$(SOURCES) | xargs clang-format -i

# Fails, naming each file, when a source is not formatted as `make format`
# would leave it.
format-check: deps
	$(SOURCES) | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
