// RIFF chunks walked in order; only the two formats the game ships are understood.
#include "engine/audio/wav_file.h"

#include "engine/audio/ima_adpcm.h"
#include "engine/storage/file_store.h"

namespace engine {
namespace {

// Parses WAV bytes into interleaved 16-bit samples, and builds the header and sample bytes for
// writing PCM. decodeWav and inspectWav share one chunk walk and differ only in whether samples
// are produced, so the format checks are the same for both. The walk keeps the latest fmt chunk it
// met and hands the first data chunk to decodeSamples, which ends the walk. A rejected input comes
// back as a WavData with its error set and no samples.
constexpr int kFormatPcm = 1;
constexpr int kFormatImaAdpcm = 0x11;

// Nothing is bounds-checked here: the caller makes sure four bytes exist from `at`. The top byte
// is widened to unsigned before its shift, because 0x80 or more shifted by 24 as an int would
// reach the sign bit.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

WavData failed(std::string why) {
  WavData w;
  w.error = std::move(why);
  return w;
}

struct Format {
  int tag = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
};

// The channel count must be above zero, as it becomes a divisor; readChunks checks that before
// calling.
WavData decodeSamples(const Format& f, std::span<const std::uint8_t> data, bool decode) {
  WavData w;
  w.sampleRate = f.rate;
  w.channels = f.channels;
  if (f.tag == kFormatPcm && f.bits == 16) {
    // A last frame cut short (an odd sample count in stereo) is dropped, not read past.
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(f.channels);
    // Ten bytes of stereo give 10 / 4 = 2 frames, so four samples are read and the last two bytes
    // are left.
    w.frameCount = data.size() / frameBytes;
    if (!decode) return w;
    w.samples.resize(w.frameCount * static_cast<std::size_t>(f.channels));
    for (std::size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<std::int16_t>(le16(data, 2 * i));
  } else if (f.tag == kFormatImaAdpcm && f.channels == 1 && f.bits == 4) {
    // With one channel a sample is a frame, so the sample count serves as the frame count.
    w.frameCount = imaAdpcmSampleCount(data.size(), f.blockAlign);
    if (decode) w.samples = decodeImaAdpcm(data, f.blockAlign);
  } else {
    return failed("unsupported format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) + " bits and " +
                  std::to_string(f.channels) + " channels (16-bit PCM or mono IMA ADPCM only)");
  }
  return w;
}

WavData readChunks(std::span<const std::uint8_t> bytes, bool decode) {
  if (bytes.size() < 12 || le32(bytes, 0) != 0x46464952 || le32(bytes, 8) != 0x45564157)  // "RIFF" "WAVE"
    return failed("not a RIFF WAVE file");
  Format format;
  // A chunk header takes eight bytes; a shorter tail ends the walk without an error of its own.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t id = le32(bytes, at);
    const std::size_t size = le32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps `body` within the file, so this subtraction cannot wrap, while
    // adding `size` to `body` could where size_t is 32 bits.
    if (size > bytes.size() - body) return failed("a chunk runs past the end of the file");
    // The fields read end 16 bytes into the body. A shorter fmt chunk is skipped like an unknown
    // one, and extra bytes in a longer one are ignored.
    if (id == 0x20746d66 && size >= 16) {  // "fmt "
      format = {le16(bytes, body), le16(bytes, body + 2), static_cast<int>(le32(bytes, body + 4)),
                le16(bytes, body + 12), le16(bytes, body + 14)};
    } else if (id == 0x61746164) {  // "data"
      // Format starts at zero, so this also catches a missing fmt chunk, and a rate too large for
      // an int, which turns negative.
      if (format.channels <= 0 || format.rate <= 0) return failed("the data chunk comes before a valid fmt chunk");
      return decodeSamples(format, bytes.subspan(body, size), decode);
    }
    // Chunks start on even offsets: a body of 5 bytes is followed by one pad byte, so the walk
    // moves on by 6.
    at = body + size + (size & 1);
  }
  return failed("no data chunk");
}

}  // namespace

WavData decodeWav(std::span<const std::uint8_t> bytes) { return readChunks(bytes, true); }

WavData inspectWav(std::span<const std::uint8_t> bytes) { return readChunks(bytes, false); }

WavData readWav(const std::filesystem::path& file) {
  std::string why;
  const std::optional<std::string> bytes = readFileBytes(file, why);
  return bytes ? decodeWav(bytesOf(*bytes)) : failed(why);
}

std::vector<std::uint8_t> wavHeader(int sampleRate, int channels, std::uint32_t dataBytes) {
  std::vector<std::uint8_t> out;
  out.reserve(kWavHeaderBytes);
  for (char c : std::string_view("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
  // The RIFF size leaves out its own tag and size field: 1000 data bytes give 44 - 8 + 1000 =
  // 1036.
  put32(out, kWavHeaderBytes - 8 + dataBytes);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, 16);
  put16(out, kFormatPcm);
  put16(out, static_cast<std::uint16_t>(channels));
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
  put16(out, static_cast<std::uint16_t>(channels * 2));
  put16(out, 16);
  for (char c : std::string_view("data")) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, dataBytes);
  return out;
}

void appendPcm16(std::vector<std::uint8_t>& out, std::span<const std::int16_t> samples) {
  // The cast keeps the bit pattern: -2 becomes 0xFFFE and is written as FE, then FF.
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
}

std::vector<std::uint8_t> encodeWav(int sampleRate, int channels, std::span<const std::int16_t> samples) {
  std::vector<std::uint8_t> out = wavHeader(sampleRate, channels, static_cast<std::uint32_t>(samples.size() * 2));
  appendPcm16(out, samples);
  return out;
}

}  // namespace engine
