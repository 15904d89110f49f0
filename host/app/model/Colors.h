#pragma once
// Colours of the document model: paint colours, custom colours (named
// definitions that colours refer to, so a redefinition shows everywhere),
// swatches, gradients and patterns. Colours name custom colours, gradients
// and patterns by their 1-based number in the document, so a copy of a
// document's values stays consistent.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hostapp {

enum class ColorKind : uint8_t { Gray = 0, Four = 1, Pattern = 2, Custom = 3, Gradient = 4, Three = 5, None = 6 };

struct Color {
  ColorKind kind = ColorKind::None;
  // Gray: [0] (0 white … 1 black); Four: cyan, magenta, yellow, black;
  // Three: red, green, blue; Pattern: shift distance, shift angle, scale h,
  // scale v (rotation in `angle`); Gradient: origin h, origin v, length
  // (angle in `angle`). Each 0 … 1 for the process kinds.
  std::array<double, 4> values{};
  double angle = 0;
  uint32_t ref = 0;  // custom colour, gradient or pattern number, from 1
  double tint = 0;   // custom colours: 0 full strength … 1 none
  bool operator==(const Color&) const = default;
};

enum class CustomKind : uint8_t { Four = 0, Three = 1, Lab = 2 };

struct CustomDefinition {
  CustomKind kind = CustomKind::Four;
  std::array<double, 4> values{};  // CMYK 0 … 1, RGB 0 … 1, or L, a, b
  bool spot = false;
  bool operator==(const CustomDefinition&) const = default;
};

struct CustomColor {
  std::string name;
  CustomDefinition definition;
  bool alive = true;    // deleted custom colours stay so that art keeps showing them
  uint32_t number = 0;  // place in the document's list, from 1
};

struct Swatch {
  std::string name;
  Color color;
};

// A named gradient or pattern; the stand-in keeps no drawing of its own.
struct NamedPaint {
  std::string name;
  uint32_t number = 0;  // place in the document's list, from 1
};

struct Document;

// A swatch list: a document's own, or a swatch library's.
struct SwatchList {
  std::vector<std::unique_ptr<Swatch>> swatches;  // in the swatch panel's order
  std::vector<std::unique_ptr<Swatch>> removed;   // kept so stale handles never dangle
  Swatch* Find(const std::string& name) const;    // the first of that name
  Swatch& Insert(long index);                     // -1 or past the end: at the end
  bool Remove(const Swatch* swatch);
};

// The paint a document holds besides its art. Colours refer to custom
// colours, gradients and patterns by number - 1 in these lists; nothing is
// ever taken out of them.
struct DocumentPaint {
  SwatchList swatches;
  std::vector<std::unique_ptr<CustomColor>> customColors;
  std::vector<std::unique_ptr<NamedPaint>> gradients;

  CustomColor* Custom(uint32_t number) const;
  NamedPaint* Gradient(uint32_t number) const;
  bool Holds(const CustomColor* custom) const { return custom != nullptr && Custom(custom->number) == custom; }
  bool Holds(const NamedPaint* gradient) const { return gradient != nullptr && Gradient(gradient->number) == gradient; }
  CustomColor* FindCustom(const std::string& name) const;  // live ones only
  CustomColor& AddCustom(const std::string& name, const CustomDefinition& definition);
  NamedPaint& AddGradient(const std::string& name);
};

// The swatches of a new document: "[None]", "[Registration]", "White",
// "Black"; registration is a custom colour of full CMYK, white and black
// are process colours of the document's model.
void AddStarterSwatches(DocumentPaint& paint, bool cmyk);

// What the swatch list of a new document holds.
inline constexpr const char* kNoneSwatchName = "[None]";
inline constexpr const char* kRegistrationSwatchName = "[Registration]";

}  // namespace hostapp
