#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/support/stepped_backend.h"

TEST(RandomNumbers, FirstValuesAfterProgramStart) {
    SteppedBackend backend;
    Console con(backend, Folders{});
    EXPECT_EQ(con.random().state(), 327680u);
    EXPECT_FLOAT_EQ(con.random_unit(), 1547971.0f / 16777216.0f);
    EXPECT_FLOAT_EQ(con.random_unit(), 5541498.0f / 16777216.0f);
    EXPECT_FLOAT_EQ(con.random_unit(), 7297877.0f / 16777216.0f);
}

TEST(RandomNumbers, SeedFromClockMixesTheTopWordsIntoBits8To23) {
    // 43200.0 is 0x40E5180000000000 as a double: 0x40E5 ^ 0x1800 = 0x58E5.
    SteppedBackend noon({}, 43200.0);
    Console con(noon, Folders{});
    con.seed_from_clock();
    EXPECT_EQ(con.random().state(), 0x58E5u << 8);
    con.random_unit();
    EXPECT_EQ(con.random().state(), 15724483u);

    // The clock reads hundredths as a float: 12345.67 becomes 12345.669921875,
    // 0x40C81CD5C0000000 as a double. The low byte of the state stays.
    RandomNumbers random;
    for (int i = 0; i < 5; ++i) {
        random.next_unit();
    }
    const auto low_byte = random.state() & 0xFFu;
    random.seed(static_cast<double>(12345.67f));
    EXPECT_EQ(random.state(), ((0x40C8u ^ 0x1CD5u) << 8) | low_byte);
}

TEST(RandomNumbers, ClockHasHundredths) {
    SteppedBackend backend({}, 3723.4567);
    Console con(backend, Folders{});
    EXPECT_FLOAT_EQ(con.clock_seconds(), 3723.45f);
}
