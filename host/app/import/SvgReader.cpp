// A small SVG reader: shapes, paths, groups, uses of symbols and elements,
// transforms, fill and stroke, clip paths as clip groups and images from
// data: URIs. Gradients and patterns paint their first stop's colour;
// masks, filters and text are dropped. Everything the file names it
// reaches by id inside itself.
#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "import/DecodedImage.h"
#include "import/ImportLimits.h"
#include "import/RasterArt.h"
#include "import/SvgPathData.h"
#include "import/SvgStyle.h"
#include "import/VectorContent.h"

namespace hostapp::import {

// The data is made to match the type, which the typed access through As relies on. The art has no
// parent until AppendChild gives it one.
std::unique_ptr<Art> NewDetachedArt(AIArtType type) {
  auto art = std::make_unique<Art>();
  art->type = type;
  art->data = DefaultArtData(type);
  return art;
}

// The parent takes ownership and the child points back at it. The reference returned stays good
// while more children are added, because the vector moves the owning pointers and not the art.
Art& AppendChild(Art& parent, std::unique_ptr<Art> child) {
  child->parent = &parent;
  Art& added = *child;
  parent.children.push_back(std::move(child));
  return added;
}

namespace {

using tinyxml2::XMLElement;

// The SVG reaches no further than the file: only "#id" references count.
const char* LocalReference(const XMLElement& e) {
  // A plain href wins over xlink:href. The result points into the attribute's text, so it lasts as
  // long as the document does.
  const char* href = e.Attribute("href");
  if (href == nullptr) href = e.Attribute("xlink:href");
  return href != nullptr && href[0] == '#' ? href + 1 : nullptr;
}

// Takes the id out of a paint or clip reference: url('#a') gives a, and anything that isn't a
// local reference gives an empty string. Both tests on the brackets need five characters between
// them, so the size can't wrap below zero.
std::string UrlId(std::string_view value) {
  value = Trim(value);
  if (!value.starts_with("url(") || !value.ends_with(')')) return {};
  value = Trim(value.substr(4, value.size() - 5));
  // The length test keeps a lone quote from making size() - 2 wrap.
  if (value.size() > 1 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
  return value.starts_with('#') ? std::string(value.substr(1)) : std::string();
}

// Gathers six bits a character and lets a byte out once eight are there: "TWFu" gives the three
// bytes of "Man". Bits left over at the end are dropped, so "TQ==" gives one byte. The URL-safe
// alphabet is read as well.
std::vector<uint8_t> DecodeBase64(std::string_view text) {
  std::vector<uint8_t> out;
  uint32_t buffer = 0;
  int bits = 0;
  for (char ch : text) {
    int v;
    if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
    else if (ch == '+' || ch == '-') v = 62;
    else if (ch == '/' || ch == '_') v = 63;
    else continue;  // padding and white space
    buffer = buffer << 6 | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(buffer >> bits & 0xff));
    }
  }
  return out;
}

// What one element's properties come to. The paint starts as the parent's and is handed on to
// children; opacity, hidden and clipPath start afresh and apply to the element as a whole.
struct ElementStyle {
  SvgPaint paint;
  double opacity = 1;
  bool hidden = false;
  std::string clipPath;
};

// Walks the parsed document into host art. The constructor indexes ids, then Group and Element
// call each other down the tree, passing the transform and paint along. Ids, the element count and
// the pixel budget are shared by the whole walk, so one reader serves one document.
class SvgReader {
 public:
  // Ids are gathered before drawing, so a reference may name an element further down the file. Too
  // large a document sets failed here already, which the caller must check before calling Group.
  explicit SvgReader(const tinyxml2::XMLDocument& doc) {
    IndexIds(doc.RootElement(), 0);
  }

  // Set when a limit is passed and not cleared again; the loops stop on it, and the art made so
  // far must then be thrown away.
  bool failed = false;

