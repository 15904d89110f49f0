/*
 * Renumbers the colours of copied art so they point at the target document's paint lists.
 * ImportPaintOfCopy walks the copy and hands each style colour to one PaintImporter, which looks
 * up the source entry, finds one of the same name in the target or adds it, and writes the new
 * number into the colour. The importer lives for the whole walk, so its maps and its edited flag
 * cover every art in the copy.
 */
#include "model/PaintImport.h"

#include <map>
#include <memory>

#include "model/ArtTree.h"
#include "model/StyleColors.h"

namespace hostapp {
namespace {

class PaintImporter {
 public:
  PaintImporter(const Document& source, Document& target) : source_(source), target_(target) {}

  void Remap(Color& color) {
    // A reference of 0 names no entry; stopping here also keeps PatternNumber's `ref - 1` from
    // wrapping.
    if (color.ref == 0) return;
    switch (color.kind) {
      case ColorKind::Custom:
        color.ref = Mapped(customs_, color.ref, [&](uint32_t ref) { return CustomNumber(ref); });
        break;
      case ColorKind::Gradient:
        color.ref = Mapped(gradients_, color.ref, [&](uint32_t ref) { return GradientNumber(ref); });
        break;
      case ColorKind::Pattern:
        color.ref = Mapped(patterns_, color.ref, [&](uint32_t ref) { return PatternNumber(ref); });
        break;
      default:
        break;
    }
  }

 private:
  template <typename Find>
  static uint32_t Mapped(std::map<uint32_t, uint32_t>& known, uint32_t ref, Find&& find) {
    // Each source number is resolved once per import, so later colours with the same number skip
    // the search by name.
    const auto at = known.find(ref);
    if (at != known.end()) return at->second;
    return known[ref] = find(ref);
  }

  // The paint lists change only once a colour needs an entry added.
  void WillAdd() {
    // Must run before the lists change, and runs once per import however many entries are added.
    if (!edited_) target_.EditPaint();
    edited_ = true;
  }

  uint32_t CustomNumber(uint32_t ref) {
    const CustomColor* custom = source_.paint.Custom(ref);
    if (custom == nullptr) return ref;
    if (const CustomColor* same = target_.paint.FindCustom(custom->name)) return same->number;
    WillAdd();
    return target_.paint.AddCustom(custom->name, custom->definition).number;
  }

  uint32_t GradientNumber(uint32_t ref) {
    const NamedPaint* gradient = source_.paint.Gradient(ref);
    if (gradient == nullptr) return ref;
    for (const auto& own : target_.paint.gradients) {
      if (own->name == gradient->name) return own->number;
    }
    WillAdd();
    return target_.paint.AddGradient(gradient->name).number;
  }

  uint32_t PatternNumber(uint32_t ref) {
    // Pattern numbers are list positions counted from 1: number 3 is patterns[2], and with two
    // patterns it is left as it is.
    if (ref > source_.patterns.size()) return ref;
    const Symbol& pattern = *source_.patterns[ref - 1];
    for (size_t i = 0; i < target_.patterns.size(); ++i) {
      if (target_.patterns[i]->name == pattern.name) return static_cast<uint32_t>(i + 1);
    }
    WillAdd();
    target_.patterns.push_back(std::make_unique<Symbol>(pattern));
    return static_cast<uint32_t>(target_.patterns.size());
  }

  const Document& source_;
  Document& target_;
  bool edited_ = false;
  std::map<uint32_t, uint32_t> customs_, gradients_, patterns_;
};

}  // namespace

void ImportPaintOfCopy(Art& copy, const Document& source, Document& target) {
  if (&source == &target) return;
  PaintImporter importer(source, target);
  WalkSubtree(copy, [&](Art& art) {
    if (art.style == nullptr) return;
    // The style is shared and const, so a copy is edited, and it replaces the art's style only if
    // a colour changed.
    ArtStyle style = *art.style;
    bool altered = false;
    VisitStyleColors(style, [&](Color& color) { importer.Remap(color); return true; }, altered);
    if (altered) art.style = std::make_shared<const ArtStyle>(std::move(style));
  });
}

}  // namespace hostapp
