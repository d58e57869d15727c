// The walk of the box tree that the all-hits queries share: depth first, into every open node and every node that
// the volume's node test keeps, and the volume's own test of the boxes of the leaves reached.
#ifndef QUENRIL_SRC_SCENE_TRAVERSAL_H
#define QUENRIL_SRC_SCENE_TRAVERSAL_H

#include <cstdint>

#include "scene/box_tree.h"
#include "scene/hit_collector.h"
#include "settings/constants.h"

namespace quenril {

// mayHit(node, state) is false only where no box below the node can be hit, and may narrow the state (a copy per
// subtree) for the nodes below; visitLeaf(leaf, state) tests the leaf's boxes, with the state of the leaf. The stack
// holds at most one pending right child per level.
template <class State, class NodeTest, class LeafVisit>
void WalkTree(const TreeView& tree, State root, NodeTest mayHit, LeafVisit visitLeaf) {
  struct Pending {
    uint32_t node;
    State state;
  };
  Pending stack[kTreeMaxDepth + 1];
  unsigned top = 0;
  stack[top++] = {0, root};
  while (top > 0) {
    Pending at = stack[--top];
    const TreeNode& node = tree.nodes[at.node];
    if (!IsOpen(node) && !mayHit(node, at.state)) continue;
    if (IsLeaf(node)) {
      visitLeaf(node, at.state);
      continue;
    }
    stack[top++] = {node.link, at.state};
    stack[top++] = {at.node + 1, at.state};
  }
}

// WalkTree with the box test hits(box, state) for each box of the leaves reached, each box hit added to found.
template <class State, class NodeTest, class BoxTest>
void CollectHits(const TreeView& tree, State root, NodeTest mayHit, BoxTest hits, HitCollector& found) {
  WalkTree(tree, root, mayHit, [&tree, &hits, &found](const TreeNode& leaf, const State& state) {
    for (uint32_t i = leaf.link, end = leaf.link + LeafCount(leaf); i < end; ++i)
      if (hits(tree.boxes[tree.order[i]], state)) found.Add(tree.order[i]);
  });
}

}  // namespace quenril

#endif
