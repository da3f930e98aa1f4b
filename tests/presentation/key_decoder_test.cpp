/*
 * Feeds raw terminal bytes to a KeyDecoder and checks the key strings that come out. The helpers
 * drain a decoder until it has no key to give, which may leave an unfinished sequence inside it.
 * The tests build on that: whole inputs against a table, a lone Esc resolved by giving up the
 * wait, input cut in two, a large paste and pseudo-random bytes.
 */
#include "frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

namespace {

// Stops at the first empty result, which means "no key yet" as well as "no bytes left", so a
// caller may feed more or give up waiting and then drain again.
std::vector<std::string> decode_all(KeyDecoder& decoder) {
    std::vector<std::string> keys;
    while (auto key = decoder.next()) {
        keys.push_back(*key);
    }
    return keys;
}

// Never gives up waiting, so an input ending in an unfinished sequence yields only the keys before
// it.
std::vector<std::string> decode(const std::string& bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    return decode_all(decoder);
}

const std::string esc(1, keys::escape);
const std::string enter(1, keys::enter);
const std::string backspace(1, keys::backspace);

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> keys;
};

}  // namespace

TEST(KeyDecoder, TerminalSequencesGiveTheConsolesCodes) {
    // The NUL case passes its length because a plain literal would end at the first byte. The euro
    // case splits its literal because "\xaca" would be read as one hex escape.
    const std::vector<Case> cases = {
        {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {keys::up, keys::down, keys::right, keys::left}},
        {"arrows in application mode", "\x1bOA\x1bOB\x1bOC\x1bOD", {keys::up, keys::down, keys::right, keys::left}},
        {"arrows with modifiers", "\x1b[1;5A\x1b[1;2D", {keys::up, keys::left}},
        {"home and end", "\x1b[H\x1bOF\x1b[1~\x1b[7~\x1b[4~\x1b[8~",
         {keys::home, keys::end, keys::home, keys::home, keys::end, keys::end}},
        {"insert and delete", "\x1b[2~\x1b[3~", {keys::insert, keys::del}},
        {"keypad in application mode", "\x1bOp\x1bOt\x1bOy\x1bOM", {"0", "4", "9", enter}},
        {"keypad digits as typed", "1379", {"1", "3", "7", "9"}},
        {"both backspaces", "\x7f\x08", {backspace, backspace}},
        {"enter as CR or LF", "\r\n", {enter, enter}},
        {"NUL (Ctrl+Space) gives nothing", std::string("\0a", 2), {"a"}},
        {"function keys and page keys give nothing", "\x1b[15~\x1b[5~\x1bOP x", {" ", "x"}},
        {"pasted text in brackets", "\x1b[200~ab\x1b[201~", {"a", "b"}},
        {"Esc before a typed key", "\x1bq", {esc, "q"}},
        {"Esc before a sequence", "\x1b\x1b[A", {esc, keys::up}},
        {"UTF-8 letters become code page 437", "\xc3\xa9\xc3\x87", {std::string(1, '\x82'), std::string(1, '\x80')}},
        {"characters code page 437 lacks are dropped", "\xe2\x82\xac" "a", {"a"}},
        {"broken UTF-8 is dropped", "\xff\xc3(a", {"(", "a"}},
        {"a sequence broken by a control byte", "\x1b[12\x01z", {"\x01", "z"}},
        {"an endless sequence is dropped", "\x1b[" + std::string(100, '1') + "Az", {"z"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
    }
}

TEST(KeyDecoder, ALoneEscIsAKeyOnlyOnceNothingFollowsInTime) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_TRUE(decode_all(decoder).empty());
    EXPECT_TRUE(decoder.waiting_for_more());
    decoder.give_up_waiting();
    EXPECT_EQ(decode_all(decoder), std::vector<std::string>{esc});
    EXPECT_FALSE(decoder.waiting_for_more());

    // "ESC [" and "ESC O" may still become a sequence too.
    for (const std::string start : {"\x1b[", "\x1bO", "\x1b[1;"}) {
        // Only the first key is pinned down here; what becomes of the bytes after Esc is left
        // open.
        KeyDecoder partial;
        partial.feed(start);
        EXPECT_TRUE(decode_all(partial).empty()) << start;
        partial.give_up_waiting();
        const auto keys = decode_all(partial);
        ASSERT_FALSE(keys.empty()) << start;
        EXPECT_EQ(keys.front(), esc) << start;
    }
}

TEST(KeyDecoder, SequencesAndCharactersSplitAcrossReads) {
    const std::string bytes = "\x1b[1;5C\xc3\xa9\x1bOA" "a\x1b[3~";
    const std::vector<std::string> whole = decode(bytes);
    // Right, é, up, "a" and delete: five keys from 16 bytes.
    ASSERT_EQ(whole.size(), 5u);
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
        KeyDecoder decoder;
        decoder.feed(bytes.substr(0, cut));
        // Draining between the two feeds makes the decoder meet the cut. With cut 7, it holds \xc3
        // alone until \xa9 arrives.
        auto keys = decode_all(decoder);
        decoder.feed(bytes.substr(cut));
        for (auto& key : decode_all(decoder)) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, whole) << "cut at " << cut;
    }
}

TEST(KeyDecoder, AHugePasteComesThroughKeyByKey) {
    KeyDecoder decoder;
    std::size_t count = 0;
    for (int chunk = 0; chunk < 256; ++chunk) {
        decoder.feed(std::string(4096, 'a'));
        while (auto key = decoder.next()) {
            ASSERT_EQ(*key, "a");
            ++count;
        }
    }
    // 1,048,576 keys, one for each byte fed.
    EXPECT_EQ(count, 256u * 4096u);
    EXPECT_FALSE(decoder.waiting_for_more());
}

TEST(KeyDecoder, NoiseNeverHangsOrCrashes) {
    // The fixed seed makes each run repeat the same bytes, and the state carries over between
    // rounds so that they differ.
    std::uint32_t state = 12345;
    for (int round = 0; round < 200; ++round) {
        KeyDecoder decoder;
        std::string noise;
        for (int i = 0; i < 300; ++i) {
            state = state * 1103515245u + 12345u;
            // The top byte is used because the low bits of such a generator repeat after short
            // periods.
            noise.push_back(static_cast<char>(state >> 24));
        }
        decoder.feed(noise);
        decode_all(decoder);
        // Whatever the noise ends with, two rounds of giving up and draining must leave nothing
        // pending.
        decoder.give_up_waiting();
        decode_all(decoder);
        decoder.give_up_waiting();
        decode_all(decoder);
        EXPECT_FALSE(decoder.waiting_for_more());
    }
}
