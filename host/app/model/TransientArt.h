#pragma once
// Art a transaction both made and disposed (a command's construction art:
// shapes united into one, a group emptied and dropped) is dead at either
// end of the transaction, so no undo or redo can bring it back. Its records
// only move it in and out of the tree, and can go with it, provided no
// record that stays names it.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/Art.h"

namespace hostapp {

struct Document;
struct UndoTransaction;

struct TransientArt {
  std::vector<std::unique_ptr<Art>> subtrees;       // the disposed tops, each owning its subtree
  std::vector<Art*> art;                             // all the art of `subtrees`, each one walked in order
  std::vector<std::unique_ptr<ArtContent>> contents;  // copies of their content taken on the way
  bool selected = false;  // a selected bit was set in one of them or in a copy
};

// Takes out of `transaction` (as it stands after its changes) the records
// from `from` on of art they made and disposed that it may forget, and
// hands that art over. Art made before `newerThan` is left, as are text
// frames, layer groups and art that a record staying (or one of the
// document's editing pointers) needs in its place. Records before `from`
// must not name art newer than `newerThan`.
TransientArt TakeTransientArt(UndoTransaction& transaction, size_t from, const Document& document,
                              uint64_t newerThan);

}  // namespace hostapp
