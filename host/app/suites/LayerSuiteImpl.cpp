/*
 * Lets callers walk, find, create, change and delete layers. A layer has two halves: the Layer,
 * with its title and flags, and its group in the art tree, which gives its place; the two point at
 * each other. Order and nesting are therefore read from the tree, where sublayers sit among
 * ordinary art. Functions given a layer resolve it with Live, and changes go to the document found
 * through the layer's group rather than through Current().
 */
#include "suites/LayerSuite.h"

#include "model/ArtTree.h"
#include "model/Document.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

DocumentList& Docs() { return App().Documents(); }
Layer* Live(AILayerHandle layer) { return Docs().LiveLayer(layer); }
// Null passes through, so a walk that runs out of layers gives the caller a null handle instead of
// an error.
AILayerHandle HandleOf(Layer* layer) { return layer != nullptr ? Docs().HandleOf(layer) : nullptr; }

const Placing kLayerPlacing{kGroupArt, true, nullptr};

// The next layer group after `group` among its siblings, skipping art.
Layer* NextLayerAfter(const Art& group) {
  for (Art* a = NextSibling(group); a != nullptr; a = NextSibling(*a)) {
    if (a->IsLayerGroup()) return a->layer;
  }
  return nullptr;
}

// Only the root's children are counted, which are the top-level layers; sublayers are left out.
// GetNthLayer indexes the same list, so its valid indexes run from 0 to this count minus one.
AIErr CountLayers(ai_int32* count) {
  HOST_FAULT(kAILayerSuite, "CountLayers");
  if (count == nullptr) return kBadParameterErr;
  Document* d = Docs().Current();
  if (d == nullptr) return kNoDocumentErr;
  *count = static_cast<ai_int32>(d->root->children.size());
  return kNoErr;
}

AIErr GetNthLayer(ai_int32 index, AILayerHandle* layer) {
  HOST_FAULT(kAILayerSuite, "GetNthLayer");
  if (layer == nullptr) return kBadParameterErr;
  Document* d = Docs().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (index < 0 || static_cast<size_t>(index) >= d->root->children.size()) return kNotFoundErr;
  *layer = HandleOf(d->root->children[static_cast<size_t>(index)]->layer);
  return kNoErr;
}

AIErr GetFirstLayer(AILayerHandle* first) {
  HOST_FAULT(kAILayerSuite, "GetFirstLayer");
  if (first == nullptr) return kBadParameterErr;
  Document* d = Docs().Current();
  if (d == nullptr) return kNoDocumentErr;
  // A root without children gives a null handle and kNoErr, in the same way as the end of a walk.
  Art* top = FirstChild(*d->root);
  *first = top != nullptr ? HandleOf(top->layer) : nullptr;
  return kNoErr;
}

// Stays on the layer's own level. After the last layer there the handle is null with kNoErr, which
// is how a caller's loop ends; GetNextPreorderLayer is the walk that also enters sublayers.
AIErr GetNextLayer(AILayerHandle layer, AILayerHandle* next) {
  HOST_FAULT(kAILayerSuite, "GetNextLayer");
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  if (next == nullptr) return kBadParameterErr;
  *next = HandleOf(NextLayerAfter(*l->group));
  return kNoErr;
}

// How many live layers have their group directly in `parent`: found from
// the document's few layers, not by walking the parent's art.
size_t LayersDirectlyIn(const Art& parent) {
  if (parent.document == nullptr) return 0;
  size_t count = 0;
  for (const auto& l : parent.document->layers) {
    // The list can hold layers that are dead or whose group is, so each link is tested before the
    // next one is followed. Only the direct parent counts: a sublayer of a sublayer is not
    // included.
    count += l->alive && l->group != nullptr && l->group->alive && l->group->parent == &parent ? 1 : 0;
  }
  return count;
}

