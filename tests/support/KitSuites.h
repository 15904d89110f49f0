#pragma once
// For unit tests of plug-in functions that use host strings, paths or
// preferences: a stand-in application in-process whose suites fill the
// suite pointers of the statically linked plug-in code.
#include <memory>

#include "Application.h"

namespace testing_support {

class KitSuites {
 public:
  KitSuites();
  ~KitSuites();
  hostapp::Application& App() { return *app_; }

 private:
  std::unique_ptr<hostapp::Application> app_;
};

}  // namespace testing_support
