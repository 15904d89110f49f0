#include "import/PdfFormUses.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "import/PdfOperators.h"

namespace hostapp::import {
namespace {

// One content stream read: its own painting operators and the XObject
// names it draws, in order.
class ContentOperations : public QPDFObjectHandle::ParserCallbacks {
 public:
  size_t painting = 0;
  std::vector<std::string> drawn;

  void handleObject(QPDFObjectHandle object, size_t, size_t) override {
    if (object.isName()) {
      lastName_ = object.getName();
    } else if (object.isOperator()) {
      const std::string op = object.getOperatorValue();
      if (IsPaintingOperator(op)) ++painting;
      if (op == "Do" && !lastName_.empty()) drawn.push_back(lastName_);
      lastName_.clear();
    }
  }
  void handleEOF() override {}

 private:
  std::string lastName_;
};

// Costs are capped just past the limit, so sums of many uses can't wrap.
class FormCosts {
 public:
  explicit FormCosts(size_t limit) : cap_(limit + 1) {}

  size_t Page(QPDFPageObjectHelper page) {
    ContentOperations content;
    page.parseContents(&content);
    return Drawn(content, page.getAttribute("/Resources", false));
  }

 private:
  size_t Add(size_t a, size_t b) const { return std::min(cap_, a + b); }

  size_t Drawn(const ContentOperations& content, QPDFObjectHandle resources) {
    size_t cost = std::min(cap_, content.painting);
    if (content.drawn.empty() || !resources.isDictionary()) return cost;
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (!xobjects.isDictionary()) return cost;
    for (const std::string& name : content.drawn) {
      if (cost >= cap_) break;
      QPDFObjectHandle xobject = xobjects.getKey(name);
      if (xobject.isStream() && xobject.getDict().getKey("/Subtype").isNameAndEquals("/Form")) {
        cost = Add(cost, Form(xobject, resources));
      }
    }
    return cost;
  }

  size_t Form(QPDFObjectHandle form, QPDFObjectHandle callerResources) {
    const QPDFObjGen id = form.getObjGen();
    if (auto known = costs_.find(id); known != costs_.end()) return known->second;
    if (!open_.insert(id).second) return cap_;  // draws itself
    QPDFObjectHandle own = form.getDict().getKey("/Resources");
    // A form without resources of its own uses its caller's, so its cost
    // depends on the caller and is not kept; its content is read once all
    // the same.
    const size_t cost = Drawn(Parsed(form, id), own.isDictionary() ? own : callerResources);
    open_.erase(id);
    if (own.isDictionary()) costs_[id] = cost;
    return cost;
  }

  const ContentOperations& Parsed(QPDFObjectHandle form, QPDFObjGen id) {
    auto [it, added] = parsed_.try_emplace(id);
    if (added) form.parseAsContents(&it->second);
    return it->second;
  }

  const size_t cap_;
  std::map<QPDFObjGen, ContentOperations> parsed_;
  std::map<QPDFObjGen, size_t> costs_;
  std::set<QPDFObjGen> open_;
};

}  // namespace

bool PdfPageOperationsWithin(const std::vector<uint8_t>& bytes, size_t limit) {
  QPDF pdf;
  std::vector<QPDFObjectHandle> pages;
  try {
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("placed PDF", reinterpret_cast<const char*>(bytes.data()), bytes.size());
    pages = pdf.getAllPages();
  } catch (...) {
    return true;  // a file qpdf can't open is left to the other checks
  }
  if (pages.empty()) return true;
  // A fault part way through the count leaves it unknown: what was not
  // counted could still be drawn.
  try {
    return FormCosts(limit).Page(QPDFPageObjectHelper(pages.front())) <= limit;
  } catch (...) {
    return false;
  }
}

}  // namespace hostapp::import