  std::unique_ptr<Art> Group(const XMLElement& parent, const Affine& m, const SvgPaint& paint, int depth) {
    auto group = NewDetachedArt(kGroupArt);
    for (const XMLElement* child = parent.FirstChildElement(); child != nullptr && !failed;
         child = child->NextSiblingElement()) {
      if (auto art = Element(*child, m, paint, depth + 1)) AppendChild(*group, std::move(art));
    }
    return group;
  }

 private:
  // The pointers go into the tinyxml2 document, which must outlive the reader.
  std::map<std::string, const XMLElement*> ids_;
  std::set<const XMLElement*> using_;  // uses being expanded, against cycles
  size_t made_ = 0;
  // Every image of the file together, so that many large ones can't add up.
  PixelBudget pixels_{kMaxDecodedPixels};

  void IndexIds(const XMLElement* e, int depth) {
    for (; e != nullptr && !failed; e = e->NextSiblingElement()) {
      // Checked before going deeper, so the recursion can't outgrow the stack on deeply nested
      // input.
      if (++made_ > kMaxSvgElements || depth > kMaxSvgDepth) {
        failed = true;
        return;
      }
      // emplace leaves an existing entry alone: of two elements with one id, the first in the file
      // counts.
      if (const char* id = e->Attribute("id")) ids_.emplace(id, e);
      IndexIds(e->FirstChildElement(), depth + 1);
    }
    // The count starts over once the whole tree is indexed, so drawing has the full allowance.
    if (depth == 0) made_ = 0;
  }

  const XMLElement* ById(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
  }

  // Charges one element to the allowance. Elements reached through a use are charged at each
  // expansion, so nested uses that multiply, ten of ten of ten, add up here although the file
  // itself is small.
  bool Spend(int depth) {
    if (++made_ > kMaxSvgElements || depth > kMaxSvgDepth) failed = true;
    return !failed;
  }

  // The colour a gradient or pattern is simplified to.
  std::optional<Color> FirstStop(std::string_view value) {
    const std::string id = UrlId(value);
    const XMLElement* gradient = id.empty() ? nullptr : ById(id);
    // Gradients may borrow their stops from one another by href; the hop limit ends a chain that
    // leads back to itself.
    for (int hops = 0; gradient != nullptr && hops < 8; ++hops) {
      if (const XMLElement* stop = gradient->FirstChildElement("stop")) {
        // The colour of a stop that states none.
        std::optional<Color> color = Color{ColorKind::Three, {0, 0, 0, 0}};
        const char* value = stop->Attribute("stop-color");
        std::string style = stop->Attribute("style") ? stop->Attribute("style") : "";
        if (size_t at = style.find("stop-color:"); at != std::string::npos) {
          const size_t end = style.find(';', at);
          // 11 is the length of "stop-color:". In "stop-color:red;x:1" the semicolon is at 14, so
          // 14 - 0 - 11 leaves the three characters "red".
          const std::string part = style.substr(at + 11, end == std::string::npos ? std::string::npos : end - at - 11);
          ParseSvgColor(part, color, std::nullopt);
        } else if (value != nullptr) {
          ParseSvgColor(value, color, std::nullopt);
        }
        return color;
      }
      const char* next = LocalReference(*gradient);
      gradient = next ? ById(next) : nullptr;
    }
    return std::nullopt;
  }

  // Writes one property over what s holds, so the order of calls decides which source wins. Names
  // not listed here are ignored.
  void ApplyProperty(std::string_view name, std::string_view value, ElementStyle& s) {
    value = Trim(value);
    if (name == "fill") {
      // FirstStop gives a colour only for a url(#id) that leads to a gradient with stops; for
      // plain colours it is empty.
      ParseSvgColor(value, s.paint.fill, FirstStop(value));
    } else if (name == "stroke") {
      ParseSvgColor(value, s.paint.stroke, FirstStop(value));
    } else if (name == "stroke-width") {
      // A width that can't be read or is negative leaves the inherited one in place.
      if (auto w = ParseLength(value); w && *w >= 0) s.paint.strokeWidth = *w;
    } else if (name == "fill-rule") {
      s.paint.evenOdd = value == "evenodd";
    } else if (name == "opacity") {
      NumberScanner scan(value);
      double v = 1;
      if (scan.Next(v)) s.opacity = std::clamp(v, 0.0, 1.0);
    } else if (name == "display" || name == "visibility") {
      s.hidden = value == "none" || value == "hidden";
    } else if (name == "clip-path") {
      s.clipPath = UrlId(value);
    }
  }

