#pragma once
// The fixture of the object-editing road tests: a started host with the
// plug-in module, one fresh document built in a few lines, and the bounds
// of art read back from the host's model.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DocumentBuilder.h"
#include "PluginHost.h"
#include "model/ArtBounds.h"

namespace objects_test {

using json = nlohmann::json;
using testing_support::DocumentBuilder;
using testing_support::PluginHost;

// The suites these commands need beyond those of the earlier stages, by name
// and version. Until the host publishes them and the plug-in imports them
// the road tests are skipped.
inline const std::vector<std::pair<const char*, int>> kObjectSuites = {
    {"AI Artboard Suite", 6},   {"AI Document Suite", 21}, {"AI Transform Art Suite", 3},
    {"AI Group Suite", 5},      {"AI Path Suite", 13},     {"AI Shape Construction Suite", 8},
    {"AI Intertwine Suite", 1}, {"AI Layer Suite", 13},    {"AI Dictionary Suite", 10},
    {"AI Real Math Suite", 5},
};

class ObjectRoad : public ::testing::Test {
 protected:
  // A fixture whose commands need fewer suites narrows the list.
  explicit ObjectRoad(std::vector<std::pair<const char*, int>> needed = kObjectSuites) : needed_(std::move(needed)) {}

  void SetUp() override {
    for (const auto& [name, version] : needed_) {
      if (host.App().Suites().Holds(name, version) == 0) {
        GTEST_SKIP() << "the plug-in does not hold \"" << name << "\" " << version
                     << " yet (host suite not published or its import entry not enabled)";
      }
    }
    doc = std::make_unique<DocumentBuilder>(host.App());
  }

  json Panel(const std::string& command, const json& payload) { return host.PanelReply(command, payload); }
  json Script(const std::string& command, const json& payload) { return host.ScriptReply(command, payload); }

  AIRealRect Bounds(AIArtHandle art) const {
    auto bounds = hostapp::ArtBounds(doc->Model(art), nullptr);
    EXPECT_TRUE(bounds.has_value()) << doc->NameOf(art);
    return bounds.value_or(AIRealRect{});
  }
  AIRealRect ArtboardBounds(size_t index) const { return doc->Doc().artboards.at(index).bounds; }
  AIArtHandle Rect(testing_support::Into into, const AIRealRect& rect, const std::string& name,
                   const std::string& tag = {}) {
    AIArtHandle art = doc->AddRect(into, rect, name);
    if (!tag.empty()) doc->Tag(art, tag);
    return art;
  }

  // Children front to back, as handles.
  std::vector<AIArtHandle> ChildrenOf(AIArtHandle art) {
    std::vector<AIArtHandle> children;
    for (const auto& child : doc->Model(art).children) children.push_back(host.App().Documents().HandleOf(child.get()));
    return children;
  }
  std::vector<std::string> ChildNames(AIArtHandle art) { return doc->NamesOf(ChildrenOf(art)); }
  bool Alive(AIArtHandle art) { return host.App().Documents().LiveArt(art) != nullptr; }
  // The texts of the art's program tags, in host order.
  std::vector<std::string> TagTexts(AIArtHandle art) const {
    std::vector<std::string> texts;
    for (const auto& tag : doc->Model(art).tags) {
      if (tag.name.starts_with("_v_tag_")) texts.push_back(tag.value);
    }
    return texts;
  }

  PluginHost host;
  std::unique_ptr<DocumentBuilder> doc;

 private:
  std::vector<std::pair<const char*, int>> needed_;
};

// {left, top, right, bottom}, compared exactly or within a tolerance.
#define EXPECT_RECT(actual, l, t, r, b) \
  do {                                  \
    const AIRealRect got_ = (actual);   \
    EXPECT_DOUBLE_EQ(got_.left, (l));   \
    EXPECT_DOUBLE_EQ(got_.top, (t));    \
    EXPECT_DOUBLE_EQ(got_.right, (r));  \
    EXPECT_DOUBLE_EQ(got_.bottom, (b)); \
  } while (false)

#define EXPECT_RECT_NEAR(actual, l, t, r, b, tolerance) \
  do {                                                  \
    const AIRealRect got_ = (actual);                   \
    EXPECT_NEAR(got_.left, (l), (tolerance));           \
    EXPECT_NEAR(got_.top, (t), (tolerance));            \
    EXPECT_NEAR(got_.right, (r), (tolerance));          \
    EXPECT_NEAR(got_.bottom, (b), (tolerance));         \
  } while (false)

}  // namespace objects_test
