/*
 * Looks for a symbol that contains itself through its definition. The symbol list becomes a graph
 * from each name to the names its definition instances, which is then walked depth first. Names on
 * the current path are Open, and meeting an Open name again means a cycle.
 */
#include "model/ContentReferences.h"

#include <map>
#include <vector>

#include "model/ArtTree.h"

namespace hostapp {
namespace {

// Instances resolve by name to the first symbol of that name with a definition,
// as drawing and measuring resolve them.
std::map<std::string, const Art*> DefinitionsByName(const Document& document) {
  std::map<std::string, const Art*> definitions;
  for (const Symbol* symbol : document.symbols) {
    // emplace keeps an existing key, so a later symbol of the same name changes nothing.
    if (symbol->definition) definitions.emplace(symbol->name, symbol->definition.get());
  }
  return definitions;
}

std::vector<std::string> InstancedNames(const Art& definition) {
  std::vector<std::string> names;
  WalkSubtree(definition, [&](const Art& art) {
    if (const auto* instance = art.As<SymbolData>()) names.push_back(instance->symbol);
  });
  return names;
}

// New comes first because the state map creates missing names with the zero value.
enum class Visit { New, Open, Done };

}  // namespace

std::optional<std::string> SelfReferringSymbol(const Document& document) {
  const std::map<std::string, const Art*> definitions = DefinitionsByName(document);
  std::map<std::string, std::vector<std::string>> edges;
  for (const auto& [name, definition] : definitions) edges[name] = InstancedNames(*definition);
  std::map<std::string, Visit> state;
  // A depth-first walk without recursion: a symbol list can be long.
  struct Step {
    std::string name;
    size_t next = 0;
  };
  for (const Symbol* start : document.symbols) {
    if (!edges.contains(start->name) || state[start->name] != Visit::New) continue;
    std::vector<Step> path{{start->name}};
    state[start->name] = Visit::Open;
    while (!path.empty()) {
      // This reference ends its use before push_back below, which may move the steps.
      Step& top = path.back();
      const std::vector<std::string>& out = edges[top.name];
      if (top.next == out.size()) {
        state[top.name] = Visit::Done;
        path.pop_back();
        continue;
      }
      // The position advances before going deeper, so the walk resumes at the following name.
      const std::string& to = out[top.next++];
      if (!edges.contains(to)) continue;
      // With A holding B, B holding C and C holding B, a start at A answers B, which is on the
      // cycle.
      if (state[to] == Visit::Open) return to;
      if (state[to] == Visit::New) {
        state[to] = Visit::Open;
        path.push_back({to});
      }
    }
  }
  return std::nullopt;
}

}  // namespace hostapp
