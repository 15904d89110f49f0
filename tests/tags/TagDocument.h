#pragma once
// A small document for tag tests: art made under labels, tagged as the
// plug-in stores tags, and read back by label.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Application.h"

namespace tagtest {

using Tags = std::vector<std::string>;
using Labels = std::vector<std::string>;

class TagDocument {
 public:
  // Works on the current document, opening a new one when there is none.
  explicit TagDocument(hostapp::Application& app);

  hostapp::Document& Doc() { return *doc_; }
  // The group of the n-th top-level layer (0 = top).
  hostapp::Art& Layer(size_t n = 0);
  hostapp::Art& AddLayer(const std::string& label);
  hostapp::Art& AddSublayer(hostapp::Art& parentLayer, const std::string& label);

  hostapp::Art& Group(hostapp::Art& parent, const std::string& label, const Tags& tags = {});
  hostapp::Art& Path(hostapp::Art& parent, const std::string& label, const Tags& tags = {});
  hostapp::Art& Add(hostapp::Art& parent, AIArtType type, const std::string& label, const Tags& tags = {});
  hostapp::Art& operator[](const std::string& label) { return *byLabel_.at(label); }

  // A program tag with the text as stored (no normalisation).
  void Tag(hostapp::Art& art, const std::string& text);
  // A host tag of any name, type and value.
  void RawTag(hostapp::Art& art, const std::string& name, const std::string& type, const std::string& value);
  void Select(const Labels& labels);
  void SetName(const std::string& label, const std::string& name);

  AIArtHandle Handle(const std::string& label);
  std::string Uuid(const std::string& label);
  // The labels of UUID texts (a "uuid" reply), in the reply's order.
  Labels LabelsOfUuids(const nlohmann::json& uuids);
  Labels LabelsOf(const std::vector<AIArtHandle>& art);
  // The values of the art's program tags, in host order.
  Tags TagValues(const std::string& label);
  // Every host tag name of the art, in host order.
  Tags TagNames(const std::string& label);
  // Labels of the selected art, in label order.
  std::set<std::string> SelectedLabels();

 private:
  hostapp::Art& Register(hostapp::Art& art, const std::string& label, const Tags& tags);

  hostapp::Application& app_;
  hostapp::Document* doc_ = nullptr;
  std::map<std::string, hostapp::Art*> byLabel_;
};

}  // namespace tagtest