  // Presentation attributes first, then the style attribute over them.
  ElementStyle StyleOf(const XMLElement& e, const SvgPaint& inherited) {
    ElementStyle s;
    s.paint = inherited;
    static constexpr const char* kProperties[] = {"fill",    "stroke",     "stroke-width", "fill-rule",
                                                  "opacity", "display",    "visibility",   "clip-path"};
    for (const char* property : kProperties) {
      if (const char* value = e.Attribute(property)) ApplyProperty(property, value, s);
    }
    if (const char* style = e.Attribute("style")) {
      std::string_view rest = style;
      while (!rest.empty()) {
        const size_t semicolon = rest.find(';');
        // Without a semicolon the length is npos and substr takes all that is left, so the last
        // declaration needs no closing semicolon.
        std::string_view declaration = rest.substr(0, semicolon);
        if (const size_t colon = declaration.find(':'); colon != std::string_view::npos) {
          ApplyProperty(Trim(declaration.substr(0, colon)), declaration.substr(colon + 1), s);
        }
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
      }
    }
    return s;
  }

  // A missing attribute and one that can't be read both give the fallback.
  double Number(const XMLElement& e, const char* name, double fallback = 0) {
    const char* value = e.Attribute(name);
    if (value == nullptr) return fallback;
    return ParseLength(value).value_or(fallback);
  }

  // The geometry of a shape element, in its own coordinates.
  Subpaths Shape(const XMLElement& e, std::string_view tag) {
    if (tag == "path") return e.Attribute("d") ? ParsePathData(e.Attribute("d")) : Subpaths{};
    if (tag == "rect") {
      const double w = Number(e, "width"), h = Number(e, "height");
      // A missing side reads as 0, so it draws nothing, as a side of zero or less does.
      if (w <= 0 || h <= 0) return {};
      return {RectPath(Number(e, "x"), Number(e, "y"), w, h)};
    }
    if (tag == "circle") {
      const double r = Number(e, "r");
      if (r <= 0) return {};
      return {EllipsePath(Number(e, "cx"), Number(e, "cy"), r, r)};
    }
    if (tag == "ellipse") {
      const double rx = Number(e, "rx"), ry = Number(e, "ry");
      if (rx <= 0 || ry <= 0) return {};
      return {EllipsePath(Number(e, "cx"), Number(e, "cy"), rx, ry)};
    }
    if (tag == "line") {
      PathData line;
      const AIRealPoint a{static_cast<AIReal>(Number(e, "x1")), static_cast<AIReal>(Number(e, "y1"))};
      const AIRealPoint b{static_cast<AIReal>(Number(e, "x2")), static_cast<AIReal>(Number(e, "y2"))};
      line.segments = {{a, a, a, true}, {b, b, b, true}};
      return {line};
    }
    if (tag == "polyline" || tag == "polygon") {
      PathData p = ParsePoints(e.Attribute("points") ? e.Attribute("points") : "", tag == "polygon");
      if (p.segments.size() < 2) return {};
      return {p};
    }
    return {};
  }

  // Takes the subpaths by value and moves their points through m, so the art itself needs no
  // matrix. The list must not be empty.
  std::unique_ptr<Art> PathArt(Subpaths subpaths, const Affine& m) {
    for (PathData& path : subpaths) {
      for (PathSegment& s : path.segments) {
        s.anchor = m.Apply(s.anchor), s.in = m.Apply(s.in), s.out = m.Apply(s.out);
      }
    }
    if (subpaths.size() == 1) {
      auto art = NewDetachedArt(kPathArt);
      art->data = std::move(subpaths.front());
      return art;
    }
    // Several subpaths stay together in one compound path, so that an inner one can cut a hole in
    // an outer one; as separate paths they would be filled one by one.
    auto compound = NewDetachedArt(kCompoundPathArt);
    for (PathData& path : subpaths) {
      auto part = NewDetachedArt(kPathArt);
      part->data = std::move(path);
      AppendChild(*compound, std::move(part));
    }
    return compound;
  }

