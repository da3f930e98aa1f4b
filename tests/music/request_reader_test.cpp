// Cutting a connection's bytes into requests, and refusing broken streams.

#include "midi_writer.h"

#include "sbmidi/request_reader.h"

#include <gtest/gtest.h>

namespace {

using music_test::Bytes;
using sbmidi::Request;

// The length goes into the header as given and is not taken from the payload, so a test can
// announce more than it sends: message(4, 3, {1, 2}) promises three bytes and carries two.
Bytes message(std::uint8_t code, std::uint32_t length, const Bytes& payload = {}) {
    auto h = sbmidi::header(static_cast<Request>(code), length);
    Bytes out(h.begin(), h.end());
    music_test::append(out, payload);
    return out;
}

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) music_test::append(out, p);
    return out;
}

struct Outcome {
    std::vector<std::pair<Request, Bytes>> messages;
    bool well_formed;
    bool operator==(const Outcome&) const = default;
};

// Feeds the stream in pieces of the given size.
Outcome read_in_pieces(const Bytes& stream, std::size_t piece) {
    sbmidi::RequestReader reader;
    std::vector<sbmidi::Message> got;
    bool ok = true;
    // One reader takes the whole stream, so what it keeps between calls is tested too. A stream of
    // 10 bytes in pieces of 7 goes in as 7 and then 3, and the first refusal ends the feeding.
    for (std::size_t at = 0; at < stream.size() && ok; at += piece) {
        ok = reader.feed(std::span(stream).subspan(at, std::min(piece, stream.size() - at)), got);
    }
    Outcome out{{}, ok};
    for (auto& m : got) out.messages.emplace_back(m.request, m.payload);
    return out;
}

TEST(RequestReader, ReadsWellFormedRequestsHoweverTheyArrive) {
    // The longest song the reader takes; the next test has 65536 refused.
    Bytes song(65535, 0x5A);
    const std::pair<Bytes, std::vector<std::pair<Request, Bytes>>> cases[] = {
        {joined({message(4, 3, {1, 2, 3}), message(5, 0)}), {{Request::song, {1, 2, 3}}, {Request::play, {}}}},
        {joined({message(4, 0), message(5, 0)}), {{Request::song, {}}, {Request::play, {}}}},
        {message(4, 65535, song), {{Request::song, song}}},
        {message(6, 4, {0x39, 0x30, 0, 0}), {{Request::watch_game, {0x39, 0x30, 0, 0}}}},
        {joined({message(7, 0), message(7, 0)}), {{Request::status, {}}, {Request::status, {}}}},
        {message(4, 3, {1, 2}), {}},  // waits for the rest
    };
    for (const auto& [stream, messages] : cases) {
        // The first size hands over the stream in one call, size 1 cuts inside the header at each
        // byte, and 2 and 7 move the cuts across headers and payloads.
        for (std::size_t piece : {stream.size() + 1, std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
            EXPECT_EQ(read_in_pieces(stream, piece), (Outcome{messages, true})) << "pieces of " << piece;
        }
    }
}

TEST(RequestReader, RefusesBrokenStreamsAtTheHeader) {
    const std::pair<const char*, Bytes> cases[] = {
        {"unknown request", message(9, 0)},
        {"request 0", message(0, 0)},
        {"song over the limit", message(4, 65536)},
        {"song of four gigabytes", message(4, 0xFFFFFFFF)},
        {"play with a payload", message(5, 1, {0})},
        {"watch with three bytes", message(6, 3, {1, 2, 3})},
        {"status with a payload", message(7, 4, {0, 0, 0, 0})},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& [what, stream] : cases) {
        // Refused as soon as the header is in, before any payload is held.
        Bytes header(stream.begin(), stream.begin() + sbmidi::header_size);
        // No message and a refusal are expected from the header bytes alone, so each stream above
        // must be at least header_size long.
        EXPECT_EQ(read_in_pieces(header, 1), (Outcome{{}, false})) << what;
    }
}

TEST(RequestReader, KeepsWhatCameBeforeTheBreakAndTakesNothingAfter) {
    sbmidi::RequestReader reader;
    std::vector<sbmidi::Message> got;
    // All three messages arrive in one call: the play before the unknown code 9 is still handed
    // over although feed returns false, and the one behind it is not.
    EXPECT_FALSE(reader.feed(joined({message(5, 0), message(9, 0), message(5, 0)}), got));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].request, Request::play);
    // This request is well formed by itself, but a refusal is final for its reader.
    EXPECT_FALSE(reader.feed(message(5, 0), got));
    EXPECT_EQ(got.size(), 1u);
}

}  // namespace
