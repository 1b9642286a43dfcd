// Failed file operations, told to whoever listens. The program reaches files as a C program
// reaches its runtime, which answers a failure with a result and errno only; here each failure
// of an open, a create, a write or a rename is also told, with the name and the system's
// reason, to the listener of the thread: the simulated DOS while a program runs on it, or a
// host that saves a file of its own.
#pragma once

#include <optional>
#include <string>

enum class FileAccess { Read, Save };

struct FileFailure {
  FileAccess access;
  std::string name;    // as the caller gave it
  std::string reason;  // the system's text for its error, or why the file was refused
};

class FileFailureListener {
 public:
  virtual void fileFailed(const FileFailure& failure) = 0;

 protected:
  ~FileFailureListener() = default;
};

// The listener hears the failures of this thread while the object lives; the one before it
// hears them again after.
class HearFileFailures {
 public:
  explicit HearFileFailures(FileFailureListener* listener);
  ~HearFileFailures();
  HearFileFailures(const HearFileFailures&) = delete;
  HearFileFailures& operator=(const HearFileFailures&) = delete;

 private:
  FileFailureListener* previous_;
};

// Keeps the last failure of this thread while it lives, for a caller that reports its own.
class CatchFileFailures final : public FileFailureListener {
 public:
  CatchFileFailures() : hear_(this) {}
  void fileFailed(const FileFailure& failure) override { caught_ = failure; }
  const std::optional<FileFailure>& caught() const { return caught_; }

 private:
  HearFileFailures hear_;
  std::optional<FileFailure> caught_;
};

// Tells the listener, if there is one. error is an errno value; 0, a failure the system gave
// no number for, counts as an input/output error.
void ReportFileFailure(FileAccess access, const char* name, int error);
void ReportFileFailure(FileAccess access, const char* name, const char* reason);