  std::unique_ptr<Art> ImageArt(const XMLElement& e, const Affine& m) {
    const char* href = e.Attribute("href") ? e.Attribute("href") : e.Attribute("xlink:href");
    if (href == nullptr || std::strncmp(href, "data:", 5) != 0) return nullptr;  // other files stay out of reach
    const std::string_view uri = href;
    const size_t comma = uri.find(',');
    if (comma == std::string_view::npos || uri.substr(0, comma).find(";base64") == std::string_view::npos) {
      return nullptr;
    }
    const std::vector<uint8_t> bytes = DecodeBase64(uri.substr(comma + 1));
    // The bytes decide the format, not the media type in the URI: PNG is tried first, then JPEG.
    // Both draw on the same pixel budget.
    std::optional<DecodedImage> image = DecodePng(bytes, &pixels_);
    // An image refused for the budget isn't tried as JPEG; the next line fails the whole file for
    // it.
    if (!image && !pixels_.exceeded) image = DecodeJpeg(bytes, &pixels_);
    if (pixels_.exceeded) failed = true;
    if (!image) return nullptr;
    // Without a width or height the image takes one unit a pixel, so 200 pixels across span 200
    // units.
    const double w = Number(e, "width", image->width), h = Number(e, "height", image->height);
    const double x = Number(e, "x"), y = Number(e, "y");
    // The image's rows run down the SVG's y axis; the raster's y runs up.
    const Affine r = m * Affine{w / image->width, 0, 0, h / image->height, x, y} *
                     Affine{1, 0, 0, -1, 0, static_cast<double>(image->height)};
    // With 100 by 50 pixels shown at 200 by 100 from the origin, the raster's bottom left (0, 0)
    // is flipped to (0, 50) and scaled to (0, 100), the lower edge in SVG terms, before m applies.
    return NewRasterArt(*image, AIRealMatrix{static_cast<AIReal>(r.a), static_cast<AIReal>(r.b),
                                             static_cast<AIReal>(r.c), static_cast<AIReal>(r.d),
                                             static_cast<AIReal>(r.e), static_cast<AIReal>(r.f)});
  }

  // The clip path's shapes as one path or compound path, marked as mask.
  std::unique_ptr<Art> ClipMask(const std::string& id, const Affine& m, int depth) {
    const XMLElement* clip = ById(id);
    if (clip == nullptr || std::strcmp(clip->Name(), "clipPath") != 0) return nullptr;
    const Affine cm = clip->Attribute("transform") ? m * ParseTransform(clip->Attribute("transform")) : m;
    Subpaths all;
    for (const XMLElement* child = clip->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
      // Clip shapes count against the same allowance as drawn ones, since one clip path can be
      // applied by many elements.
      if (!Spend(depth + 1)) return nullptr;
      const XMLElement* shape = child;
      // Starts again from the clip path's matrix for each child, so one shape's transform doesn't
      // carry over to the next.
      Affine sm = cm;
      if (std::strcmp(child->Name(), "use") == 0) {
        const char* ref = LocalReference(*child);
        shape = ref ? ById(ref) : nullptr;
        sm = sm * Affine{1, 0, 0, 1, Number(*child, "x"), Number(*child, "y")};
        if (shape == nullptr) continue;
      }
      if (shape->Attribute("transform")) sm = sm * ParseTransform(shape->Attribute("transform"));
      for (PathData& p : Shape(*shape, shape->Name())) {
        for (PathSegment& s : p.segments) s.anchor = sm.Apply(s.anchor), s.in = sm.Apply(s.in), s.out = sm.Apply(s.out);
        all.push_back(std::move(p));
      }
    }
    if (all.empty()) return nullptr;
    // The points were moved through each shape's own matrix above, so PathArt gets a default one
    // here.
    auto mask = PathArt(std::move(all), Affine{});
    mask->attributes |= kArtIsClipMask;
    // The mask and its parts get the empty style: they are there to cut, and the paint of the clip
    // shapes is not carried over.
    mask->style = EmptyArtStyle();
    for (auto& part : mask->children) part->style = EmptyArtStyle();
    return mask;
  }

