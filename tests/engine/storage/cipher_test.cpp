// DES-CBC with PKCS#7: known vectors, padding lengths and every way a text is refused.
#include "engine/storage/cipher.h"

#include <gtest/gtest.h>

#include "engine/storage/platform_error.h"

namespace engine {
namespace {

// Exercises desCbcEncrypt and desCbcDecrypt, first with fixed cipher texts, then with round trips,
// and last with input that must throw PlatformError. Most tests share this key and the zero IV, so
// a test that varies one argument leaves the rest valid. The padding tests build their cipher text
// with the encrypting call and cut it, because it would never write bad padding itself.
const Bytes kClassicKey = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
const Bytes kZeroIv(8, 0);

TEST(DesCbc, MatchesTheClassicDesVectorAndPadsAWholeBlock) {
  const Bytes plain = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  // The zero IV leaves the first block as plain DES would give it. The second block is padding
  // alone, eight bytes of 0x08, because a text that fills its last block still gets a pad.
  const Bytes expected = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05,
                          0x77, 0xA2, 0xA9, 0x30, 0x8F, 0x18, 0xD2, 0x7B};
  EXPECT_EQ(desCbcEncrypt(plain, kClassicKey, kZeroIv), expected);
  EXPECT_EQ(desCbcDecrypt(expected, kClassicKey, kZeroIv), plain);
}

TEST(DesCbc, EmptyPlaintextIsOnePaddingBlock) {
  const Bytes expected = {0xFD, 0xF2, 0xE1, 0x74, 0x49, 0x29, 0x22, 0xF8};
  EXPECT_EQ(desCbcEncrypt({}, kClassicKey, kZeroIv), expected);
  EXPECT_TRUE(desCbcDecrypt(expected, kClassicKey, kZeroIv).empty());
}

TEST(DesCbc, AsciiKeyAsIvMatchesAnotherImplementation) {
  const Bytes key = toBytes("qz7mk2wx");
  const Bytes cipher = desCbcEncrypt(toBytes(R"({"level":3,"Money":0})"), key, key);
  // The JSON text has 21 bytes, padded to 24, which gives 32 characters and no '='.
  EXPECT_EQ(base64_encode(cipher), "MHY3quNDpiOit4xLcyXipN0Q07vwd8Ha");
}

TEST(DesCbc, EveryLengthPadsToTheNextWholeBlockAndRoundTrips) {
  const Bytes key = toBytes("Ab3$x_9~");
  const Bytes iv = toBytes("12345678");
  // Lengths up to 33 cross four block boundaries, with a length on either side of each.
  for (std::size_t n = 0; n <= 33; ++n) {
    Bytes plain(n);
    // The factor is odd, so no two bytes of a text are equal and a swapped or repeated block would
    // show.
    for (std::size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 1);
    const Bytes cipher = desCbcEncrypt(plain, key, iv);
    // Seven bytes give one block, eight give two.
    EXPECT_EQ(cipher.size(), 8 * (n / 8 + 1)) << n << " bytes";
    EXPECT_EQ(desCbcDecrypt(cipher, key, iv), plain) << n << " bytes";
  }
}

TEST(DesCbc, TheIvChangesTheCipherText) {
  const Bytes plain = toBytes("same text");
  EXPECT_NE(desCbcEncrypt(plain, kClassicKey, kZeroIv), desCbcEncrypt(plain, kClassicKey, toBytes("otheriv!")));
}

TEST(DesCbc, RefusesKeysAndIvsOfTheWrongSize) {
  const Bytes plain = toBytes("x");
  EXPECT_THROW(desCbcEncrypt(plain, toBytes("short"), kZeroIv), PlatformError);
  EXPECT_THROW(desCbcEncrypt(plain, toBytes("ninechars"), kZeroIv), PlatformError);
  EXPECT_THROW(desCbcEncrypt(plain, kClassicKey, Bytes(7, 0)), PlatformError);
  // The cipher text is one whole block, so its length is no reason to refuse it.
  EXPECT_THROW(desCbcDecrypt(Bytes(8, 0), toBytes(""), kZeroIv), PlatformError);
}

TEST(DesCbc, RefusesWeakAndSemiWeakKeysWhateverTheirParityBits) {
  // DES ignores the lowest bit of each key byte, so a comparison that includes it would miss the
  // second key.
  const Bytes weak[] = {
      {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},
      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // the same key, parity bits cleared
      {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},
      {0x1F, 0x1F, 0x1F, 0x1F, 0x0E, 0x0E, 0x0E, 0x0E},
      {0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE, 0x01, 0xFE},  // semi-weak
  };
  for (const Bytes& key : weak) {
    EXPECT_THROW(desCbcEncrypt(toBytes("x"), key, kZeroIv), PlatformError);
    EXPECT_THROW(desCbcDecrypt(Bytes(8, 0), key, kZeroIv), PlatformError);
  }
}

TEST(DesCbc, RefusesLengthsThatAreNotWholeBlocks) {
  // Zero belongs here because even an empty plain text encrypts to one block.
  for (std::size_t n : {0, 1, 7, 9, 15, 17}) {
    EXPECT_THROW(desCbcDecrypt(Bytes(n, 0x41), kClassicKey, kZeroIv), PlatformError) << n;
  }
}

// The first cipher block of any encipherment decrypts, alone, to the first
// plain block: a way to make a text whose "padding" is whatever we choose.
Bytes one_block_ending(const Bytes& plain_block) {
  // The block must hold eight bytes. Encryption then returns sixteen, and the resize drops the
  // real padding block.
  Bytes cipher = desCbcEncrypt(plain_block, kClassicKey, kZeroIv);
  cipher.resize(8);
  return cipher;
}

TEST(DesCbc, RefusesPaddingThatIsNotPkcs7) {
  // The last byte claims the pad length and each byte it covers must repeat it: the fourth block
  // claims four, but holds a 0x05 among them.
  const Bytes bad_endings[] = {
      {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0x00},   // zero is never a pad length
      {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0x09},   // longer than a block
      {'a', 'b', 'c', 'd', 'e', 'f', 0x03, 0x02},  // bytes disagree
      {'a', 'b', 'c', 'd', 0x04, 0x04, 0x05, 0x04}, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 0xFF},
  };
  for (const Bytes& block : bad_endings) {
    EXPECT_THROW(desCbcDecrypt(one_block_ending(block), kClassicKey, kZeroIv), PlatformError);
  }
}

TEST(DesCbc, AcceptsEveryValidPadLength) {
  for (std::uint8_t pad = 1; pad <= 8; ++pad) {
    Bytes block(8, 'z');
    std::fill(block.end() - pad, block.end(), pad);
    const Bytes plain = desCbcDecrypt(one_block_ending(block), kClassicKey, kZeroIv);
    // A pad of 3 leaves five 'z', a pad of 8 leaves nothing.
    EXPECT_EQ(plain, Bytes(8 - pad, 'z')) << int{pad};
  }
}

TEST(DesCbc, AWrongKeyIsRefused) {
  const Bytes cipher = desCbcEncrypt(toBytes(R"({"level":3,"Money":0})"), kClassicKey, kZeroIv);
  // CBC carries no check of the key, so the refusal rests on garbled padding. About one wrong key
  // in 256 would leave a valid pad by chance, so another key or text here has to be tried first.
  EXPECT_THROW(desCbcDecrypt(cipher, toBytes("qz7mk2wx"), kZeroIv), PlatformError);
}

}  // namespace
}  // namespace engine
