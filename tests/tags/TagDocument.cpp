/*
 * Builds and reads test documents directly in the host's model, without sending plug-in commands.
 * New art, whether a layer's group, a group or a path, passes through Register, which files it
 * under its label and then writes its tags. Later calls find art through that map, and an unknown
 * label makes at throw. The map holds bare pointers to art the document made, so they are of use
 * only while that document is open.
 */
#include "TagDocument.h"

#include <stdexcept>

#include "model/ArtTree.h"
#include "model/Uuid.h"
#include "tags/TagStorage.h"

namespace tagtest {

TagDocument::TagDocument(hostapp::Application& app) : app_(app) {
  doc_ = app.Documents().Current();
  if (doc_ == nullptr) doc_ = &app.Documents().New();
}

// This art isn't registered, so it has no label and doesn't show in label lists. An n past the
// last layer throws.
hostapp::Art& TagDocument::Layer(size_t n) { return *doc_->TopLevelLayers().at(n)->group; }

hostapp::Art& TagDocument::AddLayer(const std::string& label) {
  hostapp::Layer& layer = doc_->NewLayer(hostapp::AtBack(*doc_->root), label);
  return Register(*layer.group, label, {});
}

hostapp::Art& TagDocument::AddSublayer(hostapp::Art& parentLayer, const std::string& label) {
  hostapp::Layer& layer = doc_->NewLayer(hostapp::AtBack(parentLayer), label);
  return Register(*layer.group, label, {});
}

hostapp::Art& TagDocument::Group(hostapp::Art& parent, const std::string& label, const Tags& tags) {
  return Add(parent, kGroupArt, label, tags);
}

hostapp::Art& TagDocument::Path(hostapp::Art& parent, const std::string& label, const Tags& tags) {
  return Add(parent, kPathArt, label, tags);
}

hostapp::Art& TagDocument::Add(hostapp::Art& parent, AIArtType type, const std::string& label, const Tags& tags) {
  return Register(doc_->NewArt(type, hostapp::AtBack(parent)), label, tags);
}

hostapp::Art& TagDocument::Register(hostapp::Art& art, const std::string& label, const Tags& tags) {
  // emplace changes nothing when the label is taken, and later lookups would then quietly give the
  // older art. The new art is already in the document when this throws.
  if (!byLabel_.emplace(label, &art).second) throw std::logic_error("label used twice: " + label);
  for (const std::string& tag : tags) Tag(art, tag);
  return art;
}

void TagDocument::Tag(hostapp::Art& art, const std::string& text) {
  // The name is worked out from the text by the plug-in's own function. Tagging twice with one
  // text stores two tags.
  art.tags.push_back(hostapp::ArtTag{MakeTagName(text), "string", text});
}

void TagDocument::RawTag(hostapp::Art& art, const std::string& name, const std::string& type,
                         const std::string& value) {
  art.tags.push_back(hostapp::ArtTag{name, type, value});
}

void TagDocument::Select(const Labels& labels) {
  // Sets the selected bit on the named art and clears it on no other, so selections add up over
  // several calls.
  for (const std::string& label : labels) doc_->SetAttributes(*byLabel_.at(label), kArtSelected, kArtSelected);
}

void TagDocument::SetName(const std::string& label, const std::string& name) { byLabel_.at(label)->name = name; }

AIArtHandle TagDocument::Handle(const std::string& label) { return app_.Documents().HandleOf(byLabel_.at(label)); }

// The art must have a UUID, as an empty one can't be dereferenced; LabelsOfUuids tests for that
// first.
std::string TagDocument::Uuid(const std::string& label) { return hostapp::UuidText(*byLabel_.at(label)->uuid); }

Labels TagDocument::LabelsOfUuids(const nlohmann::json& uuids) {
  Labels labels;
  for (const auto& uuid : uuids) {
    // An unknown UUID stays in the list as "?" plus its text, so it shows in a failed comparison.
    std::string found = "?" + uuid.get<std::string>();
    for (const auto& [label, art] : byLabel_) {
      if (art->uuid && hostapp::UuidText(*art->uuid) == uuid.get<std::string>()) found = label;
    }
    labels.push_back(found);
  }
  return labels;
}

Labels TagDocument::LabelsOf(const std::vector<AIArtHandle>& art) {
  Labels labels;
  for (AIArtHandle handle : art) {
    std::string found = "?";
    for (const auto& [label, a] : byLabel_) {
      if (app_.Documents().LiveArt(handle) == a) found = label;
    }
    labels.push_back(found);
  }
  return labels;
}

Tags TagDocument::TagValues(const std::string& label) {
  Tags values;
  for (const hostapp::ArtTag& tag : byLabel_.at(label)->tags) {
    // Leaves out tags with names foreign to the plug-in, such as "other.plugin"; the type is not
    // looked at.
    if (IsTagName(tag.name)) values.push_back(tag.value);
  }
  return values;
}

Tags TagDocument::TagNames(const std::string& label) {
  Tags names;
  for (const hostapp::ArtTag& tag : byLabel_.at(label)->tags) names.push_back(tag.name);
  return names;
}

std::set<std::string> TagDocument::SelectedLabels() {
  std::set<std::string> selected;
  for (const auto& [label, art] : byLabel_) {
    // The map keeps art that was deleted since, so alive is tested first.
    if (art->alive && art->Has(kArtSelected)) selected.insert(label);
  }
  return selected;
}

}  // namespace tagtest
