// DES-CBC, PKCS#7 and Base64 on Debian's nettle.
#include "engine/storage/cipher.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/storage/platform_error.h"

namespace engine {
namespace {

// Wraps nettle's DES, CBC and Base64 calls in functions that work on whole buffers and report bad
// input by throwing PlatformError. Both cipher directions begin in setUp(), which checks the key
// and IV and builds a fresh DesCbc, so no chaining state carries over from one call to the next.
// Encryption pads and then enciphers; decryption deciphers, then checks and strips the padding.
static_assert(kDesKeySize == DES_KEY_SIZE && kDesBlockSize == DES_BLOCK_SIZE);

struct DesCbc {
  des_ctx cipher{};
  // A copy of the caller's IV, because nettle's CBC functions overwrite it with the last cipher
  // block as they run.
  std::array<std::uint8_t, DES_BLOCK_SIZE> iv{};
};

DesCbc setUp(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
  if (key.size() != DES_KEY_SIZE) {
    throw PlatformError("CIPHER: A DES key has 8 bytes, this one has " + std::to_string(key.size()));
  }
  if (iv.size() != DES_BLOCK_SIZE) {
    throw PlatformError("CIPHER: A DES initialisation vector has 8 bytes, this one has " + std::to_string(iv.size()));
  }
  DesCbc des;
  if (des_set_key(&des.cipher, key.data()) == 0) {
    throw PlatformError("CIPHER: The key is a weak DES key; choose another");
  }
  std::copy(iv.begin(), iv.end(), des.iv.begin());
  return des;
}

// nettle's cipher callback type, without casting des_encrypt's own signature.
void encryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

void decryptBlocks(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isBase64(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
}

std::string describe(char c) {
  char hex[8];
  // Where char is signed, a byte such as 0xC3 would be widened to 0xFFFFFFC3 without the cast.
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(c));
  return hex;
}

}  // namespace

Bytes desCbcEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                    std::span<const std::uint8_t> iv) {
  DesCbc des = setUp(key, iv);
  // Ranges from 1 to 8, never 0: 5 bytes gain three bytes of value 3, and 8 bytes gain a whole
  // block of eight 8s, so decryption has padding to strip in either case.
  const std::size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
  Bytes padded(plain.begin(), plain.end());
  padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
  Bytes out(padded.size());
  cbc_encrypt(&des.cipher, encryptBlocks, DES_BLOCK_SIZE, des.iv.data(), padded.size(), out.data(), padded.data());
  return out;
}

Bytes desCbcDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                    std::span<const std::uint8_t> iv) {
  DesCbc des = setUp(key, iv);
  // Refusing empty input here is also what makes out.back() valid below.
  if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) {
    throw PlatformError("CIPHER: " + std::to_string(cipher.size()) +
                        " bytes are not a whole number of 8-byte DES blocks");
  }
  Bytes out(cipher.size());
  cbc_decrypt(&des.cipher, decryptBlocks, DES_BLOCK_SIZE, des.iv.data(), cipher.size(), out.data(), cipher.data());
  const std::uint8_t pad = out.back();
  bool padded = pad >= 1 && pad <= DES_BLOCK_SIZE;
  // The range check above keeps the index inside out, which holds at least one block. With pad 3,
  // an ending of 03 03 03 passes, while 01 03 03 fails on the third step.
  for (std::size_t i = 0; padded && i < pad; ++i) padded = out[out.size() - 1 - i] == pad;
  if (!padded) throw PlatformError("CIPHER: Bad PKCS#7 padding (wrong key or damaged data)");
  out.resize(out.size() - pad);
  return out;
}

std::string base64_encode(std::span<const std::uint8_t> bytes) {
  // Four characters for each started group of 3 bytes, so 4 bytes give 8; the raw encoder writes
  // no terminating zero.
  std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(text.data(), bytes.size(), bytes.data());
  return text;
}

Bytes base64_decode(std::string_view text) {
  // nettle skips more white space than ours (form feeds) and says nothing of
  // where a text goes wrong, so the characters are checked here first.
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isSkipped(c)) continue;
    if (!isBase64(c)) {
      // The offset counts from the start of the caller's text, skipped white space included.
      throw PlatformError("BASE64: Character " + describe(c) + " at offset " + std::to_string(i) + " is not Base64");
    }
    kept.push_back(c);
  }
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // An upper bound: "QUI=" reserves 3 bytes but decodes to 2, and the resize at the end trims to
  // the length nettle reports.
  Bytes out(BASE64_DECODE_LENGTH(kept.size()));
  std::size_t length = out.size();
  if (base64_decode_update(&ctx, &length, out.data(), kept.size(), kept.data()) == 0) {
    throw PlatformError("BASE64: Misplaced '=' padding or stray bits before it");
  }
  // The update step accepts a text cut short, such as "QUI"; its leftover bits show up only here.
  if (base64_decode_final(&ctx) == 0) {
    throw PlatformError("BASE64: The text ends inside a 4-character group");
  }
  out.resize(length);
  return out;
}

Bytes toBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string toText(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace engine
