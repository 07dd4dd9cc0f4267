// The save file's cipher: fixed vectors under the default key and the padding rule.
#include "spellstride/shell/DES.h"

#include <gtest/gtest.h>

#include "engine/storage/platform_error.h"
#include "spellstride/shell/DESKeySetting.h"

namespace {

// Pins the save file's encryption to fixed texts under the default key, then checks the padding,
// the one-line base64 form and the refusal of wrong keys. A changed expected text means that
// existing saves can no longer be read.
const std::string kKey(DefaultDESKey);

TEST(DES, EnciphersLevelThreeToTheKnownText) {
  EXPECT_EQ(DES::EncryptToBase64(R"({"level":3,"Money":0})", kKey), "MHY3quNDpiOit4xLcyXipN0Q07vwd8Ha");
  EXPECT_EQ(DES::DecryptFromBase64("MHY3quNDpiOit4xLcyXipN0Q07vwd8Ha", kKey), R"({"level":3,"Money":0})");
}

TEST(DES, ANewRecordIsTwentyFourBytesAndThirtyTwoCharacters) {
  const std::string json = R"({"level":0,"Money":0})";
  // The JSON has 21 bytes; 3 bytes of padding make 24, which base64 turns into 32 characters.
  EXPECT_EQ(DES::Encrypt(engine::toBytes(json), engine::toBytes(kKey)).size(), 24u);
  EXPECT_EQ(DES::EncryptToBase64(json, kKey), "MHY3quNDpiNL0OS2dEibbM382vm1j9h0");
}

TEST(DES, SixteenBytesGetAWholePaddingBlock) {
  const std::string sixteen = R"({"level":123456})";
  ASSERT_EQ(sixteen.size(), 16u);
  // 16 is already a multiple of 8, so a whole block of padding is added and 24 bytes result.
  EXPECT_EQ(DES::Encrypt(engine::toBytes(sixteen), engine::toBytes(kKey)).size(), 24u);
  EXPECT_EQ(DES::EncryptToBase64(sixteen, kKey), "MHY3quNDpiP2XNVTzRdXhhroWkaN7JPt");
  EXPECT_EQ(DES::DecryptFromBase64("MHY3quNDpiP2XNVTzRdXhhroWkaN7JPt", kKey), sixteen);
}

TEST(DES, KeyIsAlsoTheInitialisationVector) {
  const engine::Bytes key = engine::toBytes(kKey);
  const engine::Bytes plain = engine::toBytes("any text");
  // With the key as the initialisation vector, equal text and key give equal cipher text, which is
  // what makes fixed vectors possible.
  EXPECT_EQ(DES::Encrypt(plain, key), engine::desCbcEncrypt(plain, key, key));
}

TEST(DES, TextIsOneLineHoweverLong) {
  const std::string base64 = DES::EncryptToBase64(std::string(500, 'x'), kKey);
  EXPECT_EQ(base64.find_first_of("\r\n"), std::string::npos);
  // 500 bytes are padded to 504, and 504 / 3 * 4 is 672.
  EXPECT_EQ(base64.size(), 672u);  // 504 bytes of cipher text
}

TEST(DES, AnotherKeyCannotReadIt) {
  const std::string base64 = DES::EncryptToBase64(R"({"level":3,"Money":0})", kKey);
  EXPECT_THROW(DES::DecryptFromBase64(base64, "Zz9!Zz9!"), engine::PlatformError);
}

TEST(DES, RefusesAKeyThatIsNotEightBytes) {
  // The key length is checked in both directions, here with 7 bytes.
  EXPECT_THROW(DES::EncryptToBase64("x", "seven77"), engine::PlatformError);
  EXPECT_THROW(DES::DecryptFromBase64("MHY3quNDpiOit4xLcyXipN0Q07vwd8Ha", ""), engine::PlatformError);
}

}  // namespace
