#pragma once
// Builds a document of the stand-in host in a few lines and reads every bit
// of its state back. Art goes in at the back of its container, so the order
// of the lines is the stacking order from front to back:
//
//   DocumentBuilder doc(app);
//   AIArtHandle frame = doc.AddGroup(doc.FirstLayer(), "frame");
//   AIArtHandle box = doc.AddRect(frame, {0, 100, 50, 0}, "box");
//   doc.Tag(box, "red").Select(box);
//   nlohmann::json state = doc.Dump();
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Application.h"
#include "model/Document.h"
#include "text/TextAttributes.h"

namespace testing_support {

// A container to add art into: a layer or a container art.
struct Into {
  Into(AIArtHandle art) : art(art) {}
  Into(AILayerHandle layer) : layer(layer) {}
  AIArtHandle art = nullptr;
  AILayerHandle layer = nullptr;
};

class DocumentBuilder {
 public:
  // A new current document with one layer "Layer 1" and one artboard.
  explicit DocumentBuilder(hostapp::Application& app, double width = 612, double height = 792);
  // The current document of `app`, as it is (one opened from a file).
  static DocumentBuilder OfCurrent(hostapp::Application& app);

  hostapp::Document& Doc() const { return *document_; }

  // Layers: top-level ones go below the existing ones, sublayers at the
  // back of their parent.
  AILayerHandle FirstLayer() const;
  AILayerHandle AddLayer(const std::string& title);
  AILayerHandle AddSublayer(AILayerHandle parent, const std::string& title);
  AIArtHandle LayerGroup(AILayerHandle layer) const;
  DocumentBuilder& LockLayer(AILayerHandle layer, bool locked = true);
  DocumentBuilder& HideLayer(AILayerHandle layer, bool hidden = true);
  DocumentBuilder& MakeCurrent(AILayerHandle layer);

  // Art; an empty name leaves the host's default name.
  AIArtHandle AddGroup(Into into, const std::string& name = {});
  AIArtHandle AddClipGroup(Into into, const std::string& name = {});
  AIArtHandle AddCompoundPath(Into into, const std::string& name = {});
  // Rectangle {left, top, right, bottom}, y up.
  AIArtHandle AddRect(Into into, const AIRealRect& rect, const std::string& name = {});
  AIArtHandle AddPath(Into into, const std::vector<AIRealPoint>& corners, bool closed, const std::string& name = {});
  // Point text whose first baseline starts at `at`.
  AIArtHandle AddTextFrame(Into into, const std::string& text, AIRealPoint at = {}, const std::string& name = {});
  // Area text in a rectangle; text on an open path through the points.
  AIArtHandle AddAreaText(Into into, const AIRealRect& area, const std::string& text, const std::string& name = {});
  AIArtHandle AddPathText(Into into, const std::vector<AIRealPoint>& path, const std::string& text,
                          const std::string& name = {});
  // `next` continues the story of `previous` (its own text is dropped).
  DocumentBuilder& Thread(AIArtHandle previous, AIArtHandle next);
  DocumentBuilder& SetAutoSize(AIArtHandle frame, bool autoSize = true);
  // Local overrides and character style of the story's code units [start, end).
  DocumentBuilder& StyleText(AIArtHandle frame, size_t start, size_t end, const hostapp::CharFeatures& local,
                             const std::string& charStyle = {});
  std::string StoryText(AIArtHandle frame) const;
  AIArtHandle AddPlaced(Into into, const std::string& file, const AIRealRect& box, const std::string& name = {});
  AIArtHandle AddRaster(Into into, const AIRealRect& box, int pixelWidth, int pixelHeight,
                        const std::string& name = {});
  // Raster pixels in the host's layout (see model/RasterPixels.h): the
  // colour space sets the channels, 8 bits each.
  DocumentBuilder& SetRasterPixels(AIArtHandle raster, int32_t colorSpace, std::vector<uint8_t> bytes);
  // Any other kind (symbol, mesh, plug-in or foreign art), with no data.
  AIArtHandle AddArt(Into into, AIArtType type, const std::string& name = {});
  AIArtHandle AddEnvelope(Into into, const std::string& name = {});
  // An instance of the document's symbol of that name (made when missing);
  // DefineSymbol gives the symbol a copy of the art as its definition.
  AIArtHandle AddSymbolInstance(Into into, const std::string& symbol, const std::string& name = {});
  DocumentBuilder& DefineSymbol(const std::string& symbol, AIArtHandle art);
  AIArtHandle AddIntertwine(Into into, const std::string& name = {});

