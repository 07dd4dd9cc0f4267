// The save file's cipher on the engine's DES-CBC and Base64. Every failure
// (bad Base64, wrong key, damaged text) is the engine's PlatformError.
#include "spellstride/shell/DES.h"

std::string DES::EncryptToBase64(std::string_view message, std::string_view key) {
  return engine::base64_encode(Encrypt(engine::to_bytes(message), engine::to_bytes(key)));
}

std::string DES::DecryptFromBase64(std::string_view base64, std::string_view key) {
  return Decrypt(engine::base64_decode(base64), engine::to_bytes(key));
}

engine::Bytes DES::Encrypt(std::span<const std::uint8_t> messageBytes,
                           std::span<const std::uint8_t> passwordBytes) {
  return engine::des_cbc_encrypt(messageBytes, passwordBytes, passwordBytes);
}

std::string DES::Decrypt(std::span<const std::uint8_t> encryptedMessageBytes,
                         std::span<const std::uint8_t> passwordBytes) {
  return engine::to_text(
      engine::des_cbc_decrypt(encryptedMessageBytes, passwordBytes, passwordBytes));
}
