/*
 * Copies the command line, passing all but the program name through ProgramArgument, then builds a
 * null-terminated pointer array over the copies.
 */
#include "support/program_arguments.h"

#include <filesystem>
#include <system_error>

std::string ProgramArgument(const std::string& argument) {
  namespace fs = std::filesystem;
  if (argument.empty() || argument[0] != '/') return argument;
  std::error_code error;
  if (!fs::is_regular_file(argument, error)) return argument;
  const fs::path here = fs::current_path(error);
  if (error) return argument;
  // From /a/b, the file /a/c/d.txt becomes ../c/d.txt.
  fs::path relative = fs::relative(argument, here, error);
  if (error || relative.empty()) return argument;
  std::string text = relative.string();
  // A file in this folder whose name begins with '-' must not turn into a switch.
  if (text[0] == '-' || text[0] == '/') text = "./" + text;
  return text;
}

ProgramArguments::ProgramArguments(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) texts_.push_back(i == 0 ? argv[0] : ProgramArgument(argv[i]));
  // A second pass, since growing texts_ can move its strings and leave earlier pointers dangling.
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}