  // Makes the art of one element and what it contains, or null when there is nothing to draw.
  // Styles are resolved first, then the tag picks how the art is made; opacity and clipping are
  // put on at the end, the same way for groups, images and shapes.
  std::unique_ptr<Art> Element(const XMLElement& e, const Affine& parent, const SvgPaint& inherited, int depth) {
    if (!Spend(depth)) return nullptr;
    const std::string_view tag = e.Name();
    // Elements that aren't drawn where they stand. Some of them still count through references:
    // FirstStop, ClipMask and the use branch find theirs by id.
    static const std::set<std::string_view> kSkipped = {
        "defs", "symbol", "clipPath", "mask", "pattern", "linearGradient", "radialGradient", "filter",
        "style", "title", "desc", "metadata", "text", "marker", "script", "foreignObject"};
    if (kSkipped.count(tag) > 0) return nullptr;
    ElementStyle s = StyleOf(e, inherited);
    if (s.hidden) return nullptr;
    // The element's own transform applies first and the parent's after it, so the matrix handed
    // down leads straight to the canvas.
    Affine m = e.Attribute("transform") ? parent * ParseTransform(e.Attribute("transform")) : parent;
    std::unique_ptr<Art> art;
    if (tag == "g" || tag == "a" || tag == "switch") {
      art = Group(e, m, s.paint, depth);
    } else if (tag == "svg") {
      art = Group(e, m * Affine{1, 0, 0, 1, Number(e, "x"), Number(e, "y")}, s.paint, depth);
    } else if (tag == "use") {
      const char* ref = LocalReference(e);
      const XMLElement* used = ref ? ById(ref) : nullptr;
      // An element already being expanded is refused, so a group holding a use of itself ends at
      // the second visit instead of recursing on.
      if (used == nullptr || using_.count(used) > 0) return nullptr;
      using_.insert(used);
      const Affine um = m * Affine{1, 0, 0, 1, Number(e, "x"), Number(e, "y")};
      // Element skips symbols, so a used symbol's children are grouped from here, with the
      // symbol's own paint over that of the use.
      if (std::strcmp(used->Name(), "symbol") == 0) {
        art = Group(*used, um, StyleOf(*used, s.paint).paint, depth);
      } else {
        art = Element(*used, um, s.paint, depth + 1);
      }
      // Taken out again after the expansion, so the next use of the same element is drawn; the set
      // holds just the chain being expanded. No return may come between the insert and this line.
      using_.erase(used);
    } else if (tag == "image") {
      art = ImageArt(e, m);
    } else {
      Subpaths shape = Shape(e, tag);
      if (shape.empty()) return nullptr;
      art = PathArt(std::move(shape), m);
      // The points are in canvas units by now but the stroke width is still in the element's, so
      // the scale of m goes along with the paint.
      art->style = StyleOfPaint(s.paint, m.Scale(), 1);
      for (auto& part : art->children) part->style = art->style;
    }
    if (!art || failed) return nullptr;
    if (s.opacity < 1) {
      // Styles are shared and const, so the change goes into a copy, and other art with the same
      // style keeps its own blend. Fill and stroke stay as they were.
      ArtStyle faded = *art->style;
      faded.blend = StyleOfPaint({std::nullopt, std::nullopt}, 1, s.opacity)->blend;
      art->style = std::make_shared<const ArtStyle>(std::move(faded));
    }
    if (!s.clipPath.empty()) {
      // The art moves into a new group behind its mask, and the caller gets that group in its
      // place. The opacity set above stays on the art inside.
      if (auto mask = ClipMask(s.clipPath, m, depth)) {
        auto clipGroup = NewDetachedArt(kGroupArt);
        clipGroup->As<GroupData>()->clipped = true;
        AppendChild(*clipGroup, std::move(mask));
        AppendChild(*clipGroup, std::move(art));
        return clipGroup;
      }
    }
    return art;
  }
};

// SVGZ unpacked, refused past the limit.
bool Inflate(const std::vector<uint8_t>& bytes, std::string& out) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  char chunk[1 << 15];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    // Broken data ends the loop here, and so does data cut short: with no input left inflate
    // reports a buffer error.
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(chunk, sizeof chunk - z.avail_out);
    // Tested after each chunk of 32 KiB, so the text passes the limit by one chunk at most,
    // however far the data would unpack. Setting an error also refuses a stream that ended in that
    // very chunk.
    if (out.size() > kMaxInflatedSvgBytes) status = Z_MEM_ERROR;
  }
  inflateEnd(&z);
  return status == Z_STREAM_END;
}

}  // namespace

