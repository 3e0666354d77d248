// GoogleTest assertions over recorded call streams, with a readable diff of
// expected against recorded calls.
#pragma once

#include <gtest/gtest.h>

#include "glrecorder.h"

namespace glrec {

// Success if both streams hold the same calls in the same order; otherwise a
// diff: the common head and tail folded, the differing middle shown as
// "-" expected and "+" recorded lines with their indices.
::testing::AssertionResult sameCalls(const std::vector<Call>& expected,
                                     const std::vector<Call>& recorded);

// Success if `stream` holds `part` as a contiguous run starting at `at`.
::testing::AssertionResult callsAt(const std::vector<Call>& stream, size_t at,
                                   const std::vector<Call>& part);

}  // namespace glrec

#define EXPECT_CALLS(expected, recorded) EXPECT_TRUE(::glrec::sameCalls((expected), (recorded)))
#define ASSERT_CALLS(expected, recorded) ASSERT_TRUE(::glrec::sameCalls((expected), (recorded)))
