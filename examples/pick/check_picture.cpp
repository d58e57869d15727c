// Checks a picture written by the pick demo against the kernel: every box drawn as hit by a selection is hit by that
// selection's box test, every box drawn as hit by none is hit by no selection, each drawn box is drawn where the
// footprint of the scene's box of its index is, each group counts the boxes the kernel's tests over the whole
// scene give it and draws exactly its sample of them (all, at stride 1), and the boxes marked (the picked box) are
// the ones the selections single out from their hits (the pick ray with the box tree over the scene).
//
//   check_picture pick.svg
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "picture.h"
#include "sample.h"
#include "scene.h"
#include "selections.h"
#include "tree_run.h"

namespace {

int failures = 0;

void Fail(const std::string& what) {
  if (++failures <= 20) std::fprintf(stderr, "check_picture: %s\n", what.c_str());
}

// The value of attribute `name` in the element that starts at `element`, or "" if it has none.
std::string Attribute(const std::string& text, size_t element, const std::string& name) {
  const size_t end = text.find('>', element);
  const size_t at = text.find(" " + name + "=\"", element);
  if (at == std::string::npos || at > end) return "";
  const size_t value = at + name.size() + 3;
  return text.substr(value, text.find('"', value) - value);
}

struct Group {
  std::string selection;  // empty for the boxes hit by none
  unsigned long count, stride;
  std::vector<size_t> rects;  // where each box's element starts
};

std::vector<Group> Groups(const std::string& text) {
  std::vector<Group> groups;
  for (size_t at = text.find("<g class=\""); at != std::string::npos; at = text.find("<g class=\"", at + 1)) {
    const std::string kind = Attribute(text, at, "class");
    if (kind != "hits" && kind != "others") continue;
    Group group{Attribute(text, at, "data-selection"),
                std::strtoul(Attribute(text, at, "data-count").c_str(), 0, 10),
                std::strtoul(Attribute(text, at, "data-stride").c_str(), 0, 10),
                {}};
    const size_t end = text.find("</g>", at);
    for (size_t rect = text.find("<rect ", at); rect < end; rect = text.find("<rect ", rect + 1))
      group.rects.push_back(rect);
    groups.push_back(group);
  }
  return groups;
}

// The element must draw the box's footprint where the view puts it.
void CheckBox(const std::string& text, size_t rect, const View& view, const GBox& box) {
  const GPosition& lo = box.m_low;
  const GPosition& hi = box.m_high;
  const double place[4] = {view.X(lo.m_x), view.Y(hi.m_y), (hi.m_x - lo.m_x) * view.scale,
                           (hi.m_y - lo.m_y) * view.scale};
  const char* names[4] = {"x", "y", "width", "height"};
  for (int k = 0; k < 4; ++k)
    if (std::fabs(std::strtod(Attribute(text, rect, names[k]).c_str(), 0) - place[k]) > 0.006)
      return Fail("box " + Attribute(text, rect, "data-index") + " is not drawn where its footprint is");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: check_picture pick.svg\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::stringstream read;
  read << file.rdbuf();
  const std::string text = read.str();
  const size_t root = text.find("<svg ");
  if (!file || root == std::string::npos) {
    std::fprintf(stderr, "check_picture: %s is not a picture of the demo\n", argv[1]);
    return 1;
  }
  const Scene scene = MakeScene(std::strtoul(Attribute(text, root, "data-boxes").c_str(), 0, 10));
  auto selections = MakeSelections(scene);
  const View view = MakeView(scene, selections);

  std::vector<Group> groups = Groups(text);
  std::vector<const Selection*> tested(groups.size(), nullptr);  // null for the boxes hit by none
  for (size_t g = 0; g < groups.size(); ++g) {
    for (const auto& s : selections)
      if (groups[g].selection == s->Id()) tested[g] = s.get();
    if (!groups[g].selection.empty() && tested[g] == nullptr)
      Fail("a group of boxes for an unknown selection '" + groups[g].selection + "'");
    if (groups[g].stride == 0 || (groups[g].stride & (groups[g].stride - 1)) != 0)
      Fail("a group's stride is not a power of two");
  }
  for (const auto& s : selections) {
    size_t found = 0;
    for (const Group& group : groups) found += group.selection == s->Id();
    if (found != 1) Fail(std::string("not one group of boxes for ") + s->Id());
  }
  size_t others = 0;
  for (const Group& group : groups) others += group.selection.empty();
  if (others != 1) Fail("not one group of the boxes hit by none");
  if (failures > 0) return 1;

  // What each group must draw, by the kernel's tests over the whole scene: its count, and the indexes of its sample.
  std::vector<unsigned long> counts(groups.size(), 0);
  std::vector<std::set<unsigned long>> sampled(groups.size());
  for (unsigned long i = 0; i < scene.boxes; ++i) {
    const GBox box = BoxAt(scene, i);
    std::vector<bool> in(groups.size(), false);
    bool any = false;
    for (size_t g = 0; g < groups.size(); ++g) {
      if (tested[g] == nullptr) continue;
      in[g] = tested[g]->Hits(box) != 0;
      any = any || in[g];
    }
    for (const auto& s : selections)
      if (s->Hits(box)) s->Notice(i, box);
    for (size_t g = 0; g < groups.size(); ++g) {
      if (tested[g] == nullptr) in[g] = !any;
      if (!in[g]) continue;
      ++counts[g];
      if (Sample::Keeps(i, groups[g].stride)) sampled[g].insert(i);
    }
  }

  unsigned long drawn = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    const Group& group = groups[g];
    const std::string name = tested[g] ? group.selection : "hit by none";
    if (group.count != counts[g])
      Fail(name + ": the picture counts " + std::to_string(group.count) + " boxes, the kernel " +
           std::to_string(counts[g]));
    if (group.rects.empty()) Fail(name + ": no box drawn, nothing to check");
    std::set<unsigned long> indexes;
    for (size_t rect : group.rects) {
      const unsigned long index = std::strtoul(Attribute(text, rect, "data-index").c_str(), 0, 10);
      const std::string box = "box " + std::to_string(index);
      if (index >= scene.boxes) {
        Fail(name + ": " + box + " is not in the scene");
        continue;
      }
      if (!indexes.insert(index).second) Fail(name + ": " + box + " is drawn twice");
      CheckBox(text, rect, view, BoxAt(scene, index));
      ++drawn;
      if (sampled[g].count(index) != 0) continue;
      const Selection* hitter = nullptr;
      for (const auto& s : selections)
        if (s->Hits(BoxAt(scene, index))) hitter = s.get();
      if (tested[g] != nullptr && !tested[g]->Hits(BoxAt(scene, index)))
        Fail(name + ": " + box + " is drawn as hit, the kernel's test misses it");
      else if (tested[g] == nullptr && hitter != nullptr)
        Fail(box + " is drawn as hit by none, " + hitter->Id() + " hits it");
      else
        Fail(name + ": " + box + " is drawn, but it is not in the group's sample");
    }
    for (unsigned long index : sampled[g])
      if (indexes.count(index) == 0)
        Fail(name + ": box " + std::to_string(index) + " belongs to the sample, not drawn");
  }