  // Paint and placement, straight into the model. Paths start filled and
  // not stroked; Stroke strokes one at the width.
  DocumentBuilder& Stroke(AIArtHandle path, double width);
  DocumentBuilder& Unstroke(AIArtHandle path);
  // The focus fill's (or stroke's) colour, made when missing.
  DocumentBuilder& FillColor(AIArtHandle art, const hostapp::Color& color);
  DocumentBuilder& StrokeColor(AIArtHandle art, const hostapp::Color& color);
  // The art's whole style, and a named style, in the native form
  // (files/NativeStyles.h).
  DocumentBuilder& SetArtStyle(AIArtHandle art, const nlohmann::json& nativeStyle);
  DocumentBuilder& AddNamedStyle(const std::string& name, const nlohmann::json& nativeStyle, bool defaultName = false);
  // The matrix of placed, raster, text-frame or symbol art.
  DocumentBuilder& SetMatrix(AIArtHandle art, const AIRealMatrix& matrix);

  // Artboards and document settings. AddArtboard appends and answers the
  // new artboard's index; the first artboard is "Artboard 1".
  int32_t AddArtboard(const std::string& name, const AIRealRect& bounds);
  DocumentBuilder& SetActiveArtboard(int32_t index);
  DocumentBuilder& SetScale(double scale);
  DocumentBuilder& SetRulerUnits(int16_t units);
  DocumentBuilder& SetColorModel(int16_t model);
  DocumentBuilder& SetFilePath(const std::string& path);
  // Several documents: each builder made with `app` opens one more and
  // makes it current; this makes this builder's document current again.
  DocumentBuilder& MakeCurrentDocument();

  // Attributes, names and tags, straight into the model: no notification.
  DocumentBuilder& Name(AIArtHandle art, const std::string& name);
  DocumentBuilder& Select(AIArtHandle art, bool selected = true);
  DocumentBuilder& Lock(AIArtHandle art, bool locked = true);
  DocumentBuilder& Hide(AIArtHandle art, bool hidden = true);
  DocumentBuilder& ClipMask(AIArtHandle art);
  // The plug-in's stored form of a tag text: name "_v_tag_" with the text's
  // CRC-32 in 8 lower-case hex digits, type "string", value the text as given.
  DocumentBuilder& Tag(AIArtHandle art, const std::string& text);
  DocumentBuilder& SetTag(AIArtHandle art, const std::string& name, const std::string& type, const std::string& value);

  // Identity hooks: a given UUID (two art may share one) or none.
  DocumentBuilder& SetUuid(AIArtHandle art, const std::string& text);
  DocumentBuilder& ClearUuid(AIArtHandle art);
  // Editing modes.
  DocumentBuilder& Isolate(AIArtHandle group);
  DocumentBuilder& EditPattern(AIArtHandle group);

  // Reading back.
  hostapp::Art& Model(AIArtHandle art) const;
  // The first art (layer groups included) of that display name in
  // document order; null when there is none.
  AIArtHandle Find(const std::string& name) const;
  std::string NameOf(AIArtHandle art) const;
  std::vector<std::string> NamesOf(const std::vector<AIArtHandle>& art) const;
  // Display names of every art in document order, layer groups included.
  std::vector<std::string> DocumentOrderNames() const;
  // The whole document as the native format holds it.
  nlohmann::json Dump() const;

  // The plug-in's tag name of a text ("_v_tag_ca659850" for "abc").
  static std::string TagName(const std::string& text);

 private:
  DocumentBuilder(hostapp::Application& app, hostapp::Document& document);
  hostapp::Art& Container(Into into) const;
  AIArtHandle Add(Into into, AIArtType type, const std::string& name);
  AIArtHandle HandleOf(hostapp::Art& art) const;

  hostapp::Application* app_;
  hostapp::Document* document_;
};

}  // namespace testing_support
