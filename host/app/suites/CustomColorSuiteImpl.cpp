/*
 * Lets plug-ins create, edit, delete, name and list the custom colours of the current document.
 * The colours live in the document's paint data while handles resolve through a table on the
 * application, so a resolved handle must still be checked against the current document. Deleting
 * only clears a flag: editing and listing pass over deleted colours, but reading through a handle
 * still works. Changes call EditPaint after all checks have passed and before the first field is
 * touched.
 */
#include "suites/CustomColorSuite.h"

#include "color/HostColors.h"
#include "suites/SuiteSupport.h"

namespace hostapp {
namespace {

#define CUSTOM_FAULT(name) HOST_FAULT(kAICustomColorSuite, name)

Document* Current() { return App().Documents().Current(); }

// A live custom colour of the current document.
CustomColor* Live(AICustomColorHandle handle) {
  // Holds is asked before alive is read, so the pointer is followed only once the document is
  // known to own it.
  CustomColor* custom = App().Paint().customColors.Resolve(handle);
  Document* d = Current();
  return d != nullptr && d->paint.Holds(custom) && custom->alive ? custom : nullptr;
}

// Null means the string handle did not resolve. An empty string still gives a non-null pointer, so
// callers that need a real name test for empty as well.
const std::string* Text(AIUnicodeStringRef name) {
  HostString* text = App().Strings().Resolve(name);
  return text == nullptr ? nullptr : &HostStringBytes(*text);
}

AIErr NewCustomColor(const AICustomColor* definition, AIUnicodeStringRef name, AICustomColorHandle* color) {
  CUSTOM_FAULT("NewCustomColor");
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  const std::string* text = Text(name);
  CustomDefinition value;
  // The order matters: ToModelDefinition dereferences definition, so the null tests have to come
  // before it.
  if (definition == nullptr || color == nullptr || text == nullptr || text->empty() ||
      !ToModelDefinition(*definition, value)) {
    return kBadParameterErr;
  }
  // Names are unique within a document. The test comes before EditPaint, so a refused name leaves
  // the document unedited.
  if (d->paint.FindCustom(*text) != nullptr) return kNameInUseErr;
  d->EditPaint();
  *color = App().Paint().customColors.HandleOf(&d->paint.AddCustom(*text, value));
  return kNoErr;
}

AIErr DeleteCustomColor(AICustomColorHandle color) {
  CUSTOM_FAULT("DeleteCustomColor");
  CustomColor* custom = Live(color);
  if (custom == nullptr) return kStaleHandleErr;
  Current()->EditPaint();
  // The object stays in the list, so GetCustomColor and GetCustomColorName can still read it. Live
  // refuses it from now on, and a second delete gives kStaleHandleErr.
  custom->alive = false;
  return kNoErr;
}

AIErr GetCustomColor(AICustomColorHandle color, AICustomColor* definition) {
  CUSTOM_FAULT("GetCustomColor");
  if (definition == nullptr) return kBadParameterErr;
  CustomColor* custom = App().Paint().customColors.Resolve(color);
  Document* d = Current();
  // Deleted custom colours still read: art keeps showing them.
  if (d == nullptr || !d->paint.Holds(custom)) return kStaleHandleErr;
  *definition = ToHostDefinition(custom->definition);
  return kNoErr;
}

AIErr SetCustomColor(AICustomColorHandle color, const AICustomColor* definition) {
  CUSTOM_FAULT("SetCustomColor");
  CustomColor* custom = Live(color);
  if (custom == nullptr) return kStaleHandleErr;
  CustomDefinition value;
  // The definition is converted into a local value first, so a refused one leaves the colour as it
  // was.
  if (definition == nullptr || !ToModelDefinition(*definition, value)) return kBadParameterErr;
  Current()->EditPaint();
  custom->definition = value;
  return kNoErr;
}

AIErr GetCustomColorName(AICustomColorHandle color, AIUnicodeStringRef name) {
  CUSTOM_FAULT("GetCustomColorName");
  // Resolved without Live, as in GetCustomColor, so that a deleted colour still has a readable
  // name.
  CustomColor* custom = App().Paint().customColors.Resolve(color);
  Document* d = Current();
  if (d == nullptr || !d->paint.Holds(custom)) return kStaleHandleErr;
  HostString* target = App().Strings().Resolve(name);
  if (target == nullptr) return kBadParameterErr;
  SetHostString(*target, custom->name);
  return kNoErr;
}

AIErr SetCustomColorName(AICustomColorHandle color, AIUnicodeStringRef name) {
  CUSTOM_FAULT("SetCustomColorName");
  CustomColor* custom = Live(color);
  if (custom == nullptr) return kStaleHandleErr;
  const std::string* text = Text(name);
  if (text == nullptr || text->empty()) return kBadParameterErr;
  CustomColor* other = Current()->paint.FindCustom(*text);
  // Giving a colour the name it already has is allowed; only a different colour with that name
  // blocks the change.
  if (other != nullptr && other != custom) return kNameInUseErr;
  Current()->EditPaint();
  custom->name = *text;
  return kNoErr;
}

AIErr CountCustomColors(ai_int32* count) {
  CUSTOM_FAULT("CountCustomColors");
  if (count == nullptr) return kBadParameterErr;
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  ai_int32 n = 0;
  // Counts live colours only, which makes 0 to count - 1 the valid range for GetNthCustomColor.
  for (const auto& custom : d->paint.customColors) n += custom->alive ? 1 : 0;
  *count = n;
  return kNoErr;
}

AIErr GetNthCustomColor(ai_int32 index, AICustomColorHandle* color) {
  CUSTOM_FAULT("GetNthCustomColor");
  if (color == nullptr) return kBadParameterErr;
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  for (const auto& custom : d->paint.customColors) {
    // The short circuit means index drops only on live colours. With A, a deleted B and C, index 1
    // becomes 0 at A, is left alone at B and matches at C. A negative index never matches and ends
    // in kNotFoundErr.
    if (custom->alive && index-- == 0) {
      *color = App().Paint().customColors.HandleOf(custom.get());
      return kNoErr;
    }
  }
  return kNotFoundErr;
}

AIErr GetCustomColorByName(AIUnicodeStringRef name, AICustomColorHandle* color) {
  CUSTOM_FAULT("GetCustomColorByName");
  if (color == nullptr) return kBadParameterErr;
  Document* d = Current();
  if (d == nullptr) return kNoDocumentErr;
  const std::string* text = Text(name);
  // Unlike the calls that assign a name, this one does not refuse an empty string but looks it up
  // like any other.
  if (text == nullptr) return kBadParameterErr;
  CustomColor* custom = d->paint.FindCustom(*text);
  if (custom == nullptr) return kNotFoundErr;
  *color = App().Paint().customColors.HandleOf(custom);
  return kNoErr;
}

AIBoolean ValidateCustomColor(AICustomColorHandle color) {
  // The result is an AIBoolean, so a fault can't be returned as an error code and reads as an
  // invalid colour.
  if (App().Fault(kAICustomColorSuite, "ValidateCustomColor") != kNoErr) return false;
  return Live(color) != nullptr;
}

const AICustomColorSuite kSuite = {
    .NewCustomColor = NewCustomColor,
    .DeleteCustomColor = DeleteCustomColor,
    .GetCustomColor = GetCustomColor,
    .SetCustomColor = SetCustomColor,
    .GetCustomColorName = GetCustomColorName,
    .SetCustomColorName = SetCustomColorName,
    .CountCustomColors = CountCustomColors,
    .GetNthCustomColor = GetNthCustomColor,
    .GetCustomColorByName = GetCustomColorByName,
    .ValidateCustomColor = ValidateCustomColor,
};

}  // namespace

void PublishCustomColorSuite(SuiteRegistry& registry) {
  registry.Publish(kAICustomColorSuite, kAICustomColorSuiteVersion, &kSuite);
}

}  // namespace hostapp
