// The save file's cipher: DES-CBC with PKCS#7 padding, key and initialisation
// vector both the key's bytes, carried as Base64 text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/storage/cipher.h"

class DES {
 public:
  // Enciphers the message's UTF-8 bytes under the key's ASCII bytes; Base64 out.
  static std::string EncryptToBase64(std::string_view message, std::string_view key);
  // Base64 in, deciphered text out.
  static std::string DecryptFromBase64(std::string_view base64, std::string_view key);

  static engine::Bytes Encrypt(std::span<const std::uint8_t> messageBytes, std::span<const std::uint8_t> passwordBytes);
  // The bytes decoded as UTF-8, each ill-formed piece as U+FFFD: a stray byte in
  // a key the game ignores costs nothing, and one anywhere else spoils the JSON.
  static std::string Decrypt(std::span<const std::uint8_t> encryptedMessageBytes,
                             std::span<const std::uint8_t> passwordBytes);
};
