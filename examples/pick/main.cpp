// The pick demo: a scene of many boxes, the ways the application selects in it, how many boxes each selection hits
// and how long the kernel takes per box, the box tree's query beside the batch test over all the boxes, and a picture
// of it all (pick.svg).
//
//   pick [--boxes N] [--output FILE]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Quenril.h"
#include "picture.h"
#include "report.h"
#include "scan.h"
#include "scene.h"
#include "selections.h"
#include "tree_run.h"

namespace {

const unsigned long kMaxBoxes = 1000000000;

struct Options {
  unsigned long boxes = 1000000;
  std::string output = "pick.svg";
};

// The usage, under the name the program was started by (examples/pick/run passes its own).
std::string Usage(const char* program) {
  return std::string("usage: ") + program +
         " [--boxes N] [--output FILE]\n"
         "  --boxes N      the number of boxes in the scene, from 1 to " +
         std::to_string(kMaxBoxes) +
         " (default 1000000; the box tree is built\n"
         "                 over scenes of up to " +
         std::to_string(kMaxTreeBoxes) +
         ")\n"
         "  --output FILE  where the picture goes (default pick.svg)\n"
         "  --help         this text\n";
}

// A one-line error and the usage; the exit status for invalid arguments.
int Refuse(const char* program, const std::string& error) {
  std::fprintf(stderr, "pick: %s\n%s", error.c_str(), Usage(program).c_str());
  return 2;
}

// Fills options from the arguments; returns -1 to go on, otherwise the exit status.
int ParseArguments(int argc, char** argv, Options& options) {
  const char* program = argc > 0 ? argv[0] : "pick";
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i], value;
    const size_t equals = argument.find('=');
    const bool inlineValue = argument.compare(0, 2, "--") == 0 && equals != std::string::npos;
    if (inlineValue) value = argument.substr(equals + 1), argument.erase(equals);
    if (argument == "--help" || argument == "-h") {
      std::fputs(Usage(program).c_str(), stdout);
      return 0;
    }
    if (argument != "--boxes" && argument != "--output") return Refuse(program, "unknown argument '" + argument + "'");
    if (!inlineValue) {
      if (i + 1 == argc) return Refuse(program, argument + " needs a value");
      value = argv[++i];
    }
    if (argument == "--output") {
      if (value.empty()) return Refuse(program, "--output needs a file name");
      options.output = value;
      continue;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long boxes = std::strtoull(value.c_str(), &end, 10);
    if (value.empty() || value[0] < '0' || value[0] > '9' || *end != '\0' || errno != 0 || boxes < 1 ||
        boxes > kMaxBoxes)
      return Refuse(program,
                    "--boxes takes a whole number from 1 to " + std::to_string(kMaxBoxes) + ", not '" + value + "'");
    options.boxes = static_cast<unsigned long>(boxes);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const int parsed = ParseArguments(argc, argv, options);
  if (parsed >= 0) return parsed;

  // The picture's file is opened before the scene is scanned, so that a file that cannot be written fails at once.
  FILE* picture = std::fopen(options.output.c_str(), "wb");
  if (picture == nullptr) {
    std::fprintf(stderr, "pick: cannot write %s: %s\n", options.output.c_str(), std::strerror(errno));
    return 1;
  }

  const Scene scene = MakeScene(options.boxes);
  const auto selections = MakeSelections(scene);
  ReportScene(stdout, scene);
  std::fflush(stdout);
  ScanResult result;
  if (!Scan(scene, selections, result)) {
    std::fclose(picture);
    std::remove(options.output.c_str());
    return 1;
  }
  TreeResult tree;
  if (!RunTree(scene, selections, tree)) {
    std::fclose(picture);
    std::remove(options.output.c_str());
    return 1;
  }
  ReportScan(stdout, scene, selections, result, tree);

  std::vector<HitLayer> layers;
  for (size_t s = 0; s < selections.size(); ++s)
    layers.push_back(HitLayer{selections[s].get(), result.tallies[s].hits, &result.tallies[s].drawn});
  const bool written = WritePicture(picture, scene, selections, layers, result.others);
  if (std::fclose(picture) != 0 || !written) {
    std::fprintf(stderr, "pick: cannot write %s\n", options.output.c_str());
    return 1;
  }
  std::printf("\nwritten: %s\n", options.output.c_str());
  return 0;
}
