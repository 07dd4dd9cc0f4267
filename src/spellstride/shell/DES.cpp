// The save file's cipher on the engine's DES-CBC and Base64. Every failure
// (bad Base64, wrong key, damaged text) is the engine's PlatformError.
#include "spellstride/shell/DES.h"

#include "engine/storage/utf8_text.h"

std::string DES::EncryptToBase64(std::string_view message, std::string_view key) {
  return engine::base64_encode(Encrypt(engine::toBytes(message), engine::toBytes(key)));
}

std::string DES::DecryptFromBase64(std::string_view base64, std::string_view key) {
  return Decrypt(engine::base64_decode(base64), engine::toBytes(key));
}

engine::Bytes DES::Encrypt(std::span<const std::uint8_t> messageBytes, std::span<const std::uint8_t> passwordBytes) {
  return engine::desCbcEncrypt(messageBytes, passwordBytes, passwordBytes);
}

std::string DES::Decrypt(std::span<const std::uint8_t> encryptedMessageBytes,
                         std::span<const std::uint8_t> passwordBytes) {
  return engine::decodeUtf8(engine::desCbcDecrypt(encryptedMessageBytes, passwordBytes, passwordBytes));
}
