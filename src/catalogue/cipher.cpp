#include "catalogue/cipher.h"

#include <climits>
#include <cstring>
#include <vector>

#include "shell/alerts.h"

namespace cratera {
namespace {

// XTEA constants (Needham and Wheeler, "Tea extensions", 1997): the key-schedule constant and
// the sum after 32 cycles, where deciphering starts.
constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr uint32_t kDecipherStartSum = 0xC6EF3720u;  // 32 × kDelta, modulo 2^32
constexpr int kCycles = 32;

// Position of each character in the key alphabet " _0123456789abcdefghijklmnopqrstuvwxyz",
// or -1 for a character outside it.
constexpr int keyAlphabetIndex(unsigned char c) {
  if (c == ' ') return 0;
  if (c == '_') return 1;
  if (c >= '0' && c <= '9') return 2 + (c - '0');
  if (c >= 'a' && c <= 'z') return 12 + (c - 'a');
  return -1;
}

constexpr bool isSpaceOrControl(unsigned char c) { return c >= 1 && c <= 32; }

uint32_t loadLittleEndian(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void storeLittleEndian(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// The whitening word of block `index`: block numbers are 32-bit, as the first word is.
uint32_t whitening(size_t index) { return static_cast<uint32_t>(index); }

uint32_t mix(uint32_t v) { return ((v << 4) ^ (v >> 5)) + v; }

// The 64 round keys of deciphering, in the order they are used: before cycle r's first
// half-round the sum is kDecipherStartSum - r·kDelta.
struct DecipherSchedule {
  uint32_t forV1[kCycles];
  uint32_t forV0[kCycles];
};

DecipherSchedule makeDecipherSchedule(const XteaKey& key) {
  DecipherSchedule schedule;
  uint32_t sum = kDecipherStartSum;
  for (int r = 0; r < kCycles; ++r) {
    schedule.forV1[r] = sum + key.words[(sum >> 11) & 3];
    sum -= kDelta;
    schedule.forV0[r] = sum + key.words[sum & 3];
  }
  return schedule;
}

// One pass of the chain: a direction and the key of one passphrase segment.
struct ChainStep {
  bool decipher;
  XteaKey key;
};

// Expands a passphrase into the passes that EncipherChain (`decipher` false) or DecipherChain
// (`decipher` true) make, in order. The rules, applied from the left:
//   encipher "s/rest" = E(s), then decipher "rest";
//   decipher "s/rest" = encipher "rest", then D(s);
//   decipher "/rest"  = encipher "rest";
// a trailing "/" with nothing after it ends the passphrase. So the passes of the segments met in
// encipher mode run first, in order, then those met in decipher mode, in reverse order: "k1/k2/k3"
// enciphers as E1 E3 D2 and deciphers as E2 D3 D1. Every key is derived before any pass runs,
// so an unusable segment fails the chain before it writes anything.
bool planChain(const char* passphrase, bool decipher, std::vector<ChainStep>& steps) {
  if (passphrase == nullptr || *passphrase == '\0') return false;
  std::vector<ChainStep> firstPasses;
  std::vector<ChainStep> lastPasses;  // run in reverse order
  const char* p = passphrase;
  bool decipherMode = decipher;
  for (;;) {
    if (decipherMode && *p == '/') {
      ++p;
      decipherMode = false;
      if (*p == '\0') return false;  // enciphering under an empty passphrase fails
      continue;
    }
    const char* end = std::strchr(p, '/');
    if (end == nullptr) end = p + std::strlen(p);
    const size_t segmentLength = static_cast<size_t>(end - p);
    if (segmentLength == 0 || segmentLength > INT_MAX) return false;
    uint8_t keyBytes[16];
    if (DeriveCipherKey(keyBytes, p, static_cast<int>(segmentLength)) == 0) return false;
    const ChainStep step{decipherMode, XteaKeyFromBytes(keyBytes)};
    (decipherMode ? lastPasses : firstPasses).push_back(step);
    if (*end != '/' || end[1] == '\0') break;
    p = end + 1;
    decipherMode = !decipherMode;
  }
  steps = std::move(firstPasses);
  steps.insert(steps.end(), lastPasses.rbegin(), lastPasses.rend());
  return true;
}

void runChain(const std::vector<ChainStep>& steps, const uint8_t* source, uint8_t* destination,
              size_t blockCount) {
  const uint8_t* from = source;
  for (const ChainStep& step : steps) {
    if (step.decipher) {
      DecipherBlocks(from, destination, blockCount, step.key);
    } else {
      EncipherBlocks(from, destination, blockCount, step.key);
    }
    from = destination;
  }
}

}  // namespace

int DeriveCipherKey(uint8_t key[16], const char* text, int length) {
  std::memset(key, 0, 16);
  if (text == nullptr) return 0;
  const size_t count = length > 0 ? static_cast<size_t>(length) : std::strlen(text);
  int n = 0;
  size_t i = 0;
  while (i < count) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (isSpaceOrControl(c)) {
      while (i < count && isSpaceOrControl(static_cast<unsigned char>(text[i]))) ++i;
      c = ' ';
    } else {
      ++i;
      if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    }
    const int index = keyAlphabetIndex(c);
    if (index < 0) continue;
    const uint8_t k = key[n % 16];
    key[n % 16] = static_cast<uint8_t>((k << 1) ^ (k >> 1) ^ index);
    ++n;
  }
  return n;
}

bool EncipherChain(const uint8_t* source, uint8_t* destination, size_t length,
                   const char* passphrase) {
  std::vector<ChainStep> steps;
  if (!planChain(passphrase, false, steps)) return false;
  // A trailing partial block cannot be enciphered; refuse rather than leave plain bytes behind.
  if (length % kCipherBlockBytes != 0) return false;
  runChain(steps, source, destination, length / kCipherBlockBytes);
  return true;
}

bool DecipherChain(const uint8_t* source, uint8_t* destination, size_t length,
                   const char* passphrase) {
  std::vector<ChainStep> steps;
  if (!planChain(passphrase, true, steps)) return false;
  const size_t blockCount = length / kCipherBlockBytes;
  runChain(steps, source, destination, blockCount);
  const size_t tail = length % kCipherBlockBytes;
  if (tail == 0) return true;
  const size_t tailStart = blockCount * kCipherBlockBytes;
  if (source != destination) std::memcpy(destination + tailStart, source + tailStart, tail);
  reportProblem("Decode error");
  return false;
}

// The chains plan every pass before they write, and both lengths are checked first, so a chain
// that fails leaves the buffer as it was: no scratch copy is needed to keep it unchanged.
int EncipherBuffer(uint8_t* buffer, size_t length) {
  if (length % kCipherBlockBytes != 0) {
    reportProblem("need to pad");
    return 1;
  }
  return EncipherChain(buffer, buffer, length, kBuiltInPassphrase) ? 0 : 1;
}

int DecipherBuffer(uint8_t* buffer, size_t length) {
  if (length % kCipherBlockBytes != 0) return 1;
  return DecipherChain(buffer, buffer, length, kBuiltInPassphrase) ? 0 : 1;
}

XteaKey XteaKeyFromBytes(const uint8_t key[16]) {
  XteaKey result;
  for (int i = 0; i < 4; ++i) result.words[i] = loadLittleEndian(key + 4 * i);
  return result;
}

void XteaEncipherBlock(uint32_t block[2], const XteaKey& key) {
  uint32_t v0 = block[0];
  uint32_t v1 = block[1];
  uint32_t sum = 0;
  for (int r = 0; r < kCycles; ++r) {
    v0 += mix(v1) ^ (sum + key.words[sum & 3]);
    sum += kDelta;
    v1 += mix(v0) ^ (sum + key.words[(sum >> 11) & 3]);
  }
  block[0] = v0;
  block[1] = v1;
}

void XteaDecipherBlock(uint32_t block[2], const XteaKey& key) {
  uint32_t v0 = block[0];
  uint32_t v1 = block[1];
  uint32_t sum = kDecipherStartSum;
  for (int r = 0; r < kCycles; ++r) {
    v1 -= mix(v0) ^ (sum + key.words[(sum >> 11) & 3]);
    sum -= kDelta;
    v0 -= mix(v1) ^ (sum + key.words[sum & 3]);
  }
  block[0] = v0;
  block[1] = v1;
}

void EncipherBlocks(const uint8_t* source, uint8_t* destination, size_t blockCount,
                    const XteaKey& key) {
  for (size_t b = 0; b < blockCount; ++b) {
    const uint8_t* in = source + b * kCipherBlockBytes;
    uint32_t block[2] = {loadLittleEndian(in) ^ whitening(b), loadLittleEndian(in + 4)};
    XteaEncipherBlock(block, key);
    uint8_t* out = destination + b * kCipherBlockBytes;
    storeLittleEndian(out, block[0]);
    storeLittleEndian(out + 4, block[1]);
  }
}

namespace {

// Block `b` of `source` deciphered into block `b` of `destination`, its whitening undone.
void decipherBlockAt(const uint8_t* source, uint8_t* destination, size_t b, const XteaKey& key) {
  const uint8_t* in = source + b * kCipherBlockBytes;
  uint32_t block[2] = {loadLittleEndian(in), loadLittleEndian(in + 4)};
  XteaDecipherBlock(block, key);
  uint8_t* out = destination + b * kCipherBlockBytes;
  storeLittleEndian(out, block[0] ^ whitening(b));
  storeLittleEndian(out + 4, block[1]);
}

}  // namespace

void DecipherBlocksReference(const uint8_t* source, uint8_t* destination, size_t blockCount,
                             const XteaKey& key) {
  for (size_t b = 0; b < blockCount; ++b) decipherBlockAt(source, destination, b, key);
}

void DecipherBlocks(const uint8_t* source, uint8_t* destination, size_t blockCount,
                    const XteaKey& key) {
  constexpr size_t kLanes = 4;
  const DecipherSchedule schedule = makeDecipherSchedule(key);
  size_t b = 0;
  for (; b + kLanes <= blockCount; b += kLanes) {
    // All four blocks are loaded before any is stored, so source and destination may coincide.
    uint32_t v0[kLanes];
    uint32_t v1[kLanes];
    for (size_t j = 0; j < kLanes; ++j) {
      const uint8_t* in = source + (b + j) * kCipherBlockBytes;
      v0[j] = loadLittleEndian(in);
      v1[j] = loadLittleEndian(in + 4);
    }
    for (int r = 0; r < kCycles; ++r) {
      const uint32_t k1 = schedule.forV1[r];
      for (size_t j = 0; j < kLanes; ++j) v1[j] -= mix(v0[j]) ^ k1;
      const uint32_t k0 = schedule.forV0[r];
      for (size_t j = 0; j < kLanes; ++j) v0[j] -= mix(v1[j]) ^ k0;
    }
    for (size_t j = 0; j < kLanes; ++j) {
      uint8_t* out = destination + (b + j) * kCipherBlockBytes;
      storeLittleEndian(out, v0[j] ^ whitening(b + j));
      storeLittleEndian(out + 4, v1[j]);
    }
  }
  // The last zero to three blocks, one at a time, with their own block numbers.
  for (; b < blockCount; ++b) decipherBlockAt(source, destination, b, key);
}

}  // namespace cratera
