/*
 * Tells callers whether a piece of art is an envelope and gives them the art inside it. An
 * envelope is plugin art whose data has the envelope flag set, and its content is its first child.
 */
#include "suites/EnvelopeSuite.h"

#include "model/ArtTree.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

// Null art answers false, so IsEnvelope can pass on what LiveArt returns without a test of its
// own.
bool IsEnvelopeArt(const Art* art) {
  const auto* plugin = art != nullptr ? art->As<PluginData>() : nullptr;
  return plugin != nullptr && plugin->envelope;
}

AIBoolean IsEnvelope(AIArtHandle art) {
  if (App().Fault(kAIEnvelopeSuite, "IsEnvelope") != kNoErr) return false;
  return IsEnvelopeArt(App().Documents().LiveArt(art));
}

AIErr GetEnvelopeObject(AIArtHandle envelope, AIArtHandle* contents) {
  HOST_FAULT(kAIEnvelopeSuite, "GetEnvelopeObject");
  Art* e = App().Documents().LiveArt(envelope);
  if (e == nullptr) return kStaleHandleErr;
  if (contents == nullptr || !IsEnvelopeArt(e)) return kBadParameterErr;
  Art* object = FirstChild(*e);
  // An envelope with no children is reported as kNotFoundErr, and contents keeps its old value.
  if (object == nullptr) return kNotFoundErr;
  *contents = App().Documents().HandleOf(object);
  return kNoErr;
}

const AIEnvelopeSuite kSuite = {
    .IsEnvelope = IsEnvelope,
    .GetEnvelopeObject = GetEnvelopeObject,
};

}  // namespace

void PublishEnvelopeSuite(SuiteRegistry& registry) {
  registry.Publish(kAIEnvelopeSuite, kAIEnvelopeSuiteVersion, &kSuite);
}

}  // namespace hostapp
