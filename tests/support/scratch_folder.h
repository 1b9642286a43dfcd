// A fresh folder under the temporary directory for one test, removed with everything in it
// afterwards, whole-file reads and writes for looking at what a save left there, and a file
// size limit that makes saves fail for real.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_files {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A new empty folder under the temporary directory; the caller removes it.
inline fs::path NewScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "quorvane.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw fs::filesystem_error("mkdtemp", pattern, {});
  return fs::canonical(pattern);
}

class ScratchFolderTest : public testing::Test {
 protected:
  void SetUp() override { folder_ = NewScratchFolder(); }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// While it lives, the kernel refuses to grow any file past `bytes`, as a full disk would refuse
// the write itself; the signal such a write raises is ignored, so the write just fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &kept_);
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = kept_;
    small.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &kept_);
    std::signal(SIGXFSZ, handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit kept_;
  void (*handler_)(int);
};

}  // namespace test_files
