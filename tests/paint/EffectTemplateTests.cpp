// The built-in effect templates, requests merged over them and over the
// effects they edit, and the open effect modes resolved.
#include <gtest/gtest.h>

#include "paint/EffectTemplates.h"

namespace paint_test {
namespace {

using json = nlohmann::json;

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. After a failure the test goes on with whatever was read.
Effect Read(const json& object) {
  bool ok = false;
  Effect effect = Effect::FromJson(object, ok);
  EXPECT_TRUE(ok) << object;
  return effect;
}

TEST(EffectTemplates, TemplatesAreFoundByTheirExactName) {
  EXPECT_EQ(EffectTemplate("Adobe Drop Shadow")["parameters"].size(), 10u);
  EXPECT_EQ(EffectTemplate("Adobe Roughen")["parameters"]["R size"], "5");
  // The lookup respects case, and an unknown or empty name gives an empty object instead of an
  // error.
  EXPECT_TRUE(EffectTemplate("adobe drop shadow").empty());
  EXPECT_TRUE(EffectTemplate("Zavik Sparkle").empty());
  EXPECT_TRUE(EffectTemplate("").empty());
  // A template without parameters leaves the key out, so callers must not expect it to be there.
  EXPECT_FALSE(EffectTemplate("Adobe Outline Type").contains("parameters"));
  // Every template reads as an effect of its own name.
  for (const char* name : {"Adobe Shape Effects", "Adobe Pathfinder", "Adobe Transform", "Adobe Inner Glow",
                           "Adobe Outer Glow", "Adobe PSL Gaussian Blur", "Adobe Outline Stroke"}) {
    EXPECT_EQ(Read(EffectTemplate(name)).name, name);
  }
}

TEST(EffectTemplates, CompletingFillsWhatTheRequestLeavesOut) {
  Effect out;
  CompleteEffectFromTemplate(Read({{"name", "Adobe Drop Shadow"}, {"parameters", {{"R blur", "3"}}}}), out);
  // Still 10, since the request's blur takes the place of the template's own entry; the opacity
  // checked below comes from the template.
  EXPECT_EQ(out.parameters.size(), 10u);
  EXPECT_EQ(out.parameters["R blur"], "3");
  EXPECT_EQ(out.parameters["R opac"], "0.75");
  // Checked first, because [] on a map would quietly add the missing key.
  ASSERT_EQ(out.fillColors.count("sclr"), 1u);
  EXPECT_EQ(out.fillColors["sclr"].colorSpace, "RGB");

  // The same output object is used again: each call replaces what the last one left there.
  CompleteEffectFromTemplate(Read({{"name", "Adobe Drop Shadow"}, {"parameters", {{"R opac", ""}}}}), out);
  EXPECT_EQ(out.parameters.count("R opac"), 0u) << "an empty text removes the parameter";
  CompleteEffectFromTemplate(
      Read({{"name", "Adobe Drop Shadow"}, {"FillColor sclr", {{"colorSpace", "remove"}}}}), out);
  EXPECT_TRUE(out.fillColors.empty()) << "an invalid colour removes its key";

  // With no template to complete it, the request passes through with just its own parameters.
  const Effect unknown = Read({{"name", "Zavik Sparkle"}, {"parameters", {{"R glow", "2"}}}});
  CompleteEffectFromTemplate(unknown, out);
  EXPECT_EQ(out.name, "Zavik Sparkle");
  EXPECT_EQ(out.parameters, unknown.parameters);
}

TEST(EffectTemplates, AnotherEffectOverAnExistingOneKeepsWhatItsTemplateLacks) {
  const Effect existing = Read({{"name", "Adobe Roughen"}, {"parameters", {{"R size", "8"}}}});
  Effect out;
  // The angle comes from the new effect's template. The size of 8 comes from the existing effect,
  // because neither the request nor that template has such a key.
  MergeEffectOverExisting(Read({{"name", "Adobe Twirl"}}), existing, out);
  EXPECT_EQ(out.name, "Adobe Twirl");
  EXPECT_EQ(out.parameters["R angle"], "0");
  EXPECT_EQ(out.parameters["R size"], "8");

  MergeEffectOverExisting(Read({{"parameters", {{"R size", "2"}}}, {"visible", false}}), existing, out);
  EXPECT_EQ(out.name, "Adobe Roughen") << "no name: the same effect";
  // The existing effect's single parameter is overridden and nothing is added from a template.
  EXPECT_EQ(out.parameters, (std::map<std::string, std::string>{{"R size", "2"}}));
  EXPECT_FALSE(out.visible);
}

TEST(EffectTemplates, OpenModesBecomeEditBelowTheExistingCount) {
  std::vector<Effect> effects(5);
  effects[0].effectIndexGiven = true, effects[0].effectIndex = 0;
  effects[1].effectIndexGiven = true, effects[1].effectIndex = 1, effects[1].mode = "addEdit";
  effects[2].effectIndexGiven = true, effects[2].effectIndex = 2;
  effects[3].mode = "";  // no target
  effects[4].effectIndexGiven = true, effects[4].effectIndex = 0, effects[4].mode = "remove";
  // With 2 existing effects, indices 0 and 1 are edits and index 2 is an addition. An effect
  // without an index is an addition too, and "remove" stays as it is even though its index exists.
  const std::vector<Effect> resolved = FillDefaultEffectModes(effects, 2);
  std::vector<std::string> modes;
  for (const Effect& e : resolved) modes.push_back(e.mode);
  EXPECT_EQ(modes, (std::vector<std::string>{"edit", "edit", "add", "add", "remove"}));
  std::vector<Effect> last(1);
  // The comparison has to be signed: as an unsigned number -1 would be huge and the mode would
  // become "add".
  last[0].effectIndexGiven = true, last[0].effectIndex = -1;
  EXPECT_EQ(FillDefaultEffectModes(last, 0)[0].mode, "edit") << "-1 is below any count of 0 or more";
}

}  // namespace
}  // namespace paint_test
