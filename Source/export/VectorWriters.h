#pragma once
// The vector writers: each asks the host's save-a-copy action to write the
// item's file with the item's options. False with one sentence in `error`.
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/FilePath.h"

bool ExportAi(const nlohmann::json& item, ai::FilePath file, std::string& error);
bool ExportEps(const nlohmann::json& item, ai::FilePath file, std::string& error);
bool ExportPdf(const nlohmann::json& item, ai::FilePath file, std::string& error);
bool ExportSvg(const nlohmann::json& item, ai::FilePath file, std::string& error);
