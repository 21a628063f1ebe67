// Leaves a function without the fuzz build's coverage and comparison hooks.
// For tight loops whose branches tell the fuzzer nothing about the input (a
// scan over a padded string, the rounds of a password spin) but whose hooks
// cost more than the rest of an input's work.
#pragma once

// Never inlined: the hooks are added after inlining, so a copy inlined into
// an instrumented caller would carry them after all.
#if defined(__clang__)
#define ZENDREL_NO_COVERAGE_HOOKS __attribute__((no_sanitize("coverage"), noinline))
#else
#define ZENDREL_NO_COVERAGE_HOOKS
#endif