// The layer's first sublayer; else the next layer on its level or, failing
// that, on the level of a layer holding it. The art between layers is only
// walked where there is a layer to find.
Layer* NextPreorderLayer(const Layer& layer) {
  // The count is taken first so that a layer full of ordinary art, with no sublayer in it, isn't
  // searched from end to end.
  if (LayersDirectlyIn(*layer.group) > 0) {
    for (Art* a = FirstChild(*layer.group); a != nullptr; a = NextSibling(*a)) {
      if (a->IsLayerGroup()) return a->layer;
    }
  }
  // Starts at the layer itself and climbs one level at a time. With layers A, holding A1 and A2,
  // and B, the order is A, A1, A2, B: nothing follows A2 on its level, so the walk climbs to A and
  // finds B. From B it climbs out of the layers and returns null.
  for (const Art* group = layer.group; group != nullptr && group->IsLayerGroup(); group = group->parent) {
    // Fewer than two layers on this level means the one we came from is alone there, so no sibling
    // can follow and the search moves up without walking the art.
    if (group->parent == nullptr || LayersDirectlyIn(*group->parent) < 2) continue;
    if (Layer* next = NextLayerAfter(*group)) return next;
  }
  return nullptr;
}

AIErr GetNextPreorderLayer(AILayerHandle layer, AILayerHandle* next) {
  HOST_FAULT(kAILayerSuite, "GetNextPreorderLayer");
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  if (next == nullptr) return kBadParameterErr;
  *next = HandleOf(NextPreorderLayer(*l));
  return kNoErr;
}

AIErr GetLayerByTitle(AILayerHandle* layer, AIUnicodeStringRef title) {
  HOST_FAULT(kAILayerSuite, "GetLayerByTitle");
  if (layer == nullptr || App().Strings().Resolve(title) == nullptr) return kBadParameterErr;
  Document* d = Docs().Current();
  if (d == nullptr) return kNoDocumentErr;
  const std::string wanted = App().StringBytes(title);
  // Titles may repeat, and the first match in the document's layer order wins. The comparison is
  // exact, so upper and lower case differ.
  for (Layer* l : d->LayersInOrder()) {
    if (l->title == wanted) {
      *layer = HandleOf(l);
      return kNoErr;
    }
  }
  return kNotFoundErr;
}

// The search starts at the parent of the layer's group, since starting at the group would find the
// layer itself. If no layer holds it, the handle is null and the call succeeds.
AIErr GetLayerParent(AILayerHandle layer, AILayerHandle* parent) {
  HOST_FAULT(kAILayerSuite, "GetLayerParent");
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  if (parent == nullptr) return kBadParameterErr;
  *parent = HandleOf(LayerOfArt(*l->group->parent));
  return kNoErr;
}

AIErr GetCurrentLayer(AILayerHandle* layer) {
  HOST_FAULT(kAILayerSuite, "GetCurrentLayer");
  if (layer == nullptr) return kBadParameterErr;
  Document* d = Docs().Current();
  if (d == nullptr) return kNoDocumentErr;
  Art* group = d->CurrentLayerGroup();
  if (group == nullptr) return kNotFoundErr;
  *layer = HandleOf(group->layer);
  return kNoErr;
}

AIErr SetCurrentLayer(AILayerHandle layer) {
  HOST_FAULT(kAILayerSuite, "SetCurrentLayer");
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  l->group->document->SetCurrentLayer(*l);
  return kNoErr;
}

// Shared by both insert functions, which must check the layer pointer first, as it is written here
// without a test. The place is resolved before the layer is made, so a refused place creates
// nothing.
AIErr NewLayerAt(Document& document, ai_int16 paintOrder, Art* reference, AILayerHandle* layer) {
  Place place;
  if (AIErr error = PlaceErrorCode(ResolvePlace(document, paintOrder, reference, kLayerPlacing, place))) {
    return error;
  }
  *layer = HandleOf(&document.NewLayer(place));
  return kNoErr;
}

