// DES-CBC with PKCS#7 padding, and standard Base64: the encodings of the
// engine's storage. DES is long broken; it is here because the game's save
// format is defined with it, not to keep secrets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kDesKeySize = 8;
inline constexpr std::size_t kDesBlockSize = 8;

// Enciphers `plain` after PKCS#7 padding: n bytes give 8 * (n / 8 + 1) bytes.
// `key` and `iv` must be 8 bytes each; the key's parity bits are ignored.
// A weak or semi-weak DES key (one of the 16 whose schedule makes the cipher
// its own inverse or close to it) is refused like a key of the wrong size,
// as other DES libraries do. No key of 8 printable ASCII characters is weak:
// every weak key has bytes below 0x20 or above 0x7E.
// Throws PlatformError for a bad key or iv.
Bytes desCbcEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                    std::span<const std::uint8_t> iv);

// The inverse: throws PlatformError for a bad key or iv, a length that is not
// a whole, non-zero number of blocks, or padding that is not PKCS#7 (the usual
// sign of a wrong key or a damaged text).
Bytes desCbcDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                    std::span<const std::uint8_t> iv);

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding) on one line, no line breaks.
std::string base64_encode(std::span<const std::uint8_t> bytes);

// Decodes standard Base64, skipping spaces, tabs, CR and LF. Throws
// PlatformError for any other character outside the alphabet, misplaced or
// missing "=" padding, a text that stops inside a 4-character group, or
// stray bits in the last character (the text is not one an encoder writes).
Bytes base64_decode(std::string_view text);

// Bytes of a text and back, unchanged (ASCII and UTF-8 texts are their bytes).
Bytes toBytes(std::string_view text);
std::string toText(std::span<const std::uint8_t> bytes);

}  // namespace engine
