# Front door of the build. `make test` is what CI runs.
JOBS ?= $(shell nproc)
TEST_DIR := build/test
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
TSAN_DIR := build/tsan
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 60

# CI builds a fresh clone in another folder: let ccache match objects across
# checkouts by making paths relative to the tree.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# The tests' precompiled header can be cached only when ccache may ignore
# the time stamps it carries.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: all deps configure build test tsan bench run fuzz fuzz-build fuzz-run lint format format-check build-cost \
  build-cost-check clean

all: build

deps:
	@bash scripts/install-deps.sh

# The tests build with clang: with both sanitizers a batch of tests compiles
# in less than half of g++'s time, and the fuzz build's compiler checks every
# source on the way; the optimised builds below keep g++, and the test build
# checks the libraries' sources with g++ too (ZENDREL_GCC_CHECK).
# -g1 keeps the file and line of every frame, which sanitizer reports and
# failures need, and compiles the tests a quarter faster than full debug
# information; configure a build of your own with -g to inspect variables.
# Libraries and tests compile without optimisation: with the sanitizers a
# library batch takes 57 % of its time at -O1 (clang's -Og). The model and
# the layout, where the tests spend most of their time, are the exception
# (CMakeLists.txt compiles them at -O1 in this build).
TEST_COMPILER := clang++
TEST_CONFIG := -DCMAKE_CXX_COMPILER=$(TEST_COMPILER) -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DZENDREL_SANITIZE=ON -DZENDREL_TESTS=ON -DZENDREL_WERROR=ON \
  -DZENDREL_SHARED_LIBS=ON

