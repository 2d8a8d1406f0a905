/*
 * Turns the tables of cases.h into registered tests through one macro, so a front-end adds only
 * its driver class and a list of scales. The interaction cases become parameterized tests whose
 * parameter is an index into cases(), while the text, shape and line cases are looped over inside
 * three plain tests. In each, frontend::run does the work on a driver and hands back strings, and
 * every string becomes a non-fatal failure, so one bad check doesn't hide the others.
 */
#pragma once
// The table's cases as GoogleTest tests of one front-end: Each/<Suite>.Case/N,
// each case on a driver fresh from start-up, and <Suite>Text.EachFaceInsideItsBox,
// <Suite>Text.EachShapeIsItsBox and <Suite>Text.EachWrappedLabelBreaksAsSet at
// each of the given display scales.
#include "cases.h"
#include <gtest/gtest.h>
#include <string>

// Driver must be default-constructible, as each test body builds its own. The scales come last as
// variadic arguments and land in a braced list, so they must share one type: 1.0, 2.0 works, 1,
// 2.0 does not deduce. Range stops before its upper bound, so the indexes run from 0 to size() -
// 1. The face test makes a new driver for each scale and case; the shape and line tests keep one
// throughout, so what a run leaves on it is there for the next. The trace prints six decimals, as
// in "at 2.000000x".
#define GK_FRONTEND_TESTS(Suite, Driver, ...)                                                                          \
    class Suite : public testing::TestWithParam<std::size_t> {};                                                       \
    TEST_P(Suite, Case) {                                                                                              \
        const frontend::Case& c = frontend::cases()[GetParam()];                                                       \
        SCOPED_TRACE(std::string(c.name));                                                                             \
        Driver d;                                                                                                      \
        for (const std::string& f : frontend::run(c, d)) ADD_FAILURE() << f;                                           \
    }                                                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Each, Suite, testing::Range<std::size_t>(0, frontend::cases().size()));                   \
    TEST(Suite##Text, EachFaceInsideItsBox) {                                                                          \
        for (double scale : {__VA_ARGS__})                                                                             \
            for (const frontend::TextCase& c : frontend::textCases()) {                                                \
                SCOPED_TRACE("at " + std::to_string(scale) + "x");                                                     \
                Driver d;                                                                                              \
                for (const std::string& f : frontend::run(c, d, scale)) ADD_FAILURE() << f;                            \
            }                                                                                                          \
    }                                                                                                                  \
    TEST(Suite##Text, EachShapeIsItsBox) {                                                                             \
        Driver d;                                                                                                      \
        for (double scale : {__VA_ARGS__})                                                                             \
            for (const frontend::ShapeCase& c : frontend::shapeCases())                                                \
                for (const std::string& f : frontend::run(c, d, scale)) ADD_FAILURE() << f;                            \
    }                                                                                                                  \
    TEST(Suite##Text, EachWrappedLabelBreaksAsSet) {                                                                   \
        Driver d;                                                                                                      \
        for (double scale : {__VA_ARGS__})                                                                             \
            for (const frontend::LineCase& c : frontend::lineCases())                                                  \
                for (const std::string& f : frontend::run(c, d, scale)) ADD_FAILURE() << f;                            \
    }
