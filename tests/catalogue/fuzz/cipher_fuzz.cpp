// Fuzz target: the data-file cipher on any bytes under any passphrase. The first input byte gives
// the passphrase's length (taken from the following bytes); the rest is the data.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/cipher.h"
#include "catalogue/fuzz/fuzz_check.h"

namespace cratera::fuzz {

// Returns 1 when the passphrase was usable.
inline int FuzzCipher(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t passphraseLength = std::min<size_t>(data[0] % 24, size - 1);
  const std::string passphrase(reinterpret_cast<const char*>(data + 1), passphraseLength);
  const uint8_t* body = data + 1 + passphraseLength;
  const size_t bodySize = size - 1 - passphraseLength;
  const size_t whole = bodySize - bodySize % kCipherBlockBytes;

  // The fast path deciphers exactly as the one-block-at-a-time reference does.
  uint8_t key[16] = {};
  DeriveCipherKey(key, passphrase.c_str(), 0);
  const XteaKey xtea = XteaKeyFromBytes(key);
  std::vector<uint8_t> fast(whole + 1), reference(whole + 1);
  DecipherBlocks(body, fast.data(), whole / kCipherBlockBytes, xtea);
  DecipherBlocksReference(body, reference.data(), whole / kCipherBlockBytes, xtea);
  CRATERA_FUZZ_CHECK(std::memcmp(fast.data(), reference.data(), whole) == 0);

  // Deciphering whole blocks and enciphering them again gives the input back. (Some passphrases
  // only decipher: one starting with "/" has an empty first segment when enciphering.)
  std::vector<uint8_t> plain(whole + 1), again(whole + 1);
  if (!DecipherChain(body, plain.data(), whole, passphrase.c_str())) return 0;
  if (EncipherChain(plain.data(), again.data(), whole, passphrase.c_str())) {
    CRATERA_FUZZ_CHECK(std::memcmp(again.data(), body, whole) == 0);
  }

  // A length that is not whole blocks leaves the buffer as it was.
  std::vector<uint8_t> buffer(body, body + bodySize);
  if (DecipherBuffer(buffer.data(), buffer.size()) != 0) {
    CRATERA_FUZZ_CHECK(std::memcmp(buffer.data(), body, bodySize) == 0);
  }
  return 1;
}

}  // namespace cratera::fuzz

#ifndef CRATERA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cratera::fuzz::FuzzCipher(data, size);
  return 0;
}
#endif
