// The program's command line as the hosts hand it over. Its switches begin with '/' or '-',
// so an absolute path on this system would be read as switches: an argument that begins with
// '/' and names an existing plain file is given to the program as the same file's path
// relative to the current folder. Every other argument passes unchanged.
#pragma once

#include <string>
#include <vector>

class ProgramArguments {
 public:
  ProgramArguments(int argc, char** argv);
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;

  int argc() const { return int(texts_.size()); }
  // Null-terminated, as main's argv; the strings live as long as this object.
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

// The argument as the program is to see it: a relative path for an absolute path to a plain
// file, never beginning with '/' or '-'; otherwise the argument itself.
std::string ProgramArgument(const std::string& argument);