AIErr InsertLayer(AILayerHandle prep, ai_int16 paintOrder, AILayerHandle* layer) {
  HOST_FAULT(kAILayerSuite, "InsertLayer");
  if (layer == nullptr) return kBadParameterErr;
  if (prep == nullptr) {
    Document* d = Docs().Current();
    if (d == nullptr) return kNoDocumentErr;
    // With no reference layer there is nothing for a relative order to refer to, so only the two
    // orders that concern the whole document are accepted.
    if (paintOrder != kPlaceAboveAll && paintOrder != kPlaceBelowAll) return kBadParameterErr;
    return NewLayerAt(*d, paintOrder, nullptr, layer);
  }
  Layer* reference = Live(prep);
  if (reference == nullptr) return kStaleHandleErr;
  return NewLayerAt(*reference->group->document, paintOrder, reference->group, layer);
}

AIErr InsertLayerAtArt(AIArtHandle art, ai_int16 paintOrder, AILayerHandle* layer) {
  HOST_FAULT(kAILayerSuite, "InsertLayerAtArt");
  Art* a = Docs().LiveArt(art);
  if (a == nullptr) return kStaleHandleErr;
  if (layer == nullptr) return kBadParameterErr;
  // The reference may be art of any kind, not just a layer group; ResolvePlace decides whether a
  // layer can go there.
  return NewLayerAt(*a->document, paintOrder, a, layer);
}

AIErr DeleteLayer(AILayerHandle layer) {
  HOST_FAULT(kAILayerSuite, "DeleteLayer");
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  Art& group = *l->group;
  // The last top-level layer can't be deleted, so this call doesn't leave the root empty.
  // Sublayers are not held to this rule.
  if (IsTopLevelLayerGroup(group) && group.parent->children.size() == 1) return kBadParameterErr;
  // The layer goes by way of its group, which is what Dispose is given. Its result only decides
  // whether the selection is marked as changed; the call returns kNoErr either way.
  if (group.document->Dispose(group)) App().MarkSelectionChanged();
  return kNoErr;
}

AIErr GetLayerTitle(AILayerHandle layer, AIUnicodeStringRef title) {
  HOST_FAULT(kAILayerSuite, "GetLayerTitle");
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  return App().AssignString(title, l->title) ? kNoErr : kBadParameterErr;
}

AIErr SetLayerTitle(AILayerHandle layer, AIUnicodeStringRef title) {
  HOST_FAULT(kAILayerSuite, "SetLayerTitle");
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  if (App().Strings().Resolve(title) == nullptr) return kBadParameterErr;
  l->group->document->SetTitle(*l, App().StringBytes(title));
  return kNoErr;
}

// Editable and visible are the locked and hidden attributes of the
// layer's group, read and written the other way round.
AIErr GetInverseAttribute(AILayerHandle layer, int32_t attribute, AIBoolean* flag) {
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  if (flag == nullptr) return kBadParameterErr;
  *flag = !l->group->Has(attribute);
  return kNoErr;
}

AIErr SetInverseAttribute(AILayerHandle layer, int32_t attribute, AIBoolean flag) {
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  // The second argument names the attribute to change and the third its new value. Making a layer
  // visible passes kArtHidden and 0, which clears the attribute; hiding it passes kArtHidden
  // twice, which sets it.
  l->group->document->SetAttributes(*l->group, attribute, flag ? 0 : attribute);
  return kNoErr;
}

AIErr GetLayerEditable(AILayerHandle layer, AIBoolean* editable) {
  HOST_FAULT(kAILayerSuite, "GetLayerEditable");
  return GetInverseAttribute(layer, kArtLocked, editable);
}

AIErr SetLayerEditable(AILayerHandle layer, AIBoolean editable) {
  HOST_FAULT(kAILayerSuite, "SetLayerEditable");
  return SetInverseAttribute(layer, kArtLocked, editable);
}

AIErr GetLayerVisible(AILayerHandle layer, AIBoolean* visible) {
  HOST_FAULT(kAILayerSuite, "GetLayerVisible");
  return GetInverseAttribute(layer, kArtHidden, visible);
}

AIErr SetLayerVisible(AILayerHandle layer, AIBoolean visible) {
  HOST_FAULT(kAILayerSuite, "SetLayerVisible");
  return SetInverseAttribute(layer, kArtHidden, visible);
}

