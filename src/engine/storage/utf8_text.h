// Bytes read as UTF-8 text the forgiving way, as platform text decoders do.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The bytes as UTF-8 text: well-formed text comes back unchanged, and each
// ill-formed piece (a stray byte, an overlong form, a surrogate, a sequence cut
// short) becomes one U+FFFD, the longest piece that could still have begun a
// character counting as one.
std::string decodeUtf8(std::span<const std::uint8_t> bytes);

}  // namespace engine
