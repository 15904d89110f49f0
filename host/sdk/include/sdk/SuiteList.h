#pragma once
// Suite acquisition. The plug-in lists the suites it imports (its fixed
// list, gImportSuites) and the base acquires them all at start-up.
#include <cstddef>

#include "suites/AITypes.h"
#include "suites/AppContextSuite.h"
#include "suites/FilePathSuite.h"
#include "suites/NotifierSuite.h"
#include "suites/SPAccessSuite.h"
#include "suites/SPBasic.h"
#include "suites/UnicodeStringSuite.h"

struct ImportSuite {
  const char* name = nullptr;
  ai_int32 version = 0;
  const void** suite = nullptr;  // where the acquired table goes
};

// Defined by the plug-in: every suite it needs, the kit's own among them.
extern ImportSuite gImportSuites[];
extern const size_t gImportSuitesCount;

// Suites the kit itself uses; the plug-in lists them in gImportSuites.
extern "C" {
extern const SPBasicSuite* sSPBasic;
extern const SPAccessSuite* sSPAccess;
extern const AINotifierSuite* sAINotifier;
extern const AIAppContextSuite* sAIAppContext;
extern const AIUnicodeStringSuite* sAIUnicodeString;
extern const AIFilePathSuite* sAIFilePath;
}

// Acquires each listed suite in order; stops at the first failure and
// answers it. Suites acquired before a failure stay acquired.
AIErr AcquireSuiteList(ImportSuite* suites, size_t count);
// Releases every acquired suite of the list and clears its pointer; answers
// the first error and still releases the rest.
AIErr ReleaseSuiteList(ImportSuite* suites, size_t count);
