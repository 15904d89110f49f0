#pragma once
// The record of the raster exports a plug-in asked for (the newest
// few hundred), which tests read back, and the host's one setting for them.
#include <memory>
#include <string>
#include <vector>

#include "RecentEntries.h"
#include "model/Dictionary.h"
#include "suites/AITypes.h"

namespace hostapp {

struct RasterExportCall {
  std::string path;
  int32_t format = 0;                       // 1 PSD, 2 TIFF
  std::shared_ptr<const Dictionary> options;  // a copy as handed over; empty when none
  int32_t colorSpace = -1;                  // of the raster written; -1 when none was
  AIErr result = kNoErr;
};

class RasterExports {
 public:
  // TIFF files in big-endian byte order ("MM"); little-endian by default.
  bool bigEndianTiff = false;

  void Record(RasterExportCall call) { calls_.Add(std::move(call)); }
  const std::vector<RasterExportCall>& Calls() const { return calls_.Entries(); }
  void Clear() { calls_.Clear(); }

 private:
  RecentEntries<RasterExportCall, 256> calls_;
};

}  // namespace hostapp
