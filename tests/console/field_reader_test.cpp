/*
 * Feeds FieldReader short texts and checks how it splits them into text and number fields, and
 * which fatal message it gives for a bad field or at the end of the input.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/fatal_error.h"
#include "console/field_reader.h"

namespace {

// Takes a callable so that the throw happens inside the try. No error gives "", which matches none
// of the expected messages.
std::string fatal_message(auto&& read) {
    try {
        read();
    } catch (const FatalError& error) {
        return error.message;
    }
    return "";
}

}  // namespace

TEST(FieldReader, TextFields) {
    // After a closing quote the rest of the line is dropped, here " tail". The final field needs
    // no line end.
    FieldReader reader("  lead blanks go\r\nsplit,at comma\r\n\r\n\"quoted, with comma\" tail\r\nlf only\nlast");
    EXPECT_EQ(reader.read_text(), "lead blanks go");
    EXPECT_EQ(reader.read_text(), "split");
    EXPECT_EQ(reader.read_text(), "at comma");
    EXPECT_EQ(reader.read_text(), "");  // an empty line
    EXPECT_EQ(reader.read_text(), "quoted, with comma");
    EXPECT_EQ(reader.read_text(), "lf only");
    EXPECT_EQ(reader.read_text(), "last");
    EXPECT_EQ(fatal_message([&] { reader.read_text(); }), "Input past end of file");
}

TEST(FieldReader, NumberFields) {
    FieldReader reader("1,2,3\r\n 4 5\r\n-6.5 , 7\r\n1E3\r\n\r\n");
    // A blank separates numbers as a comma does, and " , " counts once: "-6.5 , 7" is two fields.
    // The empty line reads as 0.
    for (float expected : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, -6.5f, 7.0f, 1000.0f, 0.0f}) {
        EXPECT_FLOAT_EQ(reader.read_number(), expected);
    }
    EXPECT_EQ(fatal_message([&] { reader.read_number(); }), "Input past end of file");
}

TEST(FieldReader, BrokenFieldsAreFatal) {
    EXPECT_EQ(fatal_message([] { FieldReader("abc\r\n").read_number(); }), "Type mismatch");
    EXPECT_EQ(fatal_message([] { FieldReader("12abc\r\n").read_number(); }), "Type mismatch");
    // 1e99 is beyond a float's largest value, about 3.4e38.
    EXPECT_EQ(fatal_message([] { FieldReader("1e99\r\n").read_number(); }), "Overflow");
    EXPECT_EQ(fatal_message([] { FieldReader(std::string(40000, 'a')).read_text(); }), "Line buffer overflow");
    EXPECT_EQ(fatal_message([] { FieldReader("").read_text(); }), "Input past end of file");
    // Binary bytes are just characters of a text field.
    FieldReader binary(std::string("\x01\x00\xFF", 3));
    EXPECT_EQ(binary.read_text(), std::string("\x01\x00\xFF", 3));
}
