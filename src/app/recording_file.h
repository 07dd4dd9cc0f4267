// The --record file: each line handed to the system as soon as it is whole, and the end line
// written even when a signal (SIGTERM, SIGHUP, SIGINT) or a crash ends the run, so the
// recording of a killed run is whole up to its last frame.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>

class RecordingFile : public std::streambuf {
 public:
  // Creates or empties `file`; good() says whether it could.
  explicit RecordingFile(const std::string& file);
  ~RecordingFile() override;
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  bool good() const { return fd_ >= 0 && !failed_; }
  // The lines written so far are the session's start; from now on a signal or a crash closes
  // the file with the end line of the frame lines written after them. One file at a time.
  void armAfterStart();
  // The end line is the recorder's own from here: a signal adds nothing more.
  void disarm();
  // Writes what is left; false when any write failed.
  bool close();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  int fd_ = -1;
  bool failed_ = false;
  std::string pending_;
};
