#pragma once
// Cuts the byte stream of one connection into whole requests, refusing
// anything that is not a well-formed request before buffering it.

#include "sbmidi/wire.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sbmidi {

struct Message {
    Request request;
    std::vector<std::uint8_t> payload;
};

class RequestReader {
public:
    // Takes the next bytes of the stream and appends every request they
    // complete to out. Returns false once the stream is broken; from then on
    // the connection is to be dropped and nothing more is taken.
    bool feed(std::span<const std::uint8_t> bytes, std::vector<Message>& out);

private:
    bool header_complete();

    std::vector<std::uint8_t> pending_;
    bool have_header_ = false;
    Request request_{};
    std::uint32_t length_ = 0;
    bool broken_ = false;
};

}  // namespace sbmidi
