/*
 * Checks how the text of a picture file becomes 16-bit words in the caller's buffer. The text
 * holds two unused numbers, then N, then the words 0 to N, and the reader returns the index of the
 * last word read, or -1 if there is none. Buffers filled with 9 beforehand show which entries a
 * read left alone. Broken input is expected to end in a FatalError, whose message the tests
 * compare.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "console/picture_file.h"

namespace {

// Gives the message of the FatalError, or an empty string when the read succeeds, so a case that
// expects a message fails if nothing is thrown.
std::string fatal_of(const std::string& bytes, std::size_t buffer_words) {
    std::vector<std::int16_t> buffer(buffer_words);
    try {
        read_picture_words(bytes, buffer);
    } catch (const FatalError& error) {
        return error.message;
    }
    return "";
}

}  // namespace

TEST(PictureFile, ReadsTheWordsByTheFieldRule) {
    // Line ends, commas and blanks all separate numbers; the first two are unused.
    std::array<std::int16_t, 6> buffer{9, 9, 9, 9, 9, 9};
    // 7 and -3 are skipped and 2 is N, so three words are stored and the result is 2, an index and
    // not a count.
    EXPECT_EQ(read_picture_words("7 -3\r\n2\r\n8,1\n4\r\n", buffer), 2);
    EXPECT_EQ(buffer, (std::array<std::int16_t, 6>{8, 1, 4, 9, 9, 9}));
    EXPECT_EQ(read_picture_words("0,0,3,16 1 -32768 , 32767", buffer), 3);
    EXPECT_EQ(buffer[2], -32768);
    EXPECT_EQ(buffer[3], 32767);
}

TEST(PictureFile, NIsTheEndOfACountedLoop) {
    // Words 0 to N, a fraction of N adding none; below 0 nothing is read.
    struct Case {
        const char* n;
        int last_read;
    };
    // N is rounded down, not towards zero: 2.6 gives 2, but -0.4 gives -1, so not even word 0 is
    // read.
    for (const Case c : {Case{"2", 2}, Case{"2.6", 2}, Case{"2.5", 2}, Case{"1.4", 1}, Case{"0", 0}, Case{"-0.5", -1},
                         Case{"-0.4", -1}, Case{"-3", -1}, Case{"5.9", 5}}) {
        std::array<std::int16_t, 6> buffer{9, 9, 9, 9, 9, 9};
        EXPECT_EQ(read_picture_words(std::string("0,0,") + c.n + ",8,1,4,5,6,7,99", buffer), c.last_read) << c.n;
        const std::array<std::int16_t, 6> words{8, 1, 4, 5, 6, 7};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(buffer[static_cast<std::size_t>(i)], i <= c.last_read ? words[static_cast<std::size_t>(i)] : 9)
                << c.n << " word " << i;
        }
    }
    // Three words for 2.6, so a file of three is whole.
    std::array<std::int16_t, 3> three{};
    EXPECT_EQ(read_picture_words("0,0,2.6,8,1,4", three), 2);
}

TEST(PictureFile, ALargestPictureFillsItsBufferExactly) {
    // 64 × 64 pixels are 2 + 2048 words: N = 2049, the small buffer's last index.
    std::string file = "0\r\n0\r\n2049\r\n512\r\n64\r\n";
    for (int i = 0; i < 2048; ++i) {
        file += "1028\r\n";
    }
    std::array<std::int16_t, 2050> small{};
    EXPECT_EQ(read_picture_words(file, small), 2049);
    EXPECT_EQ(small[2049], 1028);
    // The first twelve characters are the fields 0, 0 and 2049 with their line ends. Cutting them
    // off lets N become 2050, one above the last index of 2050 words.
    EXPECT_EQ(fatal_of("0,0,2050," + file.substr(12), 2050), fatal::subscript_out_of_range);
    std::array<std::int16_t, 4098> large{};
    EXPECT_EQ(read_picture_words(file, large), 2049);
}

TEST(PictureFile, BrokenFilesAreFatal) {
    struct Case {
        const char* bytes;
        const char* message;
    };
    const Case cases[] = {
        {"0\r\n0\r\n2\r\n8\r\n1\r\n", fatal::input_past_end},  // a word short
        {"0\r\n0\r\n", fatal::input_past_end},
        {"", fatal::input_past_end},
        {"0,0,2,8,1,32768", fatal::overflow},
        {"0,0,2,8,1,-32769", fatal::overflow},
        {"0,0,2,8,1,4x", fatal::type_mismatch},
        {"0,0,9,8,1,4", fatal::subscript_out_of_range},  // refused before a word is read
        {"0,0,1e9,8,1,4", fatal::subscript_out_of_range},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fatal_of(c.bytes, 6), c.message) << c.bytes;
    }
}
