// Duplicating art into another open document with each of the six paint
// orders, relative to a group there.
#include "HostTest.h"

namespace host_tests {
namespace {

using Names = std::vector<std::string>;

class DuplicateAcrossDocumentsTest : public HostTest {
 protected:
  // Lists the direct children in the order the model stores them, topmost first. The model holds
  // art objects, while names are looked up by handle, so each child goes through HandleOf first.
  Names ChildrenOf(const DocumentBuilder& doc, AIArtHandle container) {
    Names names;
    for (const auto& child : doc.Model(container).children) names.push_back(doc.NameOf(app.Documents().HandleOf(child.get())));
    return names;
  }
};

TEST_F(DuplicateAcrossDocumentsTest, EachPaintOrderPutsTheCopyWhereItSaysInTheOtherDocument) {
  DocumentBuilder source(app);
  AIArtHandle g = source.AddGroup(source.FirstLayer(), "G");
  AIArtHandle inner = source.AddRect(g, {0, 10, 10, 0}, "a");
  // The tag and the stroke sit on the child, not on the group, so the checks below show that the
  // copy carries the details of nested art too.
  source.Tag(inner, "blue").Stroke(inner, 3);

  // One paint order with the names expected afterwards, both beside the target group and inside
  // it.
  struct Case {
    ai_int16 order;
    Names layer;  // the target layer's children afterwards
    Names group;  // the target group's children afterwards
  };
  // Before the copy the layer holds T, u and the group T holds t1, t2. Above and above-all give
  // the same result because T is already topmost. Below and below-all differ because u lies under
  // T: the first gives T, G, u and the second T, u, G.
  const Case cases[] = {
      {kPlaceAbove, {"G", "T", "u"}, {"t1", "t2"}},
      {kPlaceBelow, {"T", "G", "u"}, {"t1", "t2"}},
      {kPlaceInsideOnTop, {"T", "u"}, {"G", "t1", "t2"}},
      {kPlaceInsideOnBottom, {"T", "u"}, {"t1", "t2", "G"}},
      {kPlaceAboveAll, {"G", "T", "u"}, {"t1", "t2"}},
      {kPlaceBelowAll, {"T", "u", "G"}, {"t1", "t2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // A new target for each order, so that an earlier copy can't shift the expected positions. The
    // source is shared by the rounds, which is why it is checked again at the end of each.
    DocumentBuilder target(app);
    AIArtHandle t = target.AddGroup(target.FirstLayer(), "T");
    target.AddRect(t, {0, 1, 1, 0}, "t1");
    target.AddRect(t, {0, 1, 1, 0}, "t2");
    target.AddRect(target.FirstLayer(), {0, 1, 1, 0}, "u");
    // Building the target made it current. Switching back makes the call copy out of the current
    // document into one that isn't, with the target found from the handle t alone.
    source.MakeCurrentDocument();

    AIArtHandle copy = nullptr;
    ASSERT_EQ(art->DuplicateArt(g, c.order, t, &copy), kNoErr);
    EXPECT_EQ(ChildrenOf(target, target.LayerGroup(target.FirstLayer())), c.layer);
    EXPECT_EQ(ChildrenOf(target, t), c.group);
    const hostapp::Art& copied = target.Model(copy);
    EXPECT_EQ(copied.document, &target.Doc());
    // The copy's art is numbered by the target document's UUID counter.
    EXPECT_EQ(copied.uuid, std::optional(hostapp::CounterUuid(target.Doc().LastUuidCounter() - 1)));
    const hostapp::Art& copiedInner = *copied.children.front();
    EXPECT_EQ(copiedInner.tags, source.Model(inner).tags);
    // The width 3 was set on the source's child; reading it from the copied child shows that the
    // style came along.
    EXPECT_EQ(hostapp::PathStyleOf(*copiedInner.style).strokeWidth, 3);
    EXPECT_EQ(ChildrenOf(source, source.LayerGroup(source.FirstLayer())), Names{"G"}) << "the source stays";
  }
}

TEST_F(DuplicateAcrossDocumentsTest, CopiesBringTheirCustomColoursAndGradients) {
  using hostapp::Color;
  using hostapp::ColorKind;
  using hostapp::CustomDefinition;
  using hostapp::CustomKind;
  DocumentBuilder source(app);
  hostapp::DocumentPaint& from = source.Doc().paint;
  // The colours and the gradient are referred to by number, and a number has meaning only within
  // the paint tables of its own document. Duplicating therefore has to translate the references as
  // well as copy the style.
  const uint32_t spot = from.AddCustom("Spot", CustomDefinition{CustomKind::Four, {0, 1, 1, 0}, true}).number;
  const uint32_t shared = from.AddCustom("Shared", CustomDefinition{CustomKind::Four, {1, 0, 0, 0}, false}).number;
  const uint32_t ramp = from.AddGradient("Ramp").number;
  AIArtHandle box = source.AddRect(source.FirstLayer(), {0, 10, 10, 0}, "box");
  // The art holds its style through a pointer to const, so the test changes a copy and then puts a
  // new shared style in its place.
  hostapp::ArtStyle style = *source.Model(box).style;
  // The three paint fields cover three cases: a colour the target lacks, a colour whose name it
  // already has, and a gradient. The checks below rely on their order: 0 is the Spot fill, 1 the
  // Shared stroke, 2 the Ramp fill.
  style.paintFields.front().fill.color = Color{ColorKind::Custom, {}, 0, spot, 0.5};
  hostapp::PaintField stroke;
  stroke.kind = hostapp::PaintKind::Stroke;
  stroke.stroke.color = Color{ColorKind::Custom, {}, 0, shared, 0};
  style.paintFields.push_back(stroke);
  hostapp::PaintField ramped;
  ramped.fill.color = Color{ColorKind::Gradient, {}, 0, ramp, 0};
  style.paintFields.push_back(ramped);
  source.Model(box).style = std::make_shared<const hostapp::ArtStyle>(style);

  // The target numbers its colours differently and has its own "Shared".
  DocumentBuilder target(app);
  hostapp::DocumentPaint& into = target.Doc().paint;
  into.AddCustom("Other", CustomDefinition{});
  into.AddCustom("Other 2", CustomDefinition{});
  // This Shared differs from the source's in kind and in components, so only the name can make the
  // two match. The copy then takes on the target's definition.
  const uint32_t ownShared = into.AddCustom("Shared", CustomDefinition{CustomKind::Three, {0, 0, 1, 0}, false}).number;
  AIArtHandle t = target.AddRect(target.FirstLayer(), {0, 1, 1, 0}, "t");
  source.MakeCurrentDocument();

  AIArtHandle copy = nullptr;
  ASSERT_EQ(art->DuplicateArt(box, kPlaceAbove, t, &copy), kNoErr);
  const hostapp::ArtStyle& copied = *target.Model(copy).style;
  // The number is looked up in the target's table. If the source's number had been carried over
  // untranslated, it would find a different colour or none.
  const hostapp::CustomColor* imported = into.Custom(copied.paintFields[0].fill.color.ref);
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->name, "Spot");
  EXPECT_EQ(imported->definition, from.Custom(spot)->definition);
  EXPECT_EQ(copied.paintFields[0].fill.color.tint, 0.5);
  EXPECT_EQ(copied.paintFields[1].stroke.color.ref, ownShared) << "a colour of the same name is the target's own";
  const hostapp::NamedPaint* gradient = into.Gradient(copied.paintFields[2].fill.color.ref);
  ASSERT_NE(gradient, nullptr);
  EXPECT_EQ(gradient->name, "Ramp");
  // The source keeps its numbers; a second copy adds nothing more.
  EXPECT_EQ(source.Model(box).style->paintFields[0].fill.color.ref, spot);
  // Counted after the first copy, when Spot has already been brought in. The second copy has to
  // find it there again, or the table would grow by one with each duplicate.
  const size_t customs = into.customColors.size();
  ASSERT_EQ(art->DuplicateArt(box, kPlaceAbove, t, &copy), kNoErr);
  EXPECT_EQ(into.customColors.size(), customs);
}

TEST_F(DuplicateAcrossDocumentsTest, MovingIntoAnotherDocumentIsRefused) {
  DocumentBuilder source(app);
  AIArtHandle g = source.AddGroup(source.FirstLayer(), "G");
  DocumentBuilder target(app);
  AIArtHandle t = target.AddGroup(target.FirstLayer(), "T");
  // Placing art inside a group on top is an order that DuplicateArt accepts between these same
  // kinds of art, so the refusal comes from the two documents being different.
  EXPECT_EQ(art->ReorderArt(g, kPlaceInsideOnTop, t), kBadParameterErr);
  EXPECT_EQ(ChildrenOf(target, t), Names{});
}

}  // namespace
}  // namespace host_tests