  // The selections that pick with the box tree pick over the whole scene, as the demo lets them (for the scenes it
  // builds the tree over).
  if (scene.boxes <= kMaxTreeBoxes) {
    std::vector<GBox> boxes(scene.boxes);
    for (unsigned long i = 0; i < scene.boxes; ++i) boxes[i] = BoxAt(scene, i);
    std::vector<unsigned char> memory(BoxTreeBytes(scene.boxes));
    GBoxTree tree;
    long status = 0;
    BuildBoxTree(boxes.data(), scene.boxes, memory.data(), static_cast<unsigned long>(memory.size()), tree, &status);
    if (status != 0) Fail("the box tree was not built");
    for (const auto& s : selections) s->Pick(tree);
  }

  // The marks: each box a selection singles out, drawn where it is, and no other.
  std::set<std::pair<std::string, unsigned long>> marked, singled;
  for (size_t at = text.find("<g class=\"mark\""); at != std::string::npos;
       at = text.find("<g class=\"mark\"", at + 1)) {
    const unsigned long index = std::strtoul(Attribute(text, at, "data-index").c_str(), 0, 10);
    marked.insert({Attribute(text, at, "data-selection"), index});
    const size_t rect = text.find("<rect ", at);
    if (rect == std::string::npos || Attribute(text, rect, "data-index") != std::to_string(index) ||
        index >= scene.boxes)
      Fail("the mark of box " + std::to_string(index) + " does not draw that box");
    else
      CheckBox(text, rect, view, BoxAt(scene, index));
  }
  for (const auto& s : selections)
    for (const Mark& mark : s->Marks()) singled.insert({s->Id(), mark.index});
  if (marked != singled) Fail("the marked boxes are not the ones the selections single out");
  if (singled.empty()) Fail("no box is singled out, nothing to check");

  if (failures > 0) {
    std::fprintf(stderr, "check_picture: %d failures in %s\n", failures, argv[1]);
    return 1;
  }
  std::printf("check_picture: %s agrees with the kernel: %lu boxes drawn, %zu groups, %zu marked\n", argv[1], drawn,
              groups.size(), marked.size());
  return 0;
}
