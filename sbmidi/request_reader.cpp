/*
 * Turns stream pieces of any size into requests with a two-state loop: pending_ gathers first a
 * header, then that header's payload, and have_header_ tells which. The header is checked as soon
 * as it is whole, so pending_ never grows past the limit of its request.
 */
#include "sbmidi/request_reader.h"

#include <algorithm>
#include <optional>

namespace sbmidi {

namespace {

// The payload limit of each known request; nothing for an unknown one.
std::optional<std::uint32_t> payload_limit(std::uint8_t code) {
    switch (static_cast<Request>(code)) {
    case Request::song: return song_limit;
    case Request::play: return 0;
    case Request::watch_game: return 4;
    case Request::status: return 0;
    }
    return std::nullopt;
}

bool exact_length_required(Request r) { return r == Request::watch_game; }

}  // namespace

bool RequestReader::header_complete() {
    auto limit = payload_limit(pending_[0]);
    // The code is the first byte and the little-endian length follows it, so pending_ must hold a
    // whole header here.
    std::uint32_t length = from_little_endian(&pending_[1]);
    if (!limit || length > *limit) return false;
    request_ = static_cast<Request>(pending_[0]);
    if (exact_length_required(request_) && length != *limit) return false;
    length_ = length;
    have_header_ = true;
    pending_.clear();
    return true;
}

bool RequestReader::feed(std::span<const std::uint8_t> bytes, std::vector<Message>& out) {
    if (broken_) return false;
    // The second condition finishes a request without payload, such as play, when its header was
    // the last of the bytes.
    while (!bytes.empty() || (have_header_ && pending_.size() == length_)) {
        std::size_t wanted = (have_header_ ? length_ : header_size) - pending_.size();
        std::size_t take = std::min(wanted, bytes.size());
        pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(take));
        bytes = bytes.subspan(take);
        if (!have_header_) {
            if (pending_.size() < header_size) break;
            if (!header_complete()) {
                broken_ = true;
                // Requests completed earlier in this call stay in out.
                return false;
            }
        } else if (pending_.size() == length_) {
            out.push_back({request_, std::move(pending_)});
            pending_.clear();
            have_header_ = false;
        }
    }
    return true;
}

}  // namespace sbmidi
