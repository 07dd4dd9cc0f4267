// Streaming through OpenAL's buffer queue, the one way of feeding it that both OpenAL Soft
// and emscripten's Web Audio version implement alike.
#include "engine/audio/openal_output.h"

#include "engine/audio/mixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

// OpenAL Soft and ALSA print their probing of every back end to stderr; on a machine without
// a device that is a screenful. While the device opens, stderr goes nowhere: the one line the
// service logs says what happened.
class QuietStderr {
 public:
#ifndef __EMSCRIPTEN__
  QuietStderr() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
#endif
};

}  // namespace

std::unique_ptr<OpenALOutput> OpenALOutput::open(Mixer& mixer, std::string& error) {
  ALCdevice* device = nullptr;
  {
    [[maybe_unused]] const QuietStderr quiet;  // empty in the browser, which prints nothing
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    error = "no audio device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "the audio device refused a context";
    return nullptr;
  }
  std::unique_ptr<OpenALOutput> out(new OpenALOutput());
  out->device_ = device;
  out->context_ = context;
  alGenSources(1, &out->source_);
  alGenBuffers(kBuffers, out->buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    error = "the audio device has no room for a stream";
    return nullptr;
  }
  out->free_.assign(out->buffers_.begin(), out->buffers_.end());
  out->pump(mixer, 0.0);
  return out;
}

OpenALOutput::~OpenALOutput() {
  if (source_) {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_.data());
  }
  alcMakeContextCurrent(nullptr);
  if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
  if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

int OpenALOutput::wantedBuffers(double dt) const {
  const double frames = 3.0 * dt * Mixer::kSampleRate;
  return std::clamp(static_cast<int>(std::ceil(frames / kFramesPerBuffer)), kFewestQueued, kBuffers);
}

void OpenALOutput::queue(Mixer& mixer, unsigned buffer) {
  std::vector<std::int16_t> frames(2 * kFramesPerBuffer);
  mixer.mix(frames);
  alBufferData(buffer, AL_FORMAT_STEREO16, frames.data(), static_cast<ALsizei>(frames.size() * sizeof(std::int16_t)),
               Mixer::kSampleRate);
  alSourceQueueBuffers(source_, 1, &buffer);
}

void OpenALOutput::pump(Mixer& mixer, double dt) {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    free_.push_back(buffer);
  }
  ALint queued = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  for (; queued < wantedBuffers(dt) && !free_.empty(); ++queued) {
    queue(mixer, free_.back());
    free_.pop_back();
  }
  // A stall longer than the queue drains it and the source stops: start it again.
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace engine
