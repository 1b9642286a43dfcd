// quorvane-outline: writes the program's set-outline tables (src/data/outline_tables.cpp).
//   quorvane-outline [FILE]                 the C++ source, to FILE or to standard output
//   quorvane-outline --search [MIN MAX [THREADS]]
//                                           every construction against the original's figures
//   quorvane-outline --limits [MIN MAX]     each table's limit by the trimmed trace's excess
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "outline_search.h"
#include "outline_trim.h"
#include "set_outline.h"

namespace {

constexpr int kPointsPerLine = 8;

void WriteTable(std::ostream& out, const outline::TableSpec& table) {
  std::vector<outline::Point> points = outline::MakeOutline(table);
  const outline::Figures& f = table.figures;
  out << "\n// " << table.width << " x " << table.height << (table.ega ? ", aspect 1.33" : "")
      << ": the set at " << table.limit << " iterations, real axis on row " << table.axisRow
      << ",\n// trimmed to x " << f.minX << ".." << f.maxX << " and y " << f.minY << ".." << f.maxY
      << " and thinned to the count.\n";
  out << "const OutlinePoint " << table.name << "[] = {";
  for (size_t i = 0; i < points.size(); i++) {
    out << (i % kPointsPerLine == 0 ? "\n    " : " ") << "{" << points[i].x << ", "
        << points[i].y << "},";
  }
  out << "\n};\n";
  out << "const int16_t " << table.name << "Count = " << points.size() << ";\n";
}

const char* Name(outline::Span v) { return v == outline::Span::Program ? "5.333333333" : "16/3"; }
const char* Name(outline::Sample v) { return v == outline::Sample::Corner ? "corner" : "centre"; }
const char* Name(outline::Escape v) { return v == outline::Escape::AtLeast ? ">=4" : ">4"; }
const char* Name(outline::Neighbours v) { return v == outline::Neighbours::Four ? "4" : "8"; }
const char* Name(outline::Side v) {
  return v == outline::Side::InsideNextToOutside ? "inside" : "outside";
}
const char* Name(outline::Holes v) { return v == outline::Holes::Skipped ? "skipped" : "outlined"; }

void PrintCandidate(const outline::Candidate& c) {
  const outline::Construction& h = c.how;
  std::printf("span %s, sample %s, escape %s, neighbours %s, side %s, holes %s: distance %d, "
              "figures missed %d%s\n",
              Name(h.span), Name(h.sample), Name(h.escape), Name(h.neighbours), Name(h.side),
              Name(h.holes), c.distance, c.missed,
              h == outline::kConstruction ? "  (the tables' construction)" : "");
  for (size_t t = 0; t < outline::kTables.size(); t++) {
    const outline::TableResult& r = c.tables[t];
    const outline::Outcome& o = r.outcome;
    std::printf("  %-15s limit %3d: count %d x %d..%d y %d..%d first (%d,%d) (%d,%d) (%d,%d)\n",
                std::string(outline::kTables[t].name).c_str(), r.limit, o.count, o.minX, o.maxX,
                o.minY, o.maxY, o.first[0].x, o.first[0].y, o.first[1].x, o.first[1].y,
                o.first[2].x, o.first[2].y);
  }
}

int RunSearch(int argc, char** argv) {
  int minLimit = 20, maxLimit = 400;
  int threads = int(std::max(1u, std::thread::hardware_concurrency() / 2));
  if (argc >= 4) {
    minLimit = std::stoi(argv[2]);
    maxLimit = std::stoi(argv[3]);
  }
  if (argc >= 5) threads = std::stoi(argv[4]);
  if (minLimit < 1 || maxLimit < minLimit || threads < 1) return 2;
  std::printf("figures:");
  for (const outline::TableSpec& t : outline::kTables) {
    const outline::Figures& f = t.figures;
    std::printf(" %s count %d x %d..%d y %d..%d;", std::string(t.name).c_str(), f.count, f.minX,
                f.maxX, f.minY, f.maxY);
  }
  std::printf("\nlimits %d..%d, nearest first\n", minLimit, maxLimit);
  for (const outline::Candidate& c : outline::Search(minLimit, maxLimit, threads)) PrintCandidate(c);
  return 0;
}

int RunLimits(int argc, char** argv) {
  int minLimit = 20, maxLimit = 400;
  if (argc == 4) {
    minLimit = std::stoi(argv[2]);
    maxLimit = std::stoi(argv[3]);
  }
  if (minLimit < 1 || maxLimit < minLimit) return 2;
  for (const outline::TableSpec& t : outline::kTables) {
    outline::LimitChoice choice = outline::ChooseLimit(t, minLimit, maxLimit);
    std::printf("%-15s limit %3d: %d points beyond the count %d%s\n", std::string(t.name).c_str(),
                choice.limit, choice.excess, t.figures.count,
                choice.limit == t.limit ? "  (the table's limit)" : "");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage =
      "usage: quorvane-outline [FILE]\n"
      "       quorvane-outline --search [MIN MAX [THREADS]]\n"
      "       quorvane-outline --limits [MIN MAX]\n"
      "Writes the set-outline tables as C++ source to FILE or standard output, compares\n"
      "every construction, at each limit from MIN to MAX (20..400), with the figures, or\n"
      "finds each table's limit, the one whose trimmed trace exceeds the count the least.\n";
  if (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc >= 2 && std::string(argv[1]) == "--search" && (argc == 2 || argc == 4 || argc == 5)) {
    try {
      if (RunSearch(argc, argv) == 0) return 0;
    } catch (const std::exception&) {
    }
    std::fputs(usage, stderr);
    return 2;
  }
  if (argc >= 2 && std::string(argv[1]) == "--limits" && (argc == 2 || argc == 4)) {
    try {
      if (RunLimits(argc, argv) == 0) return 0;
    } catch (const std::exception&) {
    }
    std::fputs(usage, stderr);
    return 2;
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fputs(usage, stderr);
    return 2;
  }
  std::ostringstream text;
  text << "// Generated by tools/outline; do not edit. Remake it with\n"
          "//   ninja -C <build> regenerate-outline-tables\n"
          "// which runs quorvane-outline src/data/outline_tables.cpp.\n"
          "#include \"data/outline_tables.h\"\n";
  for (const outline::TableSpec& table : outline::kTables) WriteTable(text, table);

  if (argc == 1) {
    std::cout << text.str();
    return std::cout.good() ? 0 : 1;
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << text.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "quorvane-outline: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