AIErr SetLayerColor(AILayerHandle layer, uint16_t red, uint16_t green, uint16_t blue) {
  HOST_FAULT(kAILayerSuite, "SetLayerColor");
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  l->group->document->SetColor(*l, LayerColor{red, green, blue});
  return kNoErr;
}

// The plain flags of a layer share one shape.
template <bool LayerContent::*flag>
AIErr SetFlag(const char* function, AILayerHandle layer, AIBoolean value) {
  // The function name comes in as an argument because one template serves several suite functions,
  // and a fault has to be looked up under the name the caller used.
  HOST_FAULT(kAILayerSuite, function);
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  l->group->document->SetFlag(*l, flag, value != 0);
  return kNoErr;
}

// This and the next three setters only pick the flag and pass on their own name; the handle check
// and the change are done in SetFlag. A new plain flag needs a wrapper like these and an entry in
// kSuite.
AIErr SetLayerIsTemplate(AILayerHandle layer, AIBoolean isTemplate) {
  return SetFlag<&Layer::isTemplate>("SetLayerIsTemplate", layer, isTemplate);
}
AIErr SetLayerPrinted(AILayerHandle layer, AIBoolean printed) {
  return SetFlag<&Layer::printed>("SetLayerPrinted", layer, printed);
}
AIErr SetLayerPreview(AILayerHandle layer, AIBoolean preview) {
  return SetFlag<&Layer::preview>("SetLayerPreview", layer, preview);
}
AIErr SetLayerDimPlacedImages(AILayerHandle layer, AIBoolean dim) {
  return SetFlag<&Layer::dimPlacedImages>("SetLayerDimPlacedImages", layer, dim);
}

AIErr SetLayerDimmedPercent(AILayerHandle layer, ai_int32 percent) {
  HOST_FAULT(kAILayerSuite, "SetLayerDimmedPercent");
  Layer* l = Live(layer);
  if (l == nullptr) return kStaleHandleErr;
  // Both ends are allowed, so 0 and 100 pass and 101 fails. A value out of range is refused, not
  // clamped, and the layer keeps its old percentage.
  if (percent < 0 || percent > 100) return kBadParameterErr;
  l->group->document->SetDimmedPercent(*l, percent);
  return kNoErr;
}

// Designated initializers have to follow the order in which AILayerSuite declares its members, so
// a new function goes where its member stands there and not simply where it is defined above.
const AILayerSuite kSuite = {
    .CountLayers = CountLayers,
    .GetNthLayer = GetNthLayer,
    .GetFirstLayer = GetFirstLayer,
    .GetNextLayer = GetNextLayer,
    .GetLayerByTitle = GetLayerByTitle,
    .GetLayerParent = GetLayerParent,
    .GetCurrentLayer = GetCurrentLayer,
    .SetCurrentLayer = SetCurrentLayer,
    .InsertLayer = InsertLayer,
    .InsertLayerAtArt = InsertLayerAtArt,
    .DeleteLayer = DeleteLayer,
    .GetLayerTitle = GetLayerTitle,
    .SetLayerTitle = SetLayerTitle,
    .GetLayerEditable = GetLayerEditable,
    .SetLayerEditable = SetLayerEditable,
    .GetLayerVisible = GetLayerVisible,
    .SetLayerVisible = SetLayerVisible,
    .SetLayerColor = SetLayerColor,
    .SetLayerIsTemplate = SetLayerIsTemplate,
    .SetLayerPrinted = SetLayerPrinted,
    .SetLayerPreview = SetLayerPreview,
    .SetLayerDimPlacedImages = SetLayerDimPlacedImages,
    .SetLayerDimmedPercent = SetLayerDimmedPercent,
    .GetNextPreorderLayer = GetNextPreorderLayer,
};

}  // namespace

// Publishing passes on the table's address, so kSuite has to stay at namespace scope or otherwise
// outlive the registry's use of it.
void PublishLayerSuite(SuiteRegistry& registry) { registry.Publish(kAILayerSuite, kAILayerSuiteVersion, &kSuite); }

}  // namespace hostapp
