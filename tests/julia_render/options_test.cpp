// The command line: every option in both spellings, the defaults, and a clear refusal of
// values out of range, unknown options and a missing or second file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "julia_render/options.h"

namespace {

// Runs command lines through ParseRenderOptions and checks the fields it fills, the start of its
// error text, and the output name derived from an input name. Parse builds what main would
// receive: a program name first, writable strings and a closing null that the count leaves out.
// Its by-value copy of the words keeps those strings alive through the call. The options are reset
// on each call, so one RenderOptions can serve several parses in a row, while the error text is
// left as it was.
bool Parse(std::vector<std::string> words, RenderOptions& options, std::string& error) {
  words.insert(words.begin(), "quorvane-julia");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  options = RenderOptions{};
  return ParseRenderOptions(int(words.size()), argv.data(), options, error);
}

TEST(OptionsTest, EveryOptionIsRead) {
  RenderOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"a.img", "-o", "b.png", "--size", "320x200", "--limit", "65536", "--colors", "16",
                     "--exact", "--threads", "3", "--quiet"},
                    o, error))
      << error;
  EXPECT_EQ(o.input, "a.img");
  EXPECT_EQ(o.output, "b.png");
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 200);
  EXPECT_EQ(o.limit, 65536);
  EXPECT_EQ(o.colorCount, 16);
  EXPECT_TRUE(o.exact);
  EXPECT_EQ(o.threads, 3);
  EXPECT_TRUE(o.quiet);

  // The values sit on the edges of their ranges, such as 65535 for a height and 1024 threads.
  // After "--" a word that begins with a dash is the input file.
  ASSERT_TRUE(Parse({"--output=-", "--size=1x65535", "--limit=1", "--colors=256", "--threads=1024", "--", "-x.img"},
                    o, error))
      << error;
  EXPECT_EQ(o.input, "-x.img");
  EXPECT_EQ(o.output, "-");
  EXPECT_EQ(o.width, 1);
  EXPECT_EQ(o.height, 65535);
  EXPECT_EQ(o.limit, 1);
  EXPECT_EQ(o.colorCount, 256);
  EXPECT_EQ(o.threads, 1024);

  // A zero limit or thread count can only mean "not given", since typing 0 for either is refused.
  ASSERT_TRUE(Parse({"a.img"}, o, error));
  EXPECT_EQ(o.output, "");
  EXPECT_EQ(o.width, 0);
  EXPECT_EQ(o.limit, 0);
  EXPECT_EQ(o.colorCount, 256);
  EXPECT_FALSE(o.exact);
  EXPECT_EQ(o.threads, 0);
  // Help needs no input file, though an empty command line is an error.
  EXPECT_TRUE(Parse({"--help"}, o, error) && o.help);
}

TEST(OptionsTest, BadArgumentsAreNamed) {
  const struct {
    std::vector<std::string> words;
    // The expected beginning of the message, so a row may stop before the explanation, as "--size
    // 65536x10" does.
    const char* error;
  } cases[] = {
      {{}, "no header file given"},
      {{"a.img", "b.img"}, "more than one header file: b.img"},
      {{"a.img", "--bogus"}, "unknown option --bogus"},
      {{"a.img", "-o"}, "-o needs a value"},
      {{"a.img", "--limit"}, "--limit needs a value"},
      {{"a.img", "-o", ""}, "-o needs a file name"},
      {{"a.img", "--size", "1600"}, "--size 1600: not WIDTHxHEIGHT"},
      {{"a.img", "--size", "0x10"}, "--size 0x10: not WIDTHxHEIGHT"},
      {{"a.img", "--size", "65536x10"}, "--size 65536x10"},
      {{"a.img", "--size", "-5x10"}, "--size -5x10"},
      {{"a.img", "--size", "10x10x"}, "--size 10x10x"},
      {{"a.img", "--limit", "0"}, "--limit 0: not a whole number from 1 to 2147483647"},
      {{"a.img", "--limit", "2147483648"}, "--limit 2147483648"},
      {{"a.img", "--limit", "12k"}, "--limit 12k"},
      {{"a.img", "--limit", " 5"}, "--limit  5"},
      {{"a.img", "--colors", "64"}, "--colors 64: not 16 or 256"},
      {{"a.img", "--threads", "0"}, "--threads 0: not a whole number from 1 to 1024"},
  };
  for (const auto& k : cases) {
    RenderOptions o;
    std::string error;
    EXPECT_FALSE(Parse(k.words, o, error)) << k.error;
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    EXPECT_EQ(error.rfind(k.error, 0), 0u) << error;
  }
}

// Only a final .img in the file name is replaced, in either case. A dot in a folder name does not
// count, and a name that is nothing but .img keeps it and gains .png.
TEST(OptionsTest, TheDefaultOutputIsTheHeadersNameWithPng) {
  const std::pair<const char*, const char*> cases[] = {
      {"julia.img", "julia.png"},         {"dir/julia.IMG", "dir/julia.png"},
      {"a.b/julia", "a.b/julia.png"},     {"julia", "julia.png"},
      {"dir/.img", "dir/.img.png"},       {"my.set.img", "my.set.png"},
  };
  for (const auto& [input, output] : cases) EXPECT_EQ(DefaultOutputName(input), output) << input;
}

}  // namespace