# A test folder configured with another compiler (before the tests moved to
# clang) is configured afresh.
configure: deps
	@if [ -f $(TEST_DIR)/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*$(TEST_COMPILER)$$' \
	  $(TEST_DIR)/CMakeCache.txt; then rm -rf $(TEST_DIR); fi
	@if [ -f $(TEST_DIR)/CMakeCache.txt ] && ! grep -q '^ZENDREL_SHARED_LIBS:BOOL=ON$$' \
	  $(TEST_DIR)/CMakeCache.txt; then cmake -S . -B $(TEST_DIR) $(TEST_CONFIG) >/dev/null; fi
	@[ -f $(TEST_DIR)/build.ninja ] || cmake -S . -B $(TEST_DIR) -G Ninja $(TEST_CONFIG)

build: configure
	cmake --build $(TEST_DIR) -j $(JOBS)

test: format-check build
	@bash scripts/run-tests.sh $(TEST_DIR) $(JOBS)

# The engine and the tests labelled tsan (the layout worker against the UI
# thread, the caches filled from two threads, fields read from two threads,
# the events, the layout API's reads, the control and its views) under
# ThreadSanitizer, built by the tests' compiler. Not part of CI: run it
# before landing a change to the worker, the suspension protocol, the UI
# queue, the caches the worker fills, what reading the model writes, or what
# the control and the views do while it runs. A folder configured with another compiler is
# configured afresh. The widgets, dialogs and application tests run under it
# too: their control starts the worker.
TSAN_DIALOG_TESTS := $(foreach area,framework text tables search misc objects sections numbering \
  styles,zendrel_dialogs_$(area)_tests)

tsan: deps
	@if [ -f $(TSAN_DIR)/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*$(TEST_COMPILER)$$' \
	  $(TSAN_DIR)/CMakeCache.txt; then rm -rf $(TSAN_DIR); fi
	@[ -f $(TSAN_DIR)/build.ninja ] || cmake -S . -B $(TSAN_DIR) -G Ninja \
	  -DCMAKE_CXX_COMPILER=$(TEST_COMPILER) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DZENDREL_TSAN=ON -DZENDREL_TESTS=ON -DZENDREL_WERROR=ON
	cmake --build $(TSAN_DIR) -j $(JOBS) --target zendrel_platform_tests zendrel_model_tests \
	  zendrel_formatting_tests zendrel_fields_tests zendrel_layout_tests zendrel_layout_api_tests zendrel_views_tests \
	  zendrel_control_tests zendrel_widgets_tests zendrel_app_tests zendrel_dump_tool_tests \
	  $(TSAN_DIALOG_TESTS)
	cd $(TSAN_DIR) && ctest -L tsan --output-on-failure -j $(JOBS)

$(BENCH_DIR)/build.ninja: | deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DZENDREL_TESTS=OFF -DZENDREL_BENCH=ON

bench: deps $(BENCH_DIR)/build.ninja
	cmake --build $(BENCH_DIR) -j $(JOBS)
	$(BENCH_DIR)/zendrel_bench

# Zendrel itself, optimised, in its own folder: `make run` opens an empty
# document, `make run FILE=letter.rtf` a file.
RUN_DIR := build/run
FILE ?=

$(RUN_DIR)/build.ninja: | deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENDREL_TESTS=OFF

run: deps $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS) --target zendrel
	$(RUN_DIR)/zendrel $(FILE)

# What a cold build of the `make test` configuration costs, with the cache
# off, in build/cost (docs/BUILD.md has the budget it
# should stay under); build-cost-check builds the same without unity batches
# in build/cost-check, where a file that compiles only inside its batch fails.
# Not part of CI: each is a full cold build.
build-cost: deps
	JOBS=$(JOBS) bash scripts/build-cost.sh -- $(TEST_CONFIG)

build-cost-check: deps
	JOBS=$(JOBS) bash scripts/build-cost.sh --check -- $(TEST_CONFIG)

# Every fuzz/<area>/ target built with clang, libFuzzer and both sanitizers,
# then run for FUZZ_SECONDS on a corpus in the build folder that starts from
# the seeds (and the folders fuzz/<area>/seed-folders names), with the
# keywords of fuzz/<area>/dictionary when there is one and the libFuzzer
# options of fuzz/<area>/options (such as a smaller -max_len where a long
# input only repeats what a short one does); an input may take
# 10 s and the process 2 GB. The tests' leak suppressions apply: without
# them the font library's known allocations fail the first target at its
# exit and stop the loop. The entropic power schedule is off: with the
# coverage of the whole program (some 40,000 edges) it spends nine tenths of
# a target's time weighing features, not running inputs. FUZZ_TARGETS picks the areas (all by default);
# `make fuzz-run` runs them without building, so that several runs can go
# side by side over one build: make fuzz-run FUZZ_TARGETS=rtf &
# make fuzz-run FUZZ_TARGETS=docx.
FUZZ_TARGETS ?= $(notdir $(patsubst %/,%,$(wildcard fuzz/*/)))
# The folder of real documents beside the project: when it is there, the
# whole-file modes of the doc, docx, rtf, html and paste targets start from
# its documents too, with the mode byte in front where a target needs one
# (scripts/fuzz-real-seeds.sh writes them into $(FUZZ_DIR)/real-seeds).
# Without it (as in CI) the targets run on their own seeds alone. It is
# looked for beside this tree, then beside the checkout whose repository
# this tree shares (a git worktree lives elsewhere); FUZZ_CORPUS=/path
# names another.
FUZZ_CORPUS ?= $(firstword $(wildcard $(CURDIR)/../shared/corpus \
  $(dir $(shell git -C $(CURDIR) rev-parse --path-format=absolute --git-common-dir 2>/dev/null))../shared/corpus))

$(FUZZ_DIR)/build.ninja: | deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DZENDREL_SANITIZE=ON -DZENDREL_FUZZ=ON -DZENDREL_TESTS=OFF

fuzz-build: deps $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS)

fuzz: fuzz-build
	$(MAKE) fuzz-run

fuzz-run:
	@if [ -z "$(FUZZ_CORPUS)" ] || [ ! -d "$(FUZZ_CORPUS)" ]; then \
	  echo "fuzz-run: no folder of real documents found beside the tree; the targets start from their"; \
	  echo "own seeds alone (make fuzz-run FUZZ_CORPUS=/path/to/corpus adds the documents of one)"; \
	fi
	set -e; for area in $(FUZZ_TARGETS); do \
	  dir=fuzz/$$area; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$area $(FUZZ_DIR)/artifacts/$$area; \
	  dict=$$([ -f $$dir/dictionary ] && echo -dict=$$dir/dictionary || true); \
	  extra=$$([ -f $$dir/seed-folders ] && cat $$dir/seed-folders || true); \
	  options=$$([ -f $$dir/options ] && cat $$dir/options || true); \
	  real=; if [ -n "$(FUZZ_CORPUS)" ] && [ -d "$(FUZZ_CORPUS)" ]; then \
	    bash scripts/fuzz-real-seeds.sh "$(FUZZ_CORPUS)" $(FUZZ_DIR)/real-seeds $$area; \
	    if [ -d $(FUZZ_DIR)/real-seeds/$$area ]; then real=$(FUZZ_DIR)/real-seeds/$$area; fi; \
	  fi; \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/LeakSuppressions.txt \
	  $(FUZZ_DIR)/zendrel_$${area}_fuzzer -entropic=0 -rss_limit_mb=2048 -timeout=10 $$dict $$options \
	    -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_DIR)/artifacts/$$area/ \
	    $(FUZZ_DIR)/corpus/$$area $$dir/seeds $$extra $$real; \
	done

# clang-tidy's exception-escape check over the libraries and programs: a
# destructor, a noexcept function, a Qt slot or event handler, a callback of
# the window system or a worker that lets an exception out ends the program.
# The sources are checked one by one (no unity batches) from the compile
# commands of build/lint, which is configured but never built. LINT_FILES
# narrows the run to sources matching a regular expression. Not part of CI:
# a full run parses every source once.
LINT_DIR := build/lint
LINT_FILES ?= /(platform|engine|formats|widgets|dialogs|app|tools)/

$(LINT_DIR)/compile_commands.json: | deps
	cmake -S . -B $(LINT_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	  -DZENDREL_TESTS=OFF -DZENDREL_UNITY=OFF -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

lint: deps $(LINT_DIR)/compile_commands.json
	run-clang-tidy -quiet -p $(LINT_DIR) -j $(JOBS) -header-filter='$(CURDIR)/.*' \
	  -config="{Checks: '-*,bugprone-exception-escape', WarningsAsErrors: '*'}" '$(LINT_FILES)'

# Tracked sources and new ones git does not ignore yet, so a file is formatted
# before its first commit.
SOURCES = git ls-files --cached --others --exclude-standard '*.h' '*.cpp'

format: deps
	$(SOURCES) | xargs clang-format -i

# Fails, naming each file, when a source is not formatted as `make format`
# would leave it.
format-check: deps
	$(SOURCES) | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
