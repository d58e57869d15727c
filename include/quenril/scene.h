/// \file
/// The box tree: a bounding-volume hierarchy over a caller's array of boxes that answers the selection volumes' box
/// tests for the whole array at a cost that grows with the number of hits and the depth of the tree, not with the
/// number of boxes.
///
/// Every query gives exactly the answers of HitBoxes of the same volume over the same boxes (or, for a box, of the
/// intersection test), box for box, whatever the boxes hold: null, infinite and inverted boxes, NaN and infinite
/// coordinates, duplicates and boxes at the tolerance's boundary. The tree only skips the boxes that it has proven
/// cannot be hit; every other box takes the volume's own test.
///
/// Memory: the tree lives in memory that the caller gives (BoxTreeBytes tells how much) and holds a pointer to the
/// caller's box array, which it reads at every query: the caller keeps both alive while the tree is used, and calls
/// RefitBoxTree after changing any box (or before moving the boxes to another array of the same count). Nothing is
/// allocated, except the plane scratch of a query with a point fence of more than 63 positions, which is released
/// before the query returns.
///
/// Threads: the queries only read the tree and the boxes, and may run concurrently on one tree; building and refitting
/// write only the caller's memory and the GBoxTree record. The same boxes give the same tree, byte for byte, on every
/// run and platform.
#ifndef QUENRIL_SCENE_H
#define QUENRIL_SCENE_H

#include <stdint.h>

#include "quenril/api.h"
#include "quenril/box.h"
#include "quenril/volume.h"

/// A box tree over m_count boxes, made by BuildBoxTree. The fields are set by the builder and the refit; a caller
/// reads them but does not change them. A zero-filled record is the empty tree: every query on it answers 0.
/// \note So does any record that names no tree the builder made (its memory does not start with the builder's mark
/// and the record's counts).
///
/// \warning The tree reads the caller's boxes at every query and lives in the caller's memory: both must stay alive
/// while the tree is used, and a change to any box needs RefitBoxTree before the next query. Copying the record copies
/// the pointers only: the copy shares the original's memory, and a build or refit through either changes both.
typedef struct tagGBoxTree {
  const GBox* m_boxes;   ///< The caller's boxes, read by every query; the caller keeps them alive.
  void* m_memory;        ///< Where the tree's nodes start, inside the memory the caller gave to the builder.
  uint32_t m_count;      ///< The number of boxes.
  uint32_t m_nodeCount;  ///< The number of nodes.
} GBoxTree;

/// The bytes that BuildBoxTree needs for a tree over count boxes, alignment included: at most 64 bytes per box and
/// 256 bytes more. 0 for a count of 0.
/// \note 0 also for a count the tree cannot index (above 4294967295 boxes, or more bytes than an unsigned long or the
/// address space holds), which BuildBoxTree refuses.
QUENRIL_API unsigned long BoxTreeBytes(unsigned long count);

/// Builds the tree over boxes[0 .. count - 1] into memory[0 .. bytes - 1] (any alignment) and sets tree; *status 0.
/// The tree keeps the pointer boxes and reads the boxes at every query; memory holds everything else. The same boxes
/// give the same tree, whatever the memory's address. A count of 0 gives the empty tree (boxes and memory may then
/// be null).
/// \note Refused with *status 2, the tree set to the empty tree: a null boxes with count > 0 ("BuildBoxTree: no array
/// of boxes"), a count the tree cannot index ("BuildBoxTree: too many boxes"), a null memory or fewer bytes than
/// BoxTreeBytes(count) ("BuildBoxTree: too little memory").
QUENRIL_API void BuildBoxTree(const GBox* boxes, unsigned long count, void* memory, unsigned long bytes,
                              GBoxTree& tree, long* status);

/// Recomputes the tree's bounds from boxes, an array of tree.m_count boxes (the moved boxes, in the same array or
/// another), without changing its structure, and keeps the pointer boxes; *status 0. The queries then answer as
/// HitBoxes over the new boxes, however far they moved. The empty tree only takes the pointer, a null one included.
/// \note Refused with *status 2, the tree and its memory unchanged: a null boxes for a tree of at least one box
/// ("RefitBoxTree: no array of boxes"), and a record that names no tree the builder made ("RefitBoxTree: not a box
/// tree").
QUENRIL_API void RefitBoxTree(GBoxTree& tree, const GBox* boxes, long* status);

///@{
/// The boxes hit: for a bore line, a clip volume and a point fence those for which HitBoxes of the volume over the
/// tree's boxes gives 1; for a box, those whose intersection with it is not null ((box & boxes[i]).IsNull() is 0,
/// so that touching boxes count). Writes the indices of the first min(total, capacity) boxes hit, in increasing
/// order, into indices[0 ..] and returns the total number of boxes hit, so that a caller whose array was too small
/// knows the size to ask for; nothing is written past capacity. indices may be null when capacity is 0. A fence of
/// more than 63 positions takes its planes' scratch from the heap. The tolerances are read once per query.
/// \note A null indices with a capacity above 0 reports "QueryBoxTree: no array of indices" and counts as a capacity
/// of 0. Messages and refusals are those of HitBoxes over the same boxes: a plane without a normal reports its
/// message once, a fence without positions hits nothing, a fence that lost its positions reports "GPtFence: NULL
/// pointer" and hits nothing, and when the heap refuses a fence's scratch, "PtFence&&: no memory" is reported and
/// nothing is hit.
/// \sa HitBoxes, whose answers the queries give.
QUENRIL_API unsigned long QueryBoxTree(const GBoxTree& tree, const GBoreLine& line, unsigned long* indices,
                                       unsigned long capacity);
QUENRIL_API unsigned long QueryBoxTree(const GBoxTree& tree, const GClipVolume& volume, unsigned long* indices,
                                       unsigned long capacity);
QUENRIL_API unsigned long QueryBoxTree(const GBoxTree& tree, const GPtFence& fence, unsigned long* indices,
                                       unsigned long capacity);
QUENRIL_API unsigned long QueryBoxTree(const GBoxTree& tree, const GBox& box, unsigned long* indices,
                                       unsigned long capacity);
///@}

/// The pick: the box that the bore line enters first among the boxes it hits (those of QueryBoxTree), ties to the
/// lowest index. A box's entry parameter is the one the hit test line && box computes: on the box widened by the
/// larger of the radius and the relative tolerance, the larger of the smaller limit (min(m_front, m_back)) and the
/// parameters at which the line enters the slabs it crosses (a slab that the line runs parallel to enters nothing),
/// so a box around the start of the line has the smaller limit as its entry. A NaN entry (a line with NaN limits)
/// counts as later than every number. Returns 1 and writes the box's index to *index and its entry parameter to
/// *entry, or returns 0 when no box is hit and writes neither; either pointer may be null when the caller does not
/// need it. The search visits the tree nearest first and stops as soon as no box left can enter earlier.
QUENRIL_API int PickBoxTree(const GBoxTree& tree, const GBoreLine& line, unsigned long* index, double* entry);

#endif