// Unpacks the bytes if needed, parses them, works out the canvas and lets SvgReader draw into it.
// It returns the whole drawing or nothing: a document past the limits isn't shown in part.
std::optional<VectorContent> ReadSvg(const std::vector<uint8_t>& bytes) {
  std::string text;
  // The two bytes that start gzip data; the content decides, so a packed file named svg opens as
  // well as one named svgz.
  if (bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b) {
    if (!Inflate(bytes, text)) return std::nullopt;
  } else {
    text.assign(bytes.begin(), bytes.end());
  }
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return std::nullopt;
  const XMLElement* root = doc.RootElement();
  if (root == nullptr || std::strcmp(root->Name(), "svg") != 0) return std::nullopt;

  // The canvas: the viewBox, drawn at the width and height when given.
  double vx = 0, vy = 0, vw = 0, vh = 0;
  if (const char* viewBox = root->Attribute("viewBox")) {
    NumberScanner scan(viewBox);
    // Zero sizes stand for no usable viewBox in the lines that follow.
    if (!(scan.Next(vx) && scan.Next(vy) && scan.Next(vw) && scan.Next(vh)) || vw <= 0 || vh <= 0) vw = vh = 0;
  }
  auto length = [&](const char* name) {
    const char* value = root->Attribute(name);
    return value ? ParseLength(value) : std::nullopt;
  };
  // Each side comes from its attribute, else from the viewBox, else from the default: a viewBox of
  // 0 0 24 24 alone gives a canvas of 24 by 24.
  double width = length("width").value_or(vw > 0 ? vw : 300), height = length("height").value_or(vh > 0 ? vh : 150);
  // Without a viewBox one unit is one point. With 0 0 100 50 shown at 200 by 100, the canvas
  // matrix below scales by 2 and -2, so (10, 20) lands at (20, -40).
  if (vw <= 0) vw = width, vh = height;
  // Written as a negated test so that a NaN, which fails every comparison, is refused too.
  if (!(width > 0 && height > 0 && width <= kMaxPageSide && height <= kMaxPageSide)) return std::nullopt;

  // SVG's y runs down; the host's runs up, with the canvas's top at 0.
  const Affine canvas{width / vw, 0, 0, -height / vh, -vx * width / vw, vy * height / vh};
  SvgReader reader(doc);
  if (reader.failed) return std::nullopt;
  VectorContent content;
  // The root goes to Group directly, since Element would add its x and y to the canvas matrix.
  content.art = reader.Group(*root, canvas, SvgPaint{}, 0);
  // The limits can also be passed while drawing, through expanded uses or images, when the index
  // was within them.
  if (reader.failed) return std::nullopt;
  content.box = {0, 0, static_cast<AIReal>(width), static_cast<AIReal>(-height)};
  return content;
}

}  // namespace hostapp::import
