/*
 * Turns the command line into a RenderOptions and derives the picture's name from the header's.
 * One pass over argv tries each argument as a file name, then as a flag, then as an option with a
 * value; the value helper may step the loop's index on to take the next argument. The first wrong
 * argument ends the pass with a message, and the options set before it stay set.
 */
#include "julia_render/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The largest int32_t, so an accepted limit narrows without loss.
constexpr int32_t MAX_LIMIT = 2147483647;

// A whole decimal number in min .. max, nothing else.
bool ParseNumber(const char* text, long long min, long long max, long long& value) {
  // strtoll alone would skip leading blanks and take a sign; asking for a digit first refuses "
  // 5", "+5" and "-5" as well as empty text.
  if (!*text || !(*text >= '0' && *text <= '9')) return false;
  char* end;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // otherwise look like one of this number's.
  errno = 0;
  value = std::strtoll(text, &end, 10);
  return errno == 0 && *end == '\0' && value >= min && value <= max;
}

bool ParseSize(const char* text, int32_t& width, int32_t& height) {
  // Splits at the first x: "1600x1200" gives 1600 and 1200, while "1600x1200x2" fails because the
  // second number does not end at the text's end. Both sides must parse before either result is
  // written.
  const char* x = std::strpbrk(text, "xX");
  if (!x) return false;
  long long w, h;
  const std::string first(text, x);
  if (!ParseNumber(first.c_str(), 1, MAX_SIDE, w) || !ParseNumber(x + 1, 1, MAX_SIDE, h)) return false;
  width = int32_t(w);
  height = int32_t(h);
  return true;
}

// "--name=value", "--name value" or "-o value"; null when the argument is not `name`.
const char* OptionValue(int argc, char** argv, int& i, const char* name, bool& missing) {
  const size_t length = std::strlen(name);
  const char* arg = argv[i];
  if (std::strncmp(arg, name, length) != 0) return nullptr;
  // Only names with two dashes take the "=" form. "-o=a.png" falls through to the next test and is
  // no match, as is a longer word such as "--limits".
  if (arg[length] == '=' && name[1] == '-') return arg + length + 1;
  if (arg[length] != '\0') return nullptr;
  if (i + 1 >= argc) {
    missing = true;
    return nullptr;
  }
  // Moves the caller's loop past the value. The next argument is taken whatever it looks like, so
  // "-o --quiet" names a file "--quiet".
  return argv[++i];
}

}  // namespace

const char* RenderUsage() {
  return "Usage: quorvane-julia FILE.img [-o OUT.png] [--size WxH] [--limit N] [--colors 16|256]\n"
         "                      [--exact] [--threads N] [--quiet]\n"
         "Renders the Julia set of a header saved with F10 in Quorvane as a PNG picture.\n"
         "  -o OUT.png      the picture's file (default: FILE with .png); - for standard output\n"
         "  --size WxH      the picture's size in pixels (default 1600 wide, as tall as the\n"
         "                  header's window is at its pixel aspect: 1200 at 1.0)\n"
         "  --limit N       the iteration limit, 1 to 2147483647 (default: the header's, 1000)\n"
         "  --colors 16|256 the count's low 4 bits through 16 colours, or its low 8 bits\n"
         "                  through the program's 256-colour palette (default)\n"
         "  --exact         the program's own 80-bit arithmetic: at the preview's size the\n"
         "                  picture is the F9 window's\n"
         "  --threads N     rows computed on N threads (default: every core)\n"
         "  --quiet         no progress line\n"
         "  --help          this text\n";
}

bool ParseRenderOptions(int argc, char** argv, RenderOptions& o, std::string& error) {
  bool inputGiven = false, onlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    bool missing = false;
    long long number;
    const char* value;
    // A lone "-" counts as a file name, and after "--" so does everything else, which lets a name
    // begin with a dash.
    if (onlyFiles || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
      if (inputGiven) {
        error = std::string("more than one header file: ") + arg;
        return false;
      }
      o.input = arg;
      inputGiven = true;
    } else if (std::strcmp(arg, "--") == 0) {
      onlyFiles = true;
    } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      o.help = true;
    } else if (std::strcmp(arg, "--exact") == 0) {
      o.exact = true;
    } else if (std::strcmp(arg, "--quiet") == 0 || std::strcmp(arg, "-q") == 0) {
      o.quiet = true;
    } else if ((value = OptionValue(argc, argv, i, "-o", missing)) ||
               (!missing && (value = OptionValue(argc, argv, i, "--output", missing)))) {
      // Reached by "--output=" or an empty argument after -o. An empty output stands for the
      // default name, so it cannot be accepted as a given one.
      if (!*value) {
        error = "-o needs a file name (or - for standard output)";
        return false;
      }
      o.output = value;
    } else if ((value = OptionValue(argc, argv, i, "--size", missing))) {
      if (!ParseSize(value, o.width, o.height)) {
        error = std::string("--size ") + value + ": not WIDTHxHEIGHT with each 1 to 65535";
        return false;
      }
    } else if ((value = OptionValue(argc, argv, i, "--limit", missing))) {
      if (!ParseNumber(value, 1, MAX_LIMIT, number)) {
        error = std::string("--limit ") + value + ": not a whole number from 1 to 2147483647";
        return false;
      }
      o.limit = int32_t(number);
    } else if ((value = OptionValue(argc, argv, i, "--colors", missing))) {
      // The range bounds the number; the second test then leaves only its two ends.
      if (!ParseNumber(value, 16, 256, number) || (number != 16 && number != 256)) {
        error = std::string("--colors ") + value + ": not 16 or 256";
        return false;
      }
      o.colorCount = int(number);
    } else if ((value = OptionValue(argc, argv, i, "--threads", missing))) {
      if (!ParseNumber(value, 1, MAX_THREADS, number)) {
        error = std::string("--threads ") + value + ": not a whole number from 1 to 1024";
        return false;
      }
      o.threads = int(number);
    } else if (missing) {
      // A trailing option without its value matches none of the branches above, as the helper
      // returned null, and this flag tells it from an unknown one.
      error = std::string(arg) + " needs a value";
      return false;
    } else {
      error = std::string("unknown option ") + arg;
      return false;
    }
    if (missing) {
      error = std::string(arg) + " needs a value";
      return false;
    }
  }
  if (!inputGiven && !o.help) {
    error = "no header file given";
    return false;
  }
  return true;
}

// "shots/julia.img" has its name start at 6 and its last dot at 11, so it becomes
// "shots/julia.png". In "dir.d/julia" the dot at 3 belongs to the directory, and ".png" is
// appended instead.
std::string DefaultOutputName(const std::string& input) {
  const size_t slash = input.rfind('/');
  const size_t dot = input.rfind('.');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // A dot that begins the name (".img") is the whole name, not an extension.
  if (dot == std::string::npos || dot <= nameStart) return input + ".png";
  return input.substr(0, dot) + ".png";
}
